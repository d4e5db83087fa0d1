/*
 * Checks that the per-field table walked by records::forEachField matches both the byte layouts
 * and the record members. bytesCovered counts, for each pair of layout field name and byte offset
 * within that field, how many table entries decode that byte. expectEveryLayoutByteOnce then
 * checks those counts against a layout: one for each byte of an interpreted field, zero for
 * reserved bytes, and a failure for any counted name the layout lacks. expectCopyIsWhole copies a
 * record entry by entry into a zeroed record, and checks that no member is reached twice and that
 * the copy equals the source.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ObLayout.h"
#include "RecordTable.h"

namespace {
using namespace tavrix;

// How many table entries cover each byte of each layout field of the record kind.
template <typename Record>
std::map<std::pair<std::string_view, std::size_t>, int> bytesCovered() {
  std::map<std::pair<std::string_view, std::size_t>, int> covered;
  records::forEachField<Record>([&](const auto& e) {
    // An entry must end inside its field; for example, an entry at byte 2 of width 2 needs a
    // layout field at least 4 bytes wide.
    EXPECT_LE(e.byte + e.width(), e.layout->width) << e.layout->name << " byte " << e.byte;
    // The key is the field name plus the offset within that field, so two entries overlapping
    // inside one field push the same count past 1.
    for (std::size_t b = 0; b < e.width(); ++b) ++covered[{e.layout->name, e.byte + b}];
  });
  return covered;
}

// Every byte of every interpreted field of the layout is decoded and encoded by
// exactly one entry; reserved bytes by none.
template <typename Record, std::size_t N>
void expectEveryLayoutByteOnce(const std::array<ob::Field, N>& layout) {
  auto covered = bytesCovered<Record>();
  for (const ob::Field& f : layout) {
    for (std::size_t b = 0; b < f.width; ++b) {
      const auto it = covered.find({f.name, b});
      const int count = it == covered.end() ? 0 : it->second;
      EXPECT_EQ(count, f.reserved ? 0 : 1) << f.name << " byte " << b;
      // Erasing each matched key leaves only the entries whose field names the layout does not
      // have, and these are reported below.
      if (it != covered.end()) covered.erase(it);
    }
  }
  for (const auto& [where, count] : covered) ADD_FAILURE() << where.first << " is no field";
}

TEST(RecordTable, NamesEveryLayoutByteExactlyOnce) {
  expectEveryLayoutByteOnce<UnitRecord>(ob::unit::All);
  expectEveryLayoutByteOnce<WeaponRecord>(ob::weapon::All);
  expectEveryLayoutByteOnce<FormationRecord>(ob::formation::All);
}

// Copying field by field, as decoding and encoding do, gives the whole record: every member
// (and every array element) is reached once.
template <typename Record>
void expectCopyIsWhole(const Record& full) {
  Record copy{};
  std::set<const void*> reached;
  records::forEachField<Record>([&](const auto& e) {
    // The member's address in copy identifies it; insert fails on a second visit, so two entries
    // naming the same member or array element are caught here.
    EXPECT_TRUE(reached.insert(&e.of(copy)).second) << "a value named twice: " << e.layout->name;
    e.of(copy) = e.of(full);
  });
  // A member that no entry names keeps copy's zero, so the comparison catches it.
  EXPECT_EQ(copy, full);
}

TEST(RecordTable, AFieldByFieldCopyCopiesTheWholeRecord) {
  // Each member gets its own nonzero value, so a member left out of the table makes the copy
  // differ.
  UnitRecord u;
  u.Name = "Cromwell";
  u.ClassId = 1;
  u.IconId = 2;
  u.PictureId = 3;
  u.Size = 4;
  u.Crew = 5;
  u.Weapon = {6, 7, 8, 9};
  u.WeaponRounds = {10, 11, 12, 13, 14, 15, 16, 17};
  u.Speed = 18;
  u.SteelArmour = {19, 20, 21, 22, 23, 24, 25};
  u.HeatArmour = {26, 27, 28, 29, 30, 31, 32};
  u.EraArmour = {33, 34, 35, 36, 37, 38, 39};
  u.Radio = 40;
  u.FirstYearAvail = 41;
  u.LastYearAvail = 42;
  u.Cost = 43;
  u.Nation = 44;
  u.FireControl = 45;
  u.SabotRounds = 46;
  u.HeatRounds = 47;
  u.Stabiliser = 48;
  u.Survivability = 49;
  u.Vision = 50;
  u.SwimSpeed = 51;
  u.SmokeDischargers = 52;
  u.RateOfFire = 53;
  u.LiftCapacity = 54;
  u.LoadCost = 55;
  u.EwFactor = 56;
  u.RangeFinder = 57;
  u.MoveClass = 58;
  u.FirstMonthAvail = 59;
  u.LastMonthAvail = 60;
  u.UnitSound = 61;
  u.WeaponSound = {62, 63, 64, 65};
  u.HiddenByte16 = 66;
  u.HiddenByte90 = 67;
  u.WinterIconId = 68;
  u.DesertIconId = 69;
  expectCopyIsWhole(u);

  expectCopyIsWhole(WeaponRecord{"75mm Gun", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

  FormationRecord f;
  f.Name = "Sqn HQ";
  f.Nation = 1;
  f.AvailFromYear = 2;
  f.AvailFromMonth = 3;
  f.AvailToYear = 4;
  f.AvailToMonth = 5;
  f.BuyPage = 6;
  f.FormationType = 7;
  f.Subunit = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  // A negative value checks that the copy keeps the sign of a signed member.
  f.ExperienceModifier = -18;
  f.MoraleModifier = 19;
  expectCopyIsWhole(f);
}

}  // namespace
