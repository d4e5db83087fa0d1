// End to end: a file whose fields hold values of every width is loaded, a unit, a weapon and a
// formation are edited and committed on their pages, the file is saved and loaded again.
#include <QLineEdit>
#include <QTest>

#include "FormationsPage.h"
#include "PageFixture.h"
#include "RecordBuilders.h"
#include "TempDir.h"
#include "TibIO.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"

using namespace tavrix;

namespace {

// The file is written under ObFileNameOf(kNation), and SetUp, reload() and every SaveOB call use
// this same nation number.
constexpr int kNation = 7;

// The fixture writes one file of wide values into a temporary directory and loads it. It keeps the
// raw bytes in `original` and a copy of the loaded order of battle in `loaded`, so that each test
// can compare the result of a save and reload against both.
class CommitSaveReloadTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    OrderOfBattleData data;
    using U = UnitRecord;
    // Unit 500 holds values at or near the top of their fields, such as 255 crew and a desert icon
    // of 65535. Cost 1200 lies beyond what a commit keeps: the tests expect it to come back as
    // 999.
    data.Units[500] = testsupport::unitRecord("Wide Unit")
        .with(&U::Nation, 200)
        .with(&U::ClassId, 255)
        .with(&U::MoveClass, 254)
        .with(&U::FirstYearAvail, 39)
        .with(&U::LastYearAvail, 99)
        .with(&U::Cost, 1200)
        .with(&U::Crew, 255)
        .with(&U::Size, 199)
        .with(&U::EwFactor, 250)
        .with(&U::Radio, 213)
        .with(&U::RateOfFire, 100)
        .with(&U::SmokeDischargers, 123)
        .with(&U::IconId, 6000)
        .with(&U::WinterIconId, 5001)
        .with(&U::DesertIconId, 65535)
        .with(&U::PictureId, 40000)
        .with(&U::Weapon, {249, 1, 0, 2})
        .with(&U::WeaponRounds, {255, 254, 253, 252, 251, 250, 249, 248})
        .with(&U::SteelArmour, {255, 200, 150, 100, 50, 25, 1})
        .with(&U::HeatArmour, {1, 25, 50, 100, 150, 200, 255})
        .with(&U::FirstMonthAvail, 1)
        .with(&U::LastMonthAvail, 12)
        .with(&U::UnitSound, 201)
        .with(&U::WeaponSound, {255, 100, 10, 1})
        .with(&U::HiddenByte16, 0xAB)
        .with(&U::HiddenByte90, 0xCD);
    // The weapon is built from its fields in declaration order, and each of its values lies in the
    // 19–255 band.
    data.Weapons[249] = {"Wide Gun", 19, 255, 254, 253, 252, 222, 250, 249, 248, 247, 246, 245};
    using F = FormationRecord;
    // The last slot holds 65535, beyond the slots' commit range, and a commit turns it into 1999.
    // The modifiers of -25 and 25 sit exactly at the ends that the Formations page clamps to.
    testsupport::fill(data).formation(999, testsupport::formationRecord("Wide Fmn")
                                               .with(&F::Nation, 255)
                                               .available(12, 99, 11, 98)
                                               .with(&F::BuyPage, 255)
                                               .with(&F::FormationType, 200)
                                               .subunits({999, 1999, 1000, 1, 0, 0, 0, 0, 0, 65535})
                                               .with(&F::ExperienceModifier, -25)
                                               .with(&F::MoraleModifier, 25));

    // The image is kept as `original` so a later save can be checked to produce a file of the same
    // size.
    const std::vector<std::uint8_t> image = testsupport::fileImage(data, 0x5A);  // undecoded bytes stay
    testsupport::writeBytes(dir / ObFileNameOf(kNation), image);
    original = image;
    // A buffer is allocated before each LoadOB, here and in reload(), and LoadOB must return 0.
    AllocateObFileBuffer();
    ASSERT_EQ(LoadOB(kNation), 0);
    // This copy of the global OrderOfBattle is the baseline that each expected record is derived
    // from.
    loaded = OrderOfBattle;
  }

  // The editor state is reset and the saved file is loaded through the same steps as SetUp, so
  // OrderOfBattle then holds what the file on disk contains.
  void reload() {
    ResetEditorState();
    AllocateObFileBuffer();
    ASSERT_EQ(LoadOB(kNation), 0);
  }

  testsupport::TempDir dir;
  // Members are built in declaration order, so `dir` already exists when `inDir` reads its path.
  testsupport::CurrentDir inDir{dir.path()};
  std::vector<std::uint8_t> original;
  OrderOfBattleData loaded;
};

// Each page shows its record and commits it with nothing typed, then the file is saved and
// reloaded. The weapon must come back unchanged, and the unit and formation must differ only where
// a value lay outside its commit range.
TEST_F(CommitSaveReloadTest, UntouchedPagesCommitWithoutCuttingAnyValue) {
  UnitsPage units;
  WeaponsPage weapons;
  FormationsPage formations;
  // These globals select which record each page shows and commits.
  CurrentUnit = 500;
  CurrentWeapon = 249;
  CurrentFormation = 999;
  units.ShowUnit();
  weapons.ShowWeapon();
  formations.ShowFormation();
  ASSERT_TRUE(units.SaveUnit());
  ASSERT_TRUE(weapons.SaveWeapon());
  ASSERT_TRUE(formations.SaveFormation());
  ASSERT_EQ(SaveOB(kNation, dir.path().string()), 0);
  reload();

  // Only the values beyond their commit ranges change.
  UnitRecord unit = loaded.Units[500];
  // 1200 exceeds the cost range and is committed as 999.
  unit.Cost = 999;
  EXPECT_TRUE(OrderOfBattle.Units[500] == unit);
  EXPECT_TRUE(OrderOfBattle.Weapons[249] == loaded.Weapons[249]);
  FormationRecord formation = loaded.Formations[999];
  formation.Subunit[9] = 1999;
  EXPECT_TRUE(OrderOfBattle.Formations[999] == formation);
}

TEST_F(CommitSaveReloadTest, EditsTypedOnEachPageSurviveSaveAndReload) {
  UnitsPage units;
  CurrentUnit = 500;
  units.ShowUnit();
  testsupport::typeInto(editOf(&units, "UnitnameEdit"), "Edited Unit");
  // The trailing letter is dropped on commit, so "12a" is stored as 12.
  testsupport::typeInto(editOf(&units, "UnitCostEdit"), "12a");
  testsupport::typeInto(editOf(&units, "UNITHEATTSEdit"), "77");
  ASSERT_TRUE(units.SaveUnit());

  WeaponsPage weapons;
  CurrentWeapon = 249;
  weapons.ShowWeapon();
  // 300 does not fit this field, and the expected record holds 255.
  testsupport::typeInto(editOf(&weapons, "WeaponsabotrangeEdit"), "300");
  ASSERT_TRUE(weapons.SaveWeapon());

  FormationsPage formations;
  CurrentFormation = 999;
  formations.ShowFormation();
  // Slot 5 of the page is Subunit[4], because the record's array is zero-based.
  testsupport::typeInto(editOf(&formations, "FormSlot5Edit"), "1500");
  testsupport::typeInto(editOf(&formations, "FormMoraleModEdit"), "-7");
  ASSERT_TRUE(formations.SaveFormation());

  ASSERT_EQ(SaveOB(kNation, dir.path().string()), 0);
  const std::vector<std::uint8_t> saved = testsupport::readBytes(dir / ObFileNameOf(kNation));
  // Editing and saving must not change the file's length.
  ASSERT_EQ(saved.size(), original.size());
  reload();

  UnitRecord unit = loaded.Units[500];
  unit.Name = "Edited Unit";
  unit.Cost = 12;
  unit.HeatArmour[TS] = 77;
  EXPECT_TRUE(OrderOfBattle.Units[500] == unit);
  WeaponRecord weapon = loaded.Weapons[249];
  weapon.SabotRange = 255;
  EXPECT_TRUE(OrderOfBattle.Weapons[249] == weapon);
  FormationRecord formation = loaded.Formations[999];
  formation.Subunit[4] = 1500;
  formation.Subunit[9] = 1999;  // 65535 is beyond the slots' range
  formation.MoraleModifier = -7;
  EXPECT_TRUE(OrderOfBattle.Formations[999] == formation);
  // Every other record came back as it was loaded.
  for (int i = 1; i <= kUnitSlots; ++i) {
    if (i != 500) {
      ASSERT_TRUE(OrderOfBattle.Units[i] == loaded.Units[i]) << "unit " << i;
    }
  }
}

}  // namespace
