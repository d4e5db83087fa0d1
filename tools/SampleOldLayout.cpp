// Order-of-battle files of the older layout (600 unit and 400 formation slots), the
// converter's input. The records are built first, encoded with the editor's encoder into the
// current layout and then cut down to the older one, so the converted files must decode to the
// same records. The older files stored the units' weapon-sound plane three bytes early; these
// do too, so the converter's realignment shows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

namespace sample {
namespace {
using tavrix::FormationRecord;
using tavrix::OrderOfBattleData;
using tavrix::UnitRecord;
using tavrix::WeaponRecord;

// Indices of the last unit slot and last formation slot in the older layout, whose slots run from
// 0 to 599 and from 0 to 399. The builders fill these two slots on purpose, so the cut must carry
// each plane all the way to its end.
constexpr int kLastOldUnit = 599;
constexpr int kLastOldFormation = 399;

/// Cuts or pads `text` to exactly `width` characters.
std::string exactly(std::string text, std::size_t width, char pad) {
  // resize cuts a longer text and appends pad to a shorter one. With width 5 and a space pad,
  // "Tank Plt" becomes "Tank " and "Pz" becomes "Pz   ".
  text.resize(width, pad);
  return text;
}


/// Deterministic small values that differ from slot to slot and from file to file.
std::uint8_t mix(int seed, int slot, int field, int lo, int hi) {
  // Folds seed, slot and field into one 32-bit value, so the same triple always gives the same
  // number and changing any one of the three gives a different one.
  const std::uint32_t h = static_cast<std::uint32_t>(seed * 7919 + slot * 104729 + field * 1299709);
  // The unsigned multiply wraps modulo 2^32, and the shift-xor before it brings high bits of h
  // down into the bits that are used.
  const std::uint32_t x = (h ^ (h >> 13)) * 2654435761u;
  // Bits 16 and up of x are reduced modulo the size of the range and then offset by lo, giving
  // lo..hi inclusive; for example, lo 1 and hi 19 give one of 19 values. hi must not be below lo
  // and must fit in a byte.
  return static_cast<std::uint8_t>(lo +
                                   static_cast<int>((x >> 16) % static_cast<std::uint32_t>(hi - lo + 1)));
}

// Fills weapon slots 1..count, cycling through the stems. Each stat uses its own field number, so
// no two stats of a weapon repeat one another's draw.
void fillWeapons(OrderOfBattleData& oob, int seed, int count) {
  constexpr const char* kStems[] = {"Rifle", "LMG", "HMG", "Mortar", "AT Gun", "Howitzer",
                                    "Flak", "Kw.K.", "Flammenwerfer"};
  for (int i = 1; i <= count; ++i) {
    WeaponRecord& w = oob.Weapons[i];
    w.Name = numberedName(kStems[(i - 1) % std::size(kStems)], i);
    w.WeaponClass = mix(seed, i, 1, 1, 19);
    w.WeaponSize = mix(seed, i, 2, 1, 12);
    w.WarheadSize = mix(seed, i, 3, 1, 30);
    w.HePen = mix(seed, i, 4, 0, 60);
    w.ApPen = mix(seed, i, 5, 0, 200);
    w.HeKill = mix(seed, i, 6, 1, 90);
    w.ApKill = mix(seed, i, 7, 0, 90);
    w.Accuracy = mix(seed, i, 8, 1, 30);
    w.Range = mix(seed, i, 9, 2, 60);
  }
  // Renames the last filled weapon to a text exactly kMaxName long, so one weapon name fills its
  // whole field.
  oob.Weapons[count].Name = exactly("Long Range Guns", tavrix::kMaxName, ' ');
}

// Every field of one unit comes from mix with a field number that is distinct within the unit, so
// slot i under a given seed always yields the same unit.
void fillUnit(UnitRecord& u, int seed, int i, int weapons, int nation, int firstYear, int lastYear) {
  for (int k = 0; k < 4; ++k) {
    // Weapon slot 0 always gets a weapon in 1..weapons. Slots 1..3 get one only when their 0..2
    // draw is 0, and an empty slot keeps zero rounds and zero sound.
    u.Weapon[k] = (k == 0 || mix(seed, i, 10 + k, 0, 2) == 0) ? mix(seed, i, 20 + k, 1, weapons) : 0;
    // Weapon slot k owns two round counts, at indices 2k and 2k+1.
    u.WeaponRounds[2 * k] = u.Weapon[k] ? mix(seed, i, 30 + k, 1, 120) : 0;
    u.WeaponRounds[2 * k + 1] = u.Weapon[k] ? mix(seed, i, 40 + k, 0, 60) : 0;
    u.WeaponSound[k] = u.Weapon[k] ? mix(seed, i, 50 + k, 1, 40) : 0;
  }
  u.ClassId = mix(seed, i, 1, 0, 63);
  u.HiddenByte16 = mix(seed, i, 2, 0, 255);
  u.Size = mix(seed, i, 3, 0, 6);
  u.Crew = mix(seed, i, 4, 1, 12);
  u.Speed = mix(seed, i, 5, 3, 40);
  for (int f = 0; f < tavrix::FacingCount; ++f) {
    u.SteelArmour[f] = mix(seed, i, 60 + f, 0, 150);
    u.HeatArmour[f] = mix(seed, i, 70 + f, 0, 150);
  }
  u.Radio = mix(seed, i, 6, 0, 99);
  // Splitting at the midpoint keeps FirstYearAvail no later than LastYearAvail. With 36 and 46 the
  // midpoint is 41, so the first year falls in 36..41 and the last in 41..46.
  u.FirstYearAvail = mix(seed, i, 7, firstYear, (firstYear + lastYear) / 2);
  u.LastYearAvail = mix(seed, i, 8, (firstYear + lastYear) / 2, lastYear);
  // Cost is 5m+3 for m in 1..250, so it runs from 8 to 1253 and always ends in 3 or 8.
  u.Cost = static_cast<std::uint16_t>(mix(seed, i, 9, 1, 250) * 5 + 3);
  u.Nation = static_cast<std::uint8_t>(nation);
  u.PictureId = static_cast<std::uint16_t>(mix(seed, i, 80, 1, 12));
  u.Vision = mix(seed, i, 81, 0, 4);
  u.FireControl = mix(seed, i, 82, 0, 9);
  u.SabotRounds = mix(seed, i, 83, 0, 20);
  u.HeatRounds = mix(seed, i, 84, 0, 20);
  u.RateOfFire = mix(seed, i, 85, 1, 12);
  u.Stabiliser = mix(seed, i, 86, 0, 3);
  u.RangeFinder = mix(seed, i, 87, 0, 5);
  u.EwFactor = mix(seed, i, 88, 0, 5);
  u.LiftCapacity = mix(seed, i, 89, 0, 30);
  u.Survivability = mix(seed, i, 90, 0, 6);
  u.LoadCost = mix(seed, i, 91, 0, 20);
  // IconId is 17m+3 for m in 1..250, which gives values from 20 to 4253.
  u.IconId = static_cast<std::uint16_t>(mix(seed, i, 92, 1, 250) * 17 + 3);
  u.SwimSpeed = mix(seed, i, 93, 0, 8);
  u.MoveClass = mix(seed, i, 94, 0, 7);
  u.SmokeDischargers = mix(seed, i, 95, 0, 6);
  u.FirstMonthAvail = mix(seed, i, 96, 1, 12);
  u.LastMonthAvail = mix(seed, i, 97, 1, 12);
  u.UnitSound = mix(seed, i, 98, 1, 60);
  u.HiddenByte90 = mix(seed, i, 99, 0, 255);
}

// Fills units 1..count with numbered names, then the fixed last slot. oldLayoutRecords keeps count
// at 69 or below, so the numbered units never reach slot 599.
void fillUnits(OrderOfBattleData& oob, int seed, int count, int weapons, int nation,
               int firstYear, int lastYear) {
  constexpr const char* kStems[] = {"Rifle Sqd", "SMG Sqd", "MG Team", "Pz III", "Pz IV",
                                    "StuG", "Halftrack", "Truck", "Recce Car", "AT Gun"};
  auto fill = [&](int i, std::string name) {
    UnitRecord& u = oob.Units[i];
    u.Name = std::move(name);
    fillUnit(u, seed, i, weapons, nation, firstYear, lastYear);
  };
  for (int i = 1; i <= count; ++i) fill(i, numberedName(kStems[(i - 1) % std::size(kStems)], i));
  // The last slot of the older layout, with a name that fills its field.
  fill(kLastOldUnit, exactly("Reserve Pz Abt.", tavrix::kMaxName, ' '));
}

void fillFormation(FormationRecord& f, int seed, int i, int nation, int firstYear, int lastYear) {
  f.Nation = static_cast<std::uint8_t>(nation);
  f.AvailFromYear = mix(seed, i, 1, firstYear, (firstYear + lastYear) / 2);
  f.AvailToYear = mix(seed, i, 2, (firstYear + lastYear) / 2, lastYear);
  f.AvailFromMonth = mix(seed, i, 3, 1, 12);
  f.AvailToMonth = mix(seed, i, 4, 1, 12);
  f.BuyPage = mix(seed, i, 5, 0, 5);
  f.FormationType = mix(seed, i, 6, 0, 5);
  // Modifiers are drawn from 0..50 and shifted down by 25, giving signed values from -25 to 25.
  f.ExperienceModifier = static_cast<std::int8_t>(mix(seed, i, 7, 0, 50) - 25);
  f.MoraleModifier = static_cast<std::int8_t>(mix(seed, i, 8, 0, 50) - 25);
}

// Each formation gets 1..10 subunit entries. A plain value from 1 to units names a unit, and 1000
// plus an index names an earlier formation; formations 1..3 hold units only.
void fillFormations(OrderOfBattleData& oob, int seed, int count, int units, int nation,
                    int firstYear, int lastYear) {
  constexpr const char* kStems[] = {"Rifle Plt", "Tank Plt", "Recce Plt", "AT Plt", "Rifle Coy"};
  for (int i = 1; i <= count; ++i) {
    FormationRecord& f = oob.Formations[i];
    f.Name = numberedName(kStems[(i - 1) % std::size(kStems)], i);
    fillFormation(f, seed, i, nation, firstYear, lastYear);
    const int filled = mix(seed, i, 9, 1, 10);
    for (int k = 0; k < filled; ++k) {
      // Later formations take earlier ones as sub-formations, so nothing loops.
      const bool sub = i > 3 && k > 0 && mix(seed, i, 10 + k, 0, 3) == 0;
      f.Subunit[k] = sub ? static_cast<std::uint16_t>(1000 + mix(seed, i, 20 + k, 1, i - 1))
                         : static_cast<std::uint16_t>(mix(seed, i, 30 + k, 1, units));
    }
  }
  // The last slot of the older layout: the last unit and the fifth formation.
  FormationRecord& last = oob.Formations[kLastOldFormation];
  // The fixed last formation gets a name that fills its field and dates drawn like any other
  // slot's.
  last.Name = exactly("Kampfgruppe Ost", tavrix::kMaxName, ' ');
  fillFormation(last, seed, kLastOldFormation, nation, firstYear, lastYear);
  // Entry 0 points at the unit in the last old slot and entry 1 at formation 5. Both references
  // sit at slots the cut has to keep.
  last.Subunit[0] = kLastOldUnit;
  last.Subunit[1] = 1005;
}

/// Cuts a current-layout image down to the older layout: every plane keeps its first slots.
std::vector<std::uint8_t> cutToOldLayout(const std::vector<std::uint8_t>& big) {
  const ob::FileGeometry& from = ob::kBigLayout;
  const ob::FileGeometry& to = ob::kOldLayout;
  // The old image starts zeroed, so any byte that neither the prefix copy nor a plane copy reaches
  // stays 0.
  std::vector<std::uint8_t> old(to.fileSize(), 0);
  // The bytes up to the end of the older layout's weapon block are copied unchanged from the
  // current image.
  std::copy_n(big.begin(), to.weapons.end(), old.begin());  // the comment and the weapons
  // Each field is stored as a plane, holding that field's value for every slot in a row. Copying
  // the older plane's length from the start of the current plane keeps the slots both layouts
  // share and drops the rest.
  auto cut = [&](const auto& fields) {
    for (const ob::Field& f : fields)
      std::memcpy(old.data() + ob::planeStart(to, f), big.data() + ob::planeStart(from, f),
                  ob::planeLength(to, f));
  };
  cut(ob::unit::All);
  cut(ob::formation::All);
  return old;
}

/// Stores the units' weapon-sound plane three bytes early, as the older files have it; the
/// plane's last three bytes hold leftovers.
void storeSoundsEarly(std::vector<std::uint8_t>& old) {
  std::uint8_t* plane = old.data() + ob::planeStart(ob::kOldLayout, ob::unit::WeaponSound);
  const std::size_t length = ob::planeLength(ob::kOldLayout, ob::unit::WeaponSound);
  // memmove rather than memcpy, because source and destination overlap. The value that was at byte
  // 3 lands at byte 0, so every sound sits three bytes before its slot. The plane must be at least
  // three bytes long.
  std::memmove(plane, plane + 3, length - 3);
  std::fill_n(plane + length - 3, 3, std::uint8_t{0xEE});
}

/// Fills the bytes the conversion does not carry, so that their clearing shows.
void markUncarriedBytes(std::vector<std::uint8_t>& old) {
  // The writer uses the older geometry, so field and slot map to old-layout offsets. Slot 0 is
  // left untouched and every later slot gets the markers.
  ob::ImageWriter w(old, ob::kOldLayout);
  for (std::size_t slot = 1; slot < ob::kOldLayout.units.slotCount; ++slot) {
    for (std::size_t b = 0; b < ob::unit::Reserved53.width; ++b) w.u8(ob::unit::Reserved53, slot, 0x53, b);
    for (std::size_t b = 0; b < ob::unit::Reserved95.width; ++b) w.u8(ob::unit::Reserved95, slot, 0x95, b);
    // The icon markers change with the slot (4001 for slot 1, 4599 for slot 599), so no two slots
    // carry the same value.
    w.u16(ob::unit::WinterIconId, slot, static_cast<std::uint16_t>(4000 + slot));
    w.u16(ob::unit::DesertIconId, slot, static_cast<std::uint16_t>(5000 + slot));
  }
  for (std::size_t slot = 1; slot < ob::kOldLayout.formations.slotCount; ++slot)
    for (std::size_t b = 0; b < ob::formation::Reserved44.width; ++b)
      w.u8(ob::formation::Reserved44, slot, 0x44, b);
}


}  // namespace

// Modern files add 500 to the seed, so WW2 and modern files with the same number draw different
// values. The counts vary with number: number 10 gives 21 weapons, 40 units and 25 formations. The
// file number doubles as the nation.
std::unique_ptr<OrderOfBattleData> oldLayoutRecords(int number, bool modern) {
  auto oob = std::make_unique<OrderOfBattleData>();
  const int seed = number + (modern ? 500 : 0);
  const int firstYear = modern ? 60 : 36;
  const int lastYear = modern ? 99 : 46;
  const int weapons = 20 + number % 9;
  const int units = 40 + (number * 3) % 30;
  const int formations = 15 + (number * 5) % 20;
  // The text is formatted into at most 95 characters, then padded with dots or cut to exactly
  // kMaxComment.
  char comment[96];
  std::snprintf(comment, sizeof comment,
                "%s sample order of battle %03d, older layout of 600 units and 400 formations",
                modern ? "Modern" : "WW2", number);
  oob->Comment = exactly(comment, tavrix::kMaxComment, '.');
  fillWeapons(*oob, seed, weapons);
  fillUnits(*oob, seed, units, weapons, number, firstYear, lastYear);
  fillFormations(*oob, seed, formations, units, number, firstYear, lastYear);
  return oob;
}

// The order matters. Records are encoded into the current layout, cut to the older one, and the
// sound plane is shifted; the markers come last, so no later copy overwrites them.
std::vector<std::uint8_t> oldLayoutImage(int number, bool modern) {
  std::vector<std::uint8_t> big(ob::kBigLayout.fileSize(), 0);
  tavrix::EncodeOrderOfBattle(*oldLayoutRecords(number, modern), big);
  std::vector<std::uint8_t> old = cutToOldLayout(big);
  storeSoundsEarly(old);
  markUncarriedBytes(old);
  return old;
}

// Creates dir first, then writes WW2 files 0..kOldWw2Last and the modern files listed in
// kOldModernNumbers, each through writeOrThrow.
void writeOldLayoutFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (int number = 0; number <= kOldWw2Last; ++number)
    writeOrThrow(dir / editionFileName(false, number), oldLayoutImage(number, false));
  for (int number : kOldModernNumbers)
    writeOrThrow(dir / editionFileName(true, number), oldLayoutImage(number, true));
}

}  // namespace sample
