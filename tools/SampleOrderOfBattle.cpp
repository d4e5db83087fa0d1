/*
 * Builds the current-layout sample order-of-battle files from invented data. makeImage seeds one
 * Rng per file, then fills weapons, units and formations, in that order, from that single
 * generator. It encodes the records into a current-layout image, which can first be filled with
 * non-zero bytes. All values come from one shared sequence, so adding, removing or reordering a
 * draw, even a conditional one, changes every value after it in that file. writeOrderOfBattleFiles
 * writes one file per WW2 nation and one per modern number.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "ObLayout.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "TibIO.h"
#include "Types.h"
#include "UnitIcons.h"
#include "UnitPreview.h"

namespace sample {
namespace {
using tavrix::FormationRecord;
using tavrix::OrderOfBattleData;
using tavrix::UnitRecord;
using tavrix::WeaponRecord;

/// A small deterministic generator, so the sample set is the same on every machine.
class Rng {
 public:
  // The seed is spread by a multiply and an offset before use. Seed 0 starts at 12345 rather than
  // at zero.
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t next() {
    // A linear congruential step that wraps modulo 2^32. The low bits of such a step repeat with
    // short periods, so next drops the low 8 bits and returns a 24-bit value.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Maps a draw to lo..hi inclusive by modulo; for example, in(1, 12) returns next() % 12 + 1. The
  // range must not be empty.
  int in(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
  // The value is truncated to 8 bits, so callers keep hi at 255 or below.
  std::uint8_t byte(int lo, int hi) { return static_cast<std::uint8_t>(in(lo, hi)); }

 private:
  std::uint32_t state_;
};

// A weapon's fixed name and class; fillWeapons draws the rest of its stats.
struct WeaponKind {
  const char* name;
  std::uint8_t weaponClass;
};

// Invented weapon names; a few carry Windows-1252 letters above 0x7F.
constexpr std::array<WeaponKind, 32> kWeapons = {{
    {"Rifle M1", 1},        {"SMG 9mm", 1},          {"Carbine", 1},         {"LMG Type 2", 2},
    {"AT Grenade", 2},      {"MMG 7.9mm", 3},        {"Mortar 81mm", 3},     {"Flak 20mm", 4},
    {"Quad AA MG", 4},      {"37mm Gun", 5},         {"BMG 7.62", 5},        {"50mm Gun", 6},
    {"75mm Gun", 6},        {"76mm Gun", 6},         {"88mm Gun", 6},        {"105mm How", 7},
    {"150mm How", 7},       {"Flammenwerfer", 8},    {"Tank Flame", 9},      {"Naval 120mm", 10},
    {"Wing MG", 11},        {"250kg Bomb", 11},      {"SAM Mk1", 12},        {"ATGM L\xE9ger", 13},
    {"Cluster Bomb", 14},   {"Minelets", 15},        {"ARM Seeker", 16},     {"LGB 500", 17},
    {"Napalm Tank", 18},    {"20mm Autocan", 19},    {"Panzerb\xFC" "chse", 2}, {"Stielhandgr.", 2},
}};

/// The highest cost a unit may have: the editor commits costs of 0..999 and the calculator
/// writes no cost above 999, so a sample cost above it would change on a commit nobody made.
constexpr int kHighestUnitCost = 999;

constexpr std::array<const char*, 16> kUnitStems = {
    "Rifle Sqd", "SMG Sqd", "MG Team", "Mortar", "Pz III", "Pz IV", "Tiger", "Marder",
    "StuG", "Halftrack", "Truck", "Recce Car", "AT Gun", "Field Gun", "Flak", "J\xE4ger"};

constexpr std::array<const char*, 8> kFormationStems = {
    "Rifle Plt", "Tank Plt", "Recce Plt", "AT Plt", "Mortar Plt", "Rifle Coy", "Tank Coy", "Bn HQ"};

/// Whether the editor shows the unit's crew icon (the sample has every crew icon's shape
/// file). Such a unit has no winter and desert icons of its own: the editor makes them its
/// summer icon, and a sample unit that had others would change on a commit nobody made.
bool showsCrewIcon(const UnitRecord& u) {
  return !tavrix::IsOffMapClass(u.ClassId) && !tavrix::isAirClass(u.ClassId) &&
         tavrix::CrewIconImage(u.ClassId, u.Crew, u.Nation).has_value();
}

void fillWeapons(OrderOfBattleData& oob, Rng& rng, int count) {
  for (int i = 1; i <= count; ++i) {
    WeaponRecord& w = oob.Weapons[i];
    // Weapon i takes kWeapons entry (i-1) mod 32. makeImage asks for at most 32 weapons, so no
    // name repeats within a file.
    const WeaponKind& k = kWeapons[(i - 1) % kWeapons.size()];
    w.Name = k.name;
    w.WeaponClass = k.weaponClass;
    w.WeaponSize = rng.byte(1, 12);
    w.WarheadSize = rng.byte(1, 30);
    w.HePen = rng.byte(0, 60);
    w.HeKill = rng.byte(1, 90);
    w.ApPen = rng.byte(0, 200);
    w.ApKill = rng.byte(0, 90);
    w.Accuracy = rng.byte(1, 30);
    w.Range = rng.byte(2, 60);
    w.SabotRange = rng.byte(0, 20);
    // Only every fifth weapon gets a sabot penetration and every seventh a HEAT one. The other
    // weapons skip the draw, so the sequence after this depends on i.
    w.SabotPen = (i % 5 == 0) ? rng.byte(50, 250) : 0;
    w.HeatPen = (i % 7 == 0) ? rng.byte(40, 220) : 0;
  }
}

void fillUnits(OrderOfBattleData& oob, Rng& rng, int count, int weapons, int nation,
               int firstYear, int lastYear) {
  for (int i = 1; i <= count; ++i) {
    UnitRecord& u = oob.Units[i];
    u.Name = numberedName(kUnitStems[(i - 1) % kUnitStems.size()], i);
    u.ClassId = rng.byte(0, 63);
    u.IconId = static_cast<std::uint16_t>(rng.in(1, 4697));
    // Picture numbers stop below kDamagedSamplePicture, so no unit refers to that picture or to
    // any later one.
    u.PictureId = static_cast<std::uint16_t>(rng.in(1, kDamagedSamplePicture - 1));
    u.Size = rng.byte(0, 6);
    u.Crew = rng.byte(1, 12);
    for (int k = 0; k < 4; ++k) {
      u.Weapon[k] = (k == 0 || rng.in(0, 2) == 0) ? rng.byte(1, weapons) : 0;
      u.WeaponRounds[2 * k] = u.Weapon[k] ? rng.byte(0, 120) : 0;
      u.WeaponRounds[2 * k + 1] = u.Weapon[k] ? rng.byte(0, 60) : 0;
      u.WeaponSound[k] = u.Weapon[k] ? rng.byte(1, 40) : 0;
    }
    u.Speed = rng.byte(3, 40);
    for (int f = 0; f < tavrix::FacingCount; ++f) {
      u.SteelArmour[f] = rng.byte(0, 150);
      u.HeatArmour[f] = rng.byte(0, 150);
    }
    u.Radio = rng.byte(0, 99);
    u.FirstYearAvail = rng.byte(firstYear, (firstYear + lastYear) / 2);
    u.LastYearAvail = rng.byte((firstYear + lastYear) / 2, lastYear);
    // Costs stay in 5..kHighestUnitCost.
    u.Cost = static_cast<std::uint16_t>(rng.in(5, kHighestUnitCost));
    u.Nation = static_cast<std::uint8_t>(nation);
    u.FireControl = rng.byte(0, 9);
    u.SabotRounds = rng.byte(0, 20);
    u.HeatRounds = rng.byte(0, 20);
    u.Stabiliser = rng.byte(0, 3);
    u.Survivability = rng.byte(0, 6);
    u.Vision = rng.byte(0, 4);
    u.SwimSpeed = rng.byte(0, 8);
    u.SmokeDischargers = rng.byte(0, 6);
    u.RateOfFire = rng.byte(1, 12);
    u.LiftCapacity = rng.byte(0, 30);
    u.LoadCost = rng.byte(0, 20);
    u.EwFactor = rng.byte(0, 5);
    u.RangeFinder = rng.byte(0, 5);
    // MoveClass is only ever 0, 2, 3, 4 or 7.
    u.MoveClass = std::array<std::uint8_t, 5>{0, 2, 3, 4, 7}[rng.in(0, 4)];
    u.FirstMonthAvail = rng.byte(1, 12);
    u.LastMonthAvail = rng.byte(1, 12);
    u.UnitSound = rng.byte(1, 60);
    u.HiddenByte16 = rng.byte(0, 255);
    u.HiddenByte90 = rng.byte(0, 255);
    // A unit gets its own winter or desert icon with a 1 in 4 chance each. The icon draw happens
    // only then, so the values drawn later shift with the outcome.
    u.WinterIconId = rng.in(0, 3) == 0 ? static_cast<std::uint16_t>(rng.in(1, 4697)) : 0;
    u.DesertIconId = rng.in(0, 3) == 0 ? static_cast<std::uint16_t>(rng.in(1, 4697)) : 0;
    u.EraArmour = {};
    // Air-class units take an aircraft icon picked from slot and nation. showsCrewIcon rejects air
    // classes, so the next line leaves them as they are.
    if (tavrix::isAirClass(u.ClassId)) u.IconId = aircraftIcon(i + nation);
    // This must come after ClassId, Crew, Nation and IconId are final, because showsCrewIcon reads
    // them and the winter and desert icons copy IconId.
    if (showsCrewIcon(u)) u.WinterIconId = u.DesertIconId = u.IconId;
  }
}

void fillFormations(OrderOfBattleData& oob, Rng& rng, int count, int units, int nation,
                    int firstYear, int lastYear) {
  for (int i = 1; i <= count; ++i) {
    FormationRecord& f = oob.Formations[i];
    f.Name = numberedName(kFormationStems[(i - 1) % kFormationStems.size()], i);
    f.Nation = static_cast<std::uint8_t>(nation);
    f.AvailFromYear = rng.byte(firstYear, (firstYear + lastYear) / 2);
    f.AvailFromMonth = rng.byte(1, 12);
    f.AvailToYear = rng.byte((firstYear + lastYear) / 2, lastYear);
    f.AvailToMonth = rng.byte(1, 12);
    f.BuyPage = std::array<std::uint8_t, 7>{0, 1, 2, 3, 4, 5, 10}[rng.in(0, 6)];
    f.FormationType = std::array<std::uint8_t, 5>{0, 1, 2, 4, 5}[rng.in(0, 4)];
    // Subunit is cleared first, so the entries past those filled stay zero.
    f.Subunit = {};
    f.Subunit[0] = static_cast<std::uint16_t>(rng.in(1, units));  // slot 1 names a unit
    // 1..9 further entries follow entry 0, so a formation lists 2..10 subunits.
    const int filled = rng.in(1, 9);
    for (int k = 1; k <= filled; ++k) {
      // Larger formations take earlier formations as sub-formations, so nothing loops.
      const bool sub = i > 3 && rng.in(0, 3) == 0;
      // Values from 1001 to 1000+i-1 name earlier formations, and plain values 1..units name
      // units. Formations 1..3 hold units only.
      f.Subunit[k] = sub ? static_cast<std::uint16_t>(1000 + rng.in(1, i - 1))
                         : static_cast<std::uint16_t>(rng.in(1, units));
    }
    f.ExperienceModifier = static_cast<std::int8_t>(rng.in(-25, 25));
    f.MoraleModifier = static_cast<std::int8_t>(rng.in(-25, 25));
  }
}


std::vector<std::uint8_t> makeImage(int nation, bool modern, bool markUninterpreted) {
  // Seeds are nation*7, plus 1000 for modern files; WW2 nation 2 seeds 14 and modern number 2
  // seeds 1014.
  Rng rng(static_cast<std::uint32_t>(nation * 7 + (modern ? 1000 : 0)));
  auto oob = std::make_unique<OrderOfBattleData>();
  const int firstYear = modern ? 60 : 36;
  const int lastYear = modern ? 99 : 46;
  // The counts are drawn before any record, so they are part of each file's sequence too.
  const int weapons = rng.in(24, 32);
  const int units = rng.in(40, 70);
  const int formations = rng.in(20, 35);
  oob->Comment = std::string(modern ? "Modern" : "WW2") + " sample order of battle, nation " +
                 std::to_string(nation) + " (invented data)";
  fillWeapons(*oob, rng, weapons);
  fillUnits(*oob, rng, units, weapons, nation, firstYear, lastYear);
  fillFormations(*oob, rng, formations, units, nation, firstYear, lastYear);

  std::vector<std::uint8_t> image(ob::kBigLayout.fileSize(), 0);
  if (markUninterpreted) {
    // Every byte non-zero first: what the editor does not interpret keeps these values.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 31));
    for (auto& b : image) b = b ? b : 0x5A;
  }
  // Encoding after the fill replaces the bytes the encoder writes; every other byte keeps the fill
  // pattern.
  tavrix::EncodeOrderOfBattle(*oob, image);
  return image;
}

}  // namespace

// Only the file of kMarkedNation gets the pre-filled image. Modern files start at number 1 and are
// never marked.
void writeOrderOfBattleFiles(const std::filesystem::path& dataDir) {
  for (int nation = 0; nation <= kWw2LastNation; ++nation)
    writeOrThrow(dataDir / editionFileName(false, nation), makeImage(nation, false, nation == kMarkedNation));
  for (int number = 1; number <= kModernLastNumber; ++number)
    writeOrThrow(dataDir / editionFileName(true, number), makeImage(number, true, false));
}

}  // namespace sample
