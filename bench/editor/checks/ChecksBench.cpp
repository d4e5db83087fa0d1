// The checks and finders over the largest order of battle a file holds: all 999 units and
// formations and all 249 weapons in use and every formation slot filled. Formations 1..499
// hold ten units each, formations 500..999 five units and five of those formations, so Broken
// Links follows every sub-formation's ten slots. A second file, where every sub-formation holds
// formations in turn, makes Broken Links write its longest report (25 ILLEGAL lines a formation).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Finders.h"
#include "FormationChecks.h"
#include "Globals.h"

namespace {
using namespace tavrix;

constexpr std::uint16_t kNation = 2;
constexpr int kUnitOnlyFormations = 499;

enum class Nesting { SubFormationsHoldUnits, SubFormationsHoldFormations };

std::uint16_t slotValue(Nesting nesting, int f, int s) {
  const bool unit = s < 5 || (nesting == Nesting::SubFormationsHoldUnits && f <= kUnitOnlyFormations);
  if (unit) return static_cast<std::uint16_t>((f * 10 + s) % kUnitSlots + 1);
  const int range = nesting == Nesting::SubFormationsHoldUnits ? kUnitOnlyFormations : kFormationSlots;
  return static_cast<std::uint16_t>(1000 + (f * 7 + s) % range + 1);
}

std::unique_ptr<OrderOfBattleData> fullOrderOfBattle(Nesting nesting) {
  for (int c = 0; c < 256; ++c) UnitClassArray[c] = "Class " + std::to_string(c);
  for (int n = 0; n < kNationNames; ++n) NationNameTable[n] = "Nation " + std::to_string(n);
  auto o = std::make_unique<OrderOfBattleData>();
  for (int w = 1; w <= kWeaponSlots; ++w)
    o->Weapons[w] = {"Weapon " + std::to_string(w), static_cast<std::uint8_t>(w % 20)};
  for (int u = 1; u <= kUnitSlots; ++u) {
    UnitRecord& unit = o->Units[u];
    unit.Name = "Unit " + std::to_string(u);
    unit.ClassId = static_cast<std::uint8_t>(u % 256);
    unit.Nation = static_cast<std::uint8_t>(u % 7 == 0 ? 3 : kNation);
    unit.Radio = static_cast<std::uint8_t>(u % 10);
    unit.FirstYearAvail = static_cast<std::uint8_t>(40 + u % 5);
    unit.LastYearAvail = static_cast<std::uint8_t>(44 + u % 3);
    unit.Weapon = {static_cast<std::uint8_t>(u % 249 + 1), 1, static_cast<std::uint8_t>(u % 249 + 1), 2};
  }
  for (int f = 1; f <= kFormationSlots; ++f) {
    FormationRecord& formation = o->Formations[f];
    formation.Name = "Formation " + std::to_string(f);
    formation.Nation = static_cast<std::uint8_t>(f % 11 == 0 ? 4 : kNation);
    formation.FormationType = static_cast<std::uint8_t>(f % 6);
    formation.AvailFromYear = 42;
    formation.AvailToYear = 45;
    for (int s = 0; s < 10; ++s) formation.Subunit[s] = slotValue(nesting, f, s);
  }
  return o;
}

const OrderOfBattleData& fullFile() {
  static const auto oob = fullOrderOfBattle(Nesting::SubFormationsHoldUnits);
  return *oob;
}

template <typename Run>
void measure(benchmark::State& state, Run run, const OrderOfBattleData& oob = fullFile()) {
  std::size_t lines = 0;
  for (auto _ : state) {
    const ReportLines result = run(oob);
    lines = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void BrokenLinks(benchmark::State& s) {
  measure(s,
          [](const OrderOfBattleData& o) { return RunBrokenLinksCheck(o, kNation, "17/12/2026 07:15:13"); });
}
void BrokenLinksEveryLinkIllegal(benchmark::State& s) {
  static const auto oob = fullOrderOfBattle(Nesting::SubFormationsHoldFormations);
  measure(
      s, [](const OrderOfBattleData& o) { return RunBrokenLinksCheck(o, kNation, "17/12/2026 07:15:13"); },
      *oob);
}
void X3Dates(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return RunX3DatesCheck(o); });
}
void UnitClass(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return RunUnitClassCheck(o, 5); });
}
void FillTemplateUnits(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return FillTemplateUnitList(o); });
}
void FillPlatoons(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return FillPlatoonList(o, kNation); });
}
void FillCompanies(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return FillCompanyList(o, kNation); });
}
void ForeignUnits(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowForeignUnits(o, kNation); });
}
void FillWeapons(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return FillWeaponList(o); });
}
void FillWeaponClasses(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData&) { return FillWeaponClassList(); });
}
void TemplateUnitUsers(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowTemplateUnitUsers(o, 500); });
}
void PlatoonUsers(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowPlatoonUsers(o, 500); });
}
void CompanyMembers(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowCompanyMembers(o, kNation, 500); });
}
void UnitsOfClass(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowUnitsOfClass(o, 5); });
}
void WeaponUsers(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowWeaponUsers(o, 1); });
}
void WeaponsOfClass(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return ShowWeaponsOfClass(o, 5); });
}

}  // namespace

BENCHMARK(BrokenLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BrokenLinksEveryLinkIllegal)->Unit(benchmark::kMicrosecond);
BENCHMARK(X3Dates)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnitClass)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillTemplateUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillPlatoons)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillCompanies)->Unit(benchmark::kMicrosecond);
BENCHMARK(ForeignUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillWeapons)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillWeaponClasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(TemplateUnitUsers)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlatoonUsers)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompanyMembers)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnitsOfClass)->Unit(benchmark::kMicrosecond);
BENCHMARK(WeaponUsers)->Unit(benchmark::kMicrosecond);
BENCHMARK(WeaponsOfClass)->Unit(benchmark::kMicrosecond);
