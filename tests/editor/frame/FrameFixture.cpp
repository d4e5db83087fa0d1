/*
 * Runs the editor's main window over temporary directories: writeSettings and writeObFile put the
 * settings and order-of-battle files in place, start builds the window on the editor directory,
 * and the other helpers drive its Load/Save list, tabs and name edits. startWithFile writes both
 * files before it builds the window, then opens the nation's row.
 */
#include "FrameFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

#include "FormationsPage.h"
#include "Globals.h"
#include "LoadSavePage.h"
#include "TibIO.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"

namespace frametest {
using namespace tavrix;

void Frame::SetUp() { ResetEditorState(); }

void Frame::TearDown() {
  // The window is destroyed before the shared editor state is reset, so the reset is the last
  // step.
  form.reset();
  ResetEditorState();
}

void Frame::writeSettings(const std::string& tavrixLines) {
  // Lines end in CRLF, and nation n is named "Nation n", which the renationalise dialog shows as
  // "Nation 5" for nation 5.
  std::string ini = "[Tavrix]\r\n" + tavrixLines + "\r\n[NationNames]\r\n";
  for (int n = 0; n < kNationNames; ++n)
    ini += "tav" + std::to_string(n) + "=Nation " + std::to_string(n) + "\r\n";
  testsupport::writeAll(editorDir / "TXKRV.ini", ini);
}

void Frame::useDataDirectory() { writeSettings("DefaultDir=" + dataDir.path().string() + "\r\n"); }

void Frame::writeObFile(int nation, const OrderOfBattleData& oob, const std::filesystem::path& dir) {
  // An empty dir falls back to the data directory.
  testsupport::writeBytes((dir.empty() ? dataDir.path() : dir) / ObFileNameOf(nation),
                          testsupport::fileImage(oob));
}

TSDIAppForm& Frame::start() {
  form = std::make_unique<TSDIAppForm>(editorDir.path().string() + "/");
  return *form;
}

TSDIAppForm& Frame::startWithFile(int nation, const OrderOfBattleData& oob) {
  writeObFile(nation, oob);
  useDataDirectory();
  start();
  // Relies on the list row matching the nation number, so row 7 opens the file of nation 7.
  form->loadPage->TibListBox->setCurrentRow(nation);
  form->loadPage->OpenBtnClick();
  EXPECT_EQ(FileLoaded, 1);
  return *form;
}

QStringList Frame::fileLines() const {
  QStringList lines;
  for (int i = 0; i < form->loadPage->TibListBox->count(); ++i)
    lines << form->loadPage->TibListBox->item(i)->text();
  return lines;
}

QString Frame::dataDirText() const { return QString::fromStdString(dataDir.path().string()); }

void Frame::clickTab(Tab tab) {
  QTabBar* bar = form->Viewer->tabBar();
  testsupport::clickThroughWindow(bar, Qt::LeftButton, bar->tabRect(tab).center());
}

QLineEdit* Frame::nameEdit(RecordKind kind) const {
  switch (kind) {
    case RecordKind::Unit:
      return form->unitsPage->findChild<QLineEdit*>("UnitnameEdit");
    case RecordKind::Weapon:
      return form->weaponsPage->findChild<QLineEdit*>("WeaponNameEdit");
    case RecordKind::Formation:
      break;
  }
  return form->formationsPage->findChild<QLineEdit*>("FormNameEdit");
}

}  // namespace frametest
