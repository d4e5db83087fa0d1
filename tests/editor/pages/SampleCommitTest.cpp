// The sample data as a new user meets it: F12 (Commit) on a record they did not edit stores
// back what was shown, so no sample file looks changed afterwards.
#include <QTest>

#include <functional>

#include "FormationsPage.h"
#include "PageFixture.h"
#include "SampleData.h"
#include "TempDir.h"
#include "TibIO.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"

using namespace tavrix;

namespace {

/// One record page in a stand-in main window, the number of the record it shows and the
/// names that tell which records are used.
struct RecordPage {
  const char* kind;
  QWidget* page;
  std::uint16_t* current;
  int slotCount;
  std::function<const std::string&(int)> nameOf;
};

/// Shows every used record of `p` and presses F12 on it.
void commitEveryUsedRecord(const RecordPage& p) {
  for (int slot = 1; slot <= p.slotCount; ++slot) {
    if (p.nameOf(slot).empty()) continue;
    *p.current = static_cast<std::uint16_t>(slot);
    QTest::keyClick(p.page, Qt::Key_F9);  // shows the current record
    QTest::keyClick(p.page, Qt::Key_F12);
  }
}

TEST_F(PageTest, F12OnEveryRecordOfTheSampleFilesChangesNothing) {
  testsupport::TempDir dir;
  sample::writeOrderOfBattleFiles(dir.path());
  testsupport::CurrentDir inDir{dir.path()};
  AllocateObFileBuffer();

  FrameStandIn unitsFrame, weaponsFrame, formationsFrame;
  auto* units = new UnitsPage(&unitsFrame);
  auto* weapons = new WeaponsPage(&weaponsFrame);
  auto* formations = new FormationsPage(&formationsFrame);
  unitsFrame.onCommit([=] { return units->SaveUnit(); }, [=] { units->ShowUnit(); }, [] {});
  weaponsFrame.onCommit([=] { return weapons->SaveWeapon(); }, [=] { weapons->ShowWeapon(); }, [] {});
  formationsFrame.onCommit([=] { return formations->SaveFormation(); }, [=] { formations->ShowFormation(); },
                           [] {});
  const RecordPage pages[] = {
      {"unit", units, &CurrentUnit, kUnitSlots,
       [](int i) -> const std::string& { return OrderOfBattle.Units[i].Name; }},
      {"weapon", weapons, &CurrentWeapon, kWeaponSlots,
       [](int i) -> const std::string& { return OrderOfBattle.Weapons[i].Name; }},
      {"formation", formations, &CurrentFormation, kFormationSlots,
       [](int i) -> const std::string& { return OrderOfBattle.Formations[i].Name; }},
  };

  for (int nation = 0; nation < kNationNames; ++nation) {
    SCOPED_TRACE(ObFileNameOf(nation));
    ASSERT_EQ(LoadOB(nation), 0);
    const auto loaded = std::make_unique<OrderOfBattleData>(OrderOfBattle);
    for (const RecordPage& p : pages) commitEveryUsedRecord(p);
    for (int i = 1; i <= kUnitSlots; ++i)
      EXPECT_TRUE(OrderOfBattle.Units[i] == loaded->Units[i]) << "unit " << i;
    for (int i = 1; i <= kWeaponSlots; ++i)
      EXPECT_TRUE(OrderOfBattle.Weapons[i] == loaded->Weapons[i]) << "weapon " << i;
    for (int i = 1; i <= kFormationSlots; ++i)
      EXPECT_TRUE(OrderOfBattle.Formations[i] == loaded->Formations[i]) << "formation " << i;
    EXPECT_FALSE(OrderOfBattleChanged());
  }
  EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
