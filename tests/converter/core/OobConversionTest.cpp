// The conversion of one older-layout file: every field at its old and new address, the
// realigned weapon sounds, the bytes that are not carried, the free slots, and the reading and
// writing of the files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "ConverterFixtures.h"
#include "OddFiles.h"
#include "OobConversion.h"
#include "TempDir.h"

namespace {
namespace fs = std::filesystem;
using convtest::converted;
using convtest::entriesOf;
using convtest::patternedOldImage;
using tallyconv::OobConverter;
using testsupport::CurrentDir;
using testsupport::FileSizeLimit;
using testsupport::readBytes;
using testsupport::TempDir;

constexpr const ob::FileGeometry& kOld = ob::kOldLayout;
constexpr const ob::FileGeometry& kBig = ob::kBigLayout;

/// What a converted file holds in a field's bytes for the slots the older layout has.
enum class Expect { Copied, Zero, SoundsShifted };

struct FieldCase {
  ob::Field field;
  Expect expect;
};

// There is one case per unit field, and their number is checked against ob::unit::All below. The
// reserved bytes and the winter and desert icon ids must come out zero, and WeaponSound alone is
// shifted.
const FieldCase kUnitCases[] = {
    {ob::unit::Name, Expect::Copied},          {ob::unit::ClassId, Expect::Copied},
    {ob::unit::HiddenByte16, Expect::Copied},  {ob::unit::Size, Expect::Copied},
    {ob::unit::Crew, Expect::Copied},          {ob::unit::Weapon, Expect::Copied},
    {ob::unit::WeaponRounds, Expect::Copied},  {ob::unit::Speed, Expect::Copied},
    {ob::unit::Armour, Expect::Copied},        {ob::unit::EraArmour, Expect::Copied},
    {ob::unit::Reserved53, Expect::Zero},      {ob::unit::Radio, Expect::Copied},
    {ob::unit::FirstYearAvail, Expect::Copied}, {ob::unit::LastYearAvail, Expect::Copied},
    {ob::unit::Cost, Expect::Copied},          {ob::unit::Nation, Expect::Copied},
    {ob::unit::PictureId, Expect::Copied},     {ob::unit::Vision, Expect::Copied},
    {ob::unit::FireControl, Expect::Copied},   {ob::unit::SabotRounds, Expect::Copied},
    {ob::unit::HeatRounds, Expect::Copied},    {ob::unit::RateOfFire, Expect::Copied},
    {ob::unit::Stabiliser, Expect::Copied},    {ob::unit::RangeFinder, Expect::Copied},
    {ob::unit::EwFactor, Expect::Copied},      {ob::unit::LiftCapacity, Expect::Copied},
    {ob::unit::Survivability, Expect::Copied}, {ob::unit::LoadCost, Expect::Copied},
    {ob::unit::IconId, Expect::Copied},        {ob::unit::SwimSpeed, Expect::Copied},
    {ob::unit::MoveClass, Expect::Copied},     {ob::unit::SmokeDischargers, Expect::Copied},
    {ob::unit::FirstMonthAvail, Expect::Copied}, {ob::unit::LastMonthAvail, Expect::Copied},
    {ob::unit::UnitSound, Expect::Copied},     {ob::unit::WeaponSound, Expect::SoundsShifted},
    {ob::unit::HiddenByte90, Expect::Copied},  {ob::unit::WinterIconId, Expect::Zero},
    {ob::unit::DesertIconId, Expect::Zero},    {ob::unit::Reserved95, Expect::Zero},
};

const FieldCase kFormationCases[] = {
    {ob::formation::Name, Expect::Copied},           {ob::formation::Nation, Expect::Copied},
    {ob::formation::AvailFromYear, Expect::Copied},  {ob::formation::AvailToYear, Expect::Copied},
    {ob::formation::BuyPage, Expect::Copied},        {ob::formation::FormationType, Expect::Copied},
    {ob::formation::Subunit, Expect::Copied},        {ob::formation::AvailFromMonth, Expect::Copied},
    {ob::formation::AvailToMonth, Expect::Copied},   {ob::formation::ExperienceModifier, Expect::Copied},
    {ob::formation::MoraleModifier, Expect::Copied}, {ob::formation::Reserved44, Expect::Zero},
};

/// The byte a converted field should hold for a slot the older layout has.
std::uint8_t expectedByte(const FieldCase& c, const tallyconv::OldImage& old, std::size_t slot,
                          std::size_t byte) {
  switch (c.expect) {
    // A copied field reads the same slot and byte at the field's older-layout address.
    case Expect::Copied: return old[ob::address(kOld, c.field, slot, byte)];
    case Expect::Zero: return 0;
    case Expect::SoundsShifted: {
      // The plane as a whole moves three bytes toward its end; its first three bytes are 0.
      const std::size_t inPlane = slot * c.field.width + byte;
      // For this 4-byte field, unit n's byte b sits at plane offset 4n + b and takes the older
      // byte three earlier. For example, unit 1 byte 0 is offset 4, so it gets offset 1, which is
      // unit 0's second byte.
      return inPlane < 3 ? 0 : old[ob::planeStart(kOld, c.field) + inPlane - 3];
    }
  }
  // Reached only for a value outside the enum.
  return 0;
}

/// The first byte of a field that differs from what is expected, described; empty if none.
/// Slots the older layout lacks must be zero.
std::string firstMismatch(const FieldCase& c, const tallyconv::OldImage& old,
                          const tallyconv::BigImage& big) {
  // The big layout's tables have slots the older one lacks, and every byte of those must be zero.
  const std::size_t oldSlots = kOld.table(c.field.table).slotCount;
  const std::size_t bigSlots = kBig.table(c.field.table).slotCount;
  for (std::size_t slot = 0; slot < bigSlots; ++slot) {
    for (std::size_t b = 0; b < c.field.width; ++b) {
      // Bytes are compared as int so the message prints numbers rather than characters.
      const int want = slot < oldSlots ? expectedByte(c, old, slot, b) : 0;
      const int got = big[ob::address(kBig, c.field, slot, b)];
      if (want != got) {
        std::ostringstream s;
        s << c.field.name << " slot " << slot << " byte " << b << ": expected " << want
          << ", got " << got;
        // Only the first difference is reported, which keeps one failure line per field.
        return s.str();
      }
    }
  }
  return {};
}

TEST(OobConversionTest, EveryFieldTableLeavesNoFieldUnchecked) {
  // A field added to either list without a case here makes this count fail.
  EXPECT_EQ(std::size(kUnitCases), ob::unit::All.size());
  EXPECT_EQ(std::size(kFormationCases), ob::formation::All.size());
}

TEST(OobConversionTest, EveryUnitAndFormationFieldLandsAtItsNewAddress) {
  const tallyconv::OldImage old = patternedOldImage();
  const auto c = converted(old);
  // An empty string means every slot of the field matched.
  for (const FieldCase& fc : kUnitCases) EXPECT_EQ(firstMismatch(fc, old, c->BigOobImage), "");
  for (const FieldCase& fc : kFormationCases) EXPECT_EQ(firstMismatch(fc, old, c->BigOobImage), "");
}

TEST(OobConversionTest, CommentAndWeaponTableAreCopiedWhole) {
  const tallyconv::OldImage old = patternedOldImage();
  const auto c = converted(old);
  const auto& big = c->BigOobImage;
  // The pattern has no zero byte: an 80-character comment without a terminator.
  EXPECT_TRUE(std::equal(old.begin(), old.begin() + 80, big.begin()));
  // All 250 weapon slots, slot 0 and the bytes no program reads included.
  EXPECT_TRUE(std::equal(old.begin() + 80, old.begin() + 10080, big.begin() + 80));
}

TEST(OobConversionTest, NamesStopAtTheirFirstZeroByte) {
  tallyconv::OldImage old = patternedOldImage();
  ob::ImageWriter w(old, kOld);
  w.setByte(10, 0);                           // comment "xxxxxxxxxx\0..."
  w.u8(ob::unit::Name, 599, 0, 2);            // unit 599 "xx\0..."
  w.u8(ob::formation::Name, 7, 0, 0);         // formation 7 empty
  w.u8(ob::weapon::Name, 3, 0, 4);            // weapons are copied bytes and all
  const auto c = converted(old);
  const ob::ImageReader r(c->BigOobImage, kBig);

  // The comment keeps its first 10 characters, and bytes 10 to 79 become zero although the pattern
  // was non-zero there.
  EXPECT_EQ(r.text(0, 80), std::string(reinterpret_cast<const char*>(old.data()), 10));
  for (std::size_t i = 10; i < 80; ++i) EXPECT_EQ(r.byteAt(i), 0) << "comment byte " << i;
  // Unit 599's name keeps 2 characters with bytes 2 to 14 zeroed. Its neighbour 598 holds no zero
  // and keeps all 15.
  EXPECT_EQ(r.name(ob::unit::Name, 599).size(), 2u);
  for (std::size_t b = 2; b < 15; ++b) EXPECT_EQ(r.u8(ob::unit::Name, 599, b), 0);
  EXPECT_EQ(r.name(ob::unit::Name, 598).size(), 15u);
  EXPECT_EQ(r.name(ob::formation::Name, 7), "");
  for (std::size_t b = 0; b < 15; ++b) EXPECT_EQ(r.u8(ob::formation::Name, 7, b), 0);
  // The weapon name's byte 5, after the zero at byte 4, is still the older byte, so weapon names
  // are not cut at a zero.
  EXPECT_EQ(r.u8(ob::weapon::Name, 3, 5), old[ob::address(kOld, ob::weapon::Name, 3, 5)]);
}

TEST(OobConversionTest, WeaponSoundsOfUnitsZeroAndOneComeOutShifted) {
  tallyconv::OldImage old{};
  ob::ImageWriter w(old, kOld);
  // Writes 1 to 4 for unit 0, 5 to 8 for unit 1 and distinct values for units 598 and 599. Every
  // other byte is zero.
  for (std::uint8_t b = 0; b < 4; ++b) {
    w.u8(ob::unit::WeaponSound, 0, static_cast<std::uint8_t>(1 + b), b);  // 1 2 3 4
    w.u8(ob::unit::WeaponSound, 1, static_cast<std::uint8_t>(5 + b), b);  // 5 6 7 8
    w.u8(ob::unit::WeaponSound, 598, static_cast<std::uint8_t>(21 + b), b);
    w.u8(ob::unit::WeaponSound, 599, static_cast<std::uint8_t>(31 + b), b);
  }
  const auto c = converted(old);
  const ob::ImageReader r(c->BigOobImage, kBig);
  auto sounds = [&](std::size_t unit) {
    std::vector<int> v;
    for (std::size_t b = 0; b < 4; ++b) v.push_back(r.u8(ob::unit::WeaponSound, unit, b));
    return v;
  };
  EXPECT_THAT(sounds(0), testing::ElementsAre(0, 0, 0, 1));
  // After the three-byte shift, unit 1 holds unit 0's last three bytes and its own first byte.
  // Unit 2 gets unit 1's last three followed by its own zero.
  EXPECT_THAT(sounds(1), testing::ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(sounds(2), testing::ElementsAre(6, 7, 8, 0));
  // Unit 599 gets bytes 2..4 of unit 598 and its own first byte; its last three are dropped.
  EXPECT_THAT(sounds(599), testing::ElementsAre(22, 23, 24, 31));
  // Unit 600 is past the older layout's 600 units, so it is all zero.
  EXPECT_THAT(sounds(600), testing::ElementsAre(0, 0, 0, 0));
}

TEST(OobConversionTest, RealignmentTouchesNothingOutsideTheSoundPlane) {
  const tallyconv::OldImage before = patternedOldImage();
  OobConverter c;
  c.OldOobImage = before;
  // RealignUnitQuads works in place on OldOobImage, and only the WeaponSound plane may change.
  c.RealignUnitQuads();
  const std::size_t start = ob::planeStart(kOld, ob::unit::WeaponSound);
  const std::size_t end = start + ob::planeLength(kOld, ob::unit::WeaponSound);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + start, c.OldOobImage.begin()));
  EXPECT_TRUE(std::equal(before.begin() + end, before.end(), c.OldOobImage.begin() + end));
  // 2400 bytes is 600 units of 4 sound bytes.
  EXPECT_EQ(end - start, 2400u);
}

TEST(OobConversionTest, AFormationKeepsItsSubFormationReference) {
  tallyconv::OldImage old{};
  // 1005 needs both bytes of the 16-bit value, written at position 9 of formation 399.
  ob::ImageWriter(old, kOld).u16(ob::formation::Subunit, 399, 1005, 9);
  const auto c = converted(old);
  EXPECT_EQ(ob::ImageReader(c->BigOobImage, kBig).u16(ob::formation::Subunit, 399, 9), 1005);
}

// Loading: exactly one older image must be read; the surplus of a longer file is ignored.
struct LoadCase {
  const char* what;
  std::size_t fileSize;
  bool loads;
};

class LoadOldOobTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadOldOobTest, AcceptsOnlyAWholeImage) {
  const LoadCase& lc = GetParam();
  TempDir dir;
  CurrentDir cd(dir.path());
  convtest::writePatternedFile(dir / "Kvob000.obf", lc.fileSize);
  OobConverter c;
  // Zeroing first makes unread bytes show, since the pattern holds no zero.
  c.OldOobImage.fill(0);
  c.InFileName = "Kvob000.obf";
  EXPECT_EQ(c.LoadOldOob(), lc.loads);
  const tallyconv::OldImage pattern = patternedOldImage();
  // At most one older image, 106680 bytes, is read. A 106679-byte file fills all but the last byte
  // and fails to load, while a 191080-byte file fills the image and loads.
  const std::size_t read = std::min(lc.fileSize, pattern.size());
  // What was read stays in the image even when the load fails; the rest is untouched.
  EXPECT_TRUE(std::equal(pattern.begin(), pattern.begin() + read, c.OldOobImage.begin()));
  EXPECT_TRUE(std::all_of(c.OldOobImage.begin() + read, c.OldOobImage.end(), [](auto b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LoadOldOobTest,
    testing::Values(LoadCase{"empty", 0, false}, LoadCase{"short", 106679, false},
                    LoadCase{"exact", 106680, true}, LoadCase{"long", 106681, true},
                    LoadCase{"current layout", 191080, true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "current layout" becomes
      // "current_layout".
      std::string s = info.param.what;
      std::replace(s.begin(), s.end(), ' ', '_');
      return s;
    });

TEST(LoadOldOob, AMissingFileFailsAndLeavesTheImage) {
  TempDir dir;
  CurrentDir cd(dir.path());
  OobConverter c;
  c.OldOobImage.fill(0x77);
  c.InFileName = "Kvob000.obf";
  EXPECT_FALSE(c.LoadOldOob());
  // The failed load writes nothing into the image.
  EXPECT_EQ(c.OldOobImage[0], 0x77);
  // A directory with the input's name fails to load too.
  fs::create_directory(dir / "Kvob001.obf");
  c.InFileName = "Kvob001.obf";
  EXPECT_FALSE(c.LoadOldOob());
}

TEST(LoadOldOob, FindsTheInputInAnyCase) {
  TempDir dir;
  CurrentDir cd(dir.path());
  // The file is written in lower case while the name asked for is mixed case.
  convtest::writePatternedFile(dir / "kvob005.obf", 106680);
  OobConverter c;
  c.InFileName = "Kvob005.obf";
  EXPECT_TRUE(c.LoadOldOob());
  EXPECT_EQ(c.OldOobImage, patternedOldImage());
}

TEST(WriteBigOob, CreatesOutAndWritesTheWholeConvertedImage) {
  TempDir dir;
  CurrentDir cd(dir.path());
  OobConverter c;
  c.OldOobImage = patternedOldImage();
  // WriteBigOob is called without BuildBigOob, yet its image matches converted()'s, so it builds
  // the big image itself. It also creates the absent out directory.
  c.OutFileName = "out/Kvob003.obf";
  ASSERT_TRUE(c.WriteBigOob());
  const auto written = readBytes(dir / "out" / "Kvob003.obf");
  ASSERT_EQ(written.size(), 191080u);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), c.BigOobImage.begin()));
  EXPECT_EQ(converted(patternedOldImage())->BigOobImage, c.BigOobImage);
  EXPECT_THAT(entriesOf(dir / "out"), testing::ElementsAre("Kvob003.obf"));
}

TEST(WriteBigOob, RewritesAnExistingOutputFoundInAnyCase) {
  TempDir dir;
  CurrentDir cd(dir.path());
  fs::create_directory(dir / "OUT");
  // At 250000 bytes this is longer than the 191080 written, so the rewrite must also shorten the
  // file.
  convtest::writePatternedFile(dir / "OUT" / "KVOB003.OBF", 250000);  // longer than the result
  OobConverter c;
  c.OldOobImage = patternedOldImage();
  c.OutFileName = "out/Kvob003.obf";
  ASSERT_TRUE(c.WriteBigOob());
  // The existing OUT is used, no lower-case out is created, and the file keeps its upper-case
  // name.
  EXPECT_THAT(entriesOf(dir.path()), testing::ElementsAre("OUT"));
  EXPECT_THAT(entriesOf(dir / "OUT"), testing::ElementsAre("KVOB003.OBF"));
  EXPECT_EQ(fs::file_size(dir / "OUT" / "KVOB003.OBF"), 191080u);
}

TEST(WriteBigOob, FailsWhenOutIsAFileAndLeavesNothingBehind) {
  TempDir dir;
  CurrentDir cd(dir.path());
  // out is a regular file, so no output can be made under it.
  testsupport::writeAll(dir / "out", "not a directory");
  OobConverter c;
  c.OldOobImage = patternedOldImage();
  c.OutFileName = "out/Kvob000.obf";
  EXPECT_FALSE(c.WriteBigOob());
  // The file in the way is left unchanged and no other entry appears.
  EXPECT_EQ(testsupport::readAll(dir / "out"), "not a directory");
  EXPECT_THAT(entriesOf(dir.path()), testing::ElementsAre("out"));
}

TEST(WriteBigOob, AWriteThatFailsHalfwayLeavesTheOldFileAndNoPartOfTheNew) {
  TempDir dir;
  CurrentDir cd(dir.path());
  fs::create_directory(dir / "out");
  testsupport::writeAll(dir / "out" / "Kvob000.obf", "the previous conversion");
  OobConverter c;
  c.OldOobImage = patternedOldImage();
  c.OutFileName = "out/Kvob000.obf";
  {
    // Files may grow to 100000 bytes while the limit lives, below the 191080 the write needs, so
    // the write fails partway.
    FileSizeLimit limit(100000);
    EXPECT_FALSE(c.WriteBigOob());
  }
  // The earlier output is still the only entry and keeps its text.
  EXPECT_THAT(entriesOf(dir / "out"), testing::ElementsAre("Kvob000.obf"));
  EXPECT_EQ(testsupport::readAll(dir / "out" / "Kvob000.obf"), "the previous conversion");
}

}  // namespace
