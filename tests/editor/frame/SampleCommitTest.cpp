// The sample data as a new user meets it, in the running editor: every record of every sample
// file, reached as a user reaches it (its line in the record list, then the forward arrow) and
// committed with F12 without an edit, stays as it was, so opening the next file asks nothing.
#include <gmock/gmock.h>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "FrameFixture.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "RecordTable.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "TibIO.h"
#include "Win1252.h"
#include "WindowEvents.h"

namespace frametest {
namespace {
using namespace tavrix;
using testsupport::clickThroughWindow;
using testsupport::pressKeyInWindow;
namespace fs = std::filesystem;

/// The fields in which `after` differs from `before`, as "field before -> after".
template <typename Record>
std::string changedFields(const Record& before, const Record& after) {
  std::ostringstream out;
  records::forEachField<Record>([&](const auto& entry) {
    const auto& was = entry.of(before);
    const auto& is = entry.of(after);
    if (was == is) return;
    out << ' ' << entry.layout->name;
    if constexpr (std::is_integral_v<std::decay_t<decltype(was)>>) out << ' ' << +was << " -> " << +is;
  });
  return out.str();
}

/// The highest used record of `records` (the sample fills its slots from 1 up).
template <typename Records>
int lastUsed(const Records& records) {
  int last = 0;
  for (int i = 1; i < static_cast<int>(records.size()); ++i)
    if (!records[i].Name.empty()) last = i;
  return last;
}

class SampleCommit : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    sample::writeOrderOfBattleFiles(dataDir.path());
    sample::writeUnitIcons(dataDir.path());  // the crew icons decide the seasonal icons
    sample::writeEditorSettings(editorDir.path(), dataDir.path());
  }

  /// Opens the file of `nation` as a user does: a click on its line, then on Open.
  void openFile(int nation) {
    clickTab(LoadTab);
    clickLine(form->loadPage->TibListBox, nation + 1);
    clickThroughWindow(form->loadPage->OpenBtn);
  }

  /// Clicks line `n` (from 1) of `list`, scrolled into view as a user scrolls it.
  static void clickLine(QListWidget* list, int n) {
    list->scrollToItem(list->item(n - 1));
    clickThroughWindow(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(n - 1)).center());
  }

  /// On the page of `tab`: F12 on record 1 reached by its line, on each record after it up to
  /// the first unused one reached by the forward arrow, and on the last record by its line.
  void commitEveryRecordOf(Tab tab, QListWidget* list, std::uint16_t* current, int used) {
    clickTab(tab);
    clickLine(list, 1);
    for (int n = 1;; ++n) {
      EXPECT_EQ(*current, n) << "tab " << tab;
      pressKeyInWindow(form.get(), Qt::Key_F12);
      if (n > used) break;
      clickThroughWindow(form->Fwd1Btn);
    }
    clickLine(list, list->count());
    EXPECT_EQ(*current, list->count());
    pressKeyInWindow(form.get(), Qt::Key_F12);
  }

  /// Opens each file of `nations` and commits every record of it; no record may change.
  void commitEveryRecordOfTheFiles(int first, int last) {
    for (int nation = first; nation <= last; ++nation) {
      SCOPED_TRACE(ObFileNameOf(nation));
      openFile(nation);
      ASSERT_EQ(CurrentNation, nation);
      const auto loaded = std::make_unique<OrderOfBattleData>(OrderOfBattle);
      commitEveryRecordOf(UnitsTab, form->UnitListBox, &CurrentUnit, lastUsed(loaded->Units));
      commitEveryRecordOf(WeaponsTab, form->wpnlistbox, &CurrentWeapon, lastUsed(loaded->Weapons));
      commitEveryRecordOf(FormationsTab, form->FormationListBox, &CurrentFormation,
                          lastUsed(loaded->Formations));
      expectUnchanged("unit", loaded->Units, OrderOfBattle.Units);
      expectUnchanged("weapon", loaded->Weapons, OrderOfBattle.Weapons);
      expectUnchanged("formation", loaded->Formations, OrderOfBattle.Formations);
      EXPECT_FALSE(OrderOfBattleChanged());
    }
  }

  template <typename Records>
  void expectUnchanged(const char* kind, const Records& before, const Records& after) {
    for (std::size_t i = 1; i < before.size(); ++i)
      EXPECT_TRUE(before[i] == after[i]) << kind << ' ' << i << ' ' << cp1252::toUtf8(before[i].Name) << ':'
                                         << changedFields(before[i], after[i]);
  }
};

TEST_F(SampleCommit, F12OnEveryRecordOfTheSampleFilesChangesNothing) {
  start();
  ASSERT_TRUE(testsupport::showActive(form.get()));
  commitEveryRecordOfTheFiles(0, sample::kWw2LastNation);

  // The modern edition's files, given the names the editor opens, in a directory of their own.
  const fs::path modern = dataDir / "modern";
  fs::create_directory(modern);
  for (int number = 1; number <= sample::kModernLastNumber; ++number)
    fs::copy_file(dataDir / sample::editionFileName(true, number), modern / ObFileNameOf(number));
  ASSERT_TRUE(form->loadPage->ShowDirectory(QString::fromStdString(modern.string())));
  commitEveryRecordOfTheFiles(1, sample::kModernLastNumber);

  EXPECT_TRUE(dialogs.asked().empty());  // no file asked about unsaved changes
}

}  // namespace
}  // namespace frametest
