/*
 * Tests the order-of-battle layout. Each field is stored as a plane, one run of bytes that holds
 * the field for every slot. planeStart, planeLength and address compute where a slot's field lies
 * in the big layout and in the older one. The field tables must tile each record schema with no
 * gap or overlap. ImageWriter and ImageReader go through these addresses: writes past a short
 * image are dropped, reads past it give zero, and a text ends at a zero byte or at its width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObLayout.h"

namespace {
using namespace ob;

struct PlaneCase {
  const Field* field;
  std::size_t planeAt;
  std::size_t length;
};

// Plane starts and lengths of the current layout, one row per field.
const std::vector<PlaneCase> kBigPlanes = {
    {&weapon::Name, 80, 3750},          {&weapon::WeaponClass, 3830, 250},
    {&weapon::Reserved16, 4080, 250},   {&weapon::WeaponSize, 4330, 250},
    {&weapon::WarheadSize, 4580, 250},  {&weapon::Pen, 4830, 500},
    {&weapon::Kill, 5330, 500},         {&weapon::Accuracy, 5830, 250},
    {&weapon::Range, 6080, 250},        {&weapon::SabotRange, 6330, 250},
    {&weapon::SabotPen, 6580, 250},     {&weapon::HeatPen, 6830, 250},
    {&weapon::Reserved28, 7080, 3000},  {&unit::Name, 10080, 15000},
    {&unit::ClassId, 25080, 1000},      {&unit::HiddenByte16, 26080, 1000},
    {&unit::Size, 27080, 1000},         {&unit::Crew, 28080, 1000},
    {&unit::Weapon, 29080, 4000},       {&unit::WeaponRounds, 33080, 8000},
    {&unit::Speed, 41080, 1000},        {&unit::Armour, 42080, 14000},
    {&unit::EraArmour, 56080, 7000},    {&unit::Reserved53, 63080, 6000},
    {&unit::Radio, 69080, 1000},        {&unit::FirstYearAvail, 70080, 1000},
    {&unit::LastYearAvail, 71080, 1000}, {&unit::Cost, 72080, 2000},
    {&unit::Nation, 74080, 1000},       {&unit::PictureId, 75080, 2000},
    {&unit::Vision, 77080, 1000},       {&unit::FireControl, 78080, 1000},
    {&unit::SabotRounds, 79080, 1000},  {&unit::HeatRounds, 80080, 1000},
    {&unit::RateOfFire, 81080, 1000},   {&unit::Stabiliser, 82080, 1000},
    {&unit::RangeFinder, 83080, 1000},  {&unit::EwFactor, 84080, 1000},
    {&unit::LiftCapacity, 85080, 1000}, {&unit::Survivability, 86080, 1000},
    {&unit::LoadCost, 87080, 1000},     {&unit::IconId, 88080, 2000},
    {&unit::SwimSpeed, 90080, 1000},    {&unit::MoveClass, 91080, 1000},
    {&unit::SmokeDischargers, 92080, 1000}, {&unit::FirstMonthAvail, 93080, 1000},
    {&unit::LastMonthAvail, 94080, 1000}, {&unit::UnitSound, 95080, 1000},
    {&unit::WeaponSound, 96080, 4000},  {&unit::HiddenByte90, 100080, 1000},
    {&unit::WinterIconId, 101080, 2000}, {&unit::DesertIconId, 103080, 2000},
    {&unit::Reserved95, 105080, 26000}, {&formation::Name, 131080, 15000},
    {&formation::Nation, 146080, 1000}, {&formation::AvailFromYear, 147080, 1000},
    {&formation::AvailToYear, 148080, 1000}, {&formation::BuyPage, 149080, 1000},
    {&formation::FormationType, 150080, 1000}, {&formation::Subunit, 151080, 20000},
    {&formation::AvailFromMonth, 171080, 1000}, {&formation::AvailToMonth, 172080, 1000},
    {&formation::ExperienceModifier, 173080, 1000}, {&formation::MoraleModifier, 174080, 1000},
    {&formation::Reserved44, 175080, 16000},
};

TEST(ObLayout, EveryPlaneOfTheCurrentLayoutStartsWhereTheFileKeepsIt) {
  for (const PlaneCase& c : kBigPlanes) {
    SCOPED_TRACE(std::string(c.field->name));
    // Worked example: a plane starts at its section's start plus the field's schema offset times
    // the slot count, so unit::Cost begins at 10080 + 62 × 1000 = 72080. Its length is the width
    // times the slot count, 2 × 1000.
    EXPECT_EQ(planeStart(kBigLayout, *c.field), c.planeAt);
    EXPECT_EQ(planeLength(kBigLayout, *c.field), c.length);
  }
}

template <std::size_t N>
void expectSchemaTilesTable(const std::array<Field, N>& fields, std::size_t schemaWidth) {
  // Each field must start where the previous one ended, and the last one must end at the schema
  // width.
  std::size_t next = 0;
  for (const Field& f : fields) {
    EXPECT_EQ(f.schemaOffset, next) << f.name;
    next += f.width;
  }
  EXPECT_EQ(next, schemaWidth);
}

TEST(ObLayout, FieldTablesCoverEachSchemaWithoutGapsOrOverlaps) {
  expectSchemaTilesTable(weapon::All, kWeaponSchema);
  expectSchemaTilesTable(unit::All, kUnitSchema);
  expectSchemaTilesTable(formation::All, kFormationSchema);
}

TEST(ObLayout, WorkedAddresses) {
  // address is the plane start, plus the slot times the width, plus a byte within the field: 72080
  // + 5 × 2 + 0.
  EXPECT_EQ(address(kBigLayout, unit::Cost, 5, 0), 72090u);
  EXPECT_EQ(address(kBigLayout, unit::Cost, 5, 1), 72091u);
  // Formations take 20 schema bytes per slot for Subunit, so 151080 + 7 × 20 + 3 = 151223.
  EXPECT_EQ(address(kBigLayout, formation::Subunit, 7, 3), 151223u);
  // The older layout keeps the same schema with 600 unit and 400 formation slots.
  EXPECT_EQ(kOldLayout.units.start, 10080u);
  // The unit schema is 121 bytes wide, so the formation section begins right after 600 unit
  // records.
  EXPECT_EQ(kOldLayout.formations.start, 10080u + 600u * 121u);
  // The same schema offset of 62 times the smaller count of 600, plus 5 × 2 for slot 5.
  EXPECT_EQ(address(kOldLayout, unit::Cost, 5), 10080u + 600u * 62u + 10u);
}

TEST(ObLayout, ReaderAndWriterRoundTripAndStayInsideTheImage) {
  // A zeroed image of exactly the big layout's file size, so every address used below lies inside
  // it.
  std::vector<std::uint8_t> image(kBigLayout.fileSize(), 0);
  ImageWriter w(image, kBigLayout);
  w.u16(unit::Cost, 999, 0xBEEF);
  w.name(unit::Name, 3, "Tiger");
  w.u16(formation::Subunit, 999, 1999, 9);
  const ImageReader r(image, kBigLayout);
  EXPECT_EQ(r.u16(unit::Cost, 999), 0xBEEF);
  // Values are stored little-endian: the low byte 0xEF is at the field's first address.
  EXPECT_EQ(image[address(kBigLayout, unit::Cost, 999)], 0xEF);
  EXPECT_EQ(r.name(unit::Name, 3), "Tiger");
  EXPECT_EQ(r.u16(formation::Subunit, 999, 9), 1999);
  // The last byte of slot 999's Subunit is the last byte of the plane, 151080 + 20000 − 1, one
  // before the next plane at 171080.
  EXPECT_EQ(address(kBigLayout, formation::Subunit, 999, 19), 171079u);

  // A short image: writes past its end are dropped, reads past it give zero.
  std::vector<std::uint8_t> shortImage(100, 0xFF);
  ImageWriter ws(shortImage, kBigLayout);
  // Cost lies far past 100 bytes, so this write is dropped and the image keeps its 0xFF bytes.
  // That is why the read below gives 0 and not 0xFF.
  ws.u16(unit::Cost, 5, 0x1234);
  const ImageReader rs(shortImage, kBigLayout);
  EXPECT_EQ(rs.u16(unit::Cost, 5), 0);
  // A text of width 15 starting at 95 reaches past the end of the 100 bytes. Only the 5 bytes
  // inside come back, and 0xFF is not a zero, so none of them ends the text.
  EXPECT_EQ(rs.text(95, 15), std::string(5, '\xFF'));
}

TEST(ObLayout, TextsStopAtTheFirstZeroOrTheWidth) {
  std::vector<std::uint8_t> image(200, 0);
  ImageWriter w(image, kBigLayout);
  // The 19 letters are cut to 15 bytes. Byte 15 is then set to 'x' to show that the read stops at
  // the width, not at the next zero.
  w.text(0, 15, "ABCDEFGHIJKLMNOPQRS");  // cut to the width, no terminator
  image[15] = 'x';
  const ImageReader r(image, kBigLayout);
  EXPECT_EQ(r.text(0, 15), "ABCDEFGHIJKLMNO");
  // A zero at byte 3 ends the text before the width.
  image[3] = 0;
  EXPECT_EQ(r.text(0, 15), "ABC");
}

TEST(ObLayout, World2FileNames) {
  // The number is written with three digits, padded with zeros.
  EXPECT_EQ(ww2FileName(5), "kvob005.obf");
  EXPECT_EQ(ww2FileName(43), "kvob043.obf");
  EXPECT_EQ(ww2FileName(999), "kvob999.obf");
}

}  // namespace
