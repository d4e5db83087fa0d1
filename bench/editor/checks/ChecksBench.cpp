// The checks and finders over the largest order of battle a file holds (FullOrderOfBattle.h).
// A second file, where every sub-formation holds formations in turn, makes Broken Links write
// its longest report (25 ILLEGAL lines a formation).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Finders.h"
#include "FormationChecks.h"
#include "FullOrderOfBattle.h"
#include "Globals.h"

namespace {
using namespace tavrix;

using checksbench::kNation;
using checksbench::fullFile;
using checksbench::fullOrderOfBattle;
using checksbench::Nesting;

// Each iteration runs `run` on `oob` and keeps its report, so building and freeing the lines is
// timed. The default `oob` is `fullFile()`, built on first use and shared by every benchmark here.
template <typename Run>
void measure(benchmark::State& state, Run run, const OrderOfBattleData& oob = fullFile()) {
  std::size_t lines = 0;
  for (auto _ : state) {
    const ReportLines result = run(oob);
    lines = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  // The "lines" counter holds the report size of the last iteration, to show how much output the
  // time covers.
  state.counters["lines"] = static_cast<double>(lines);
}

void BrokenLinks(benchmark::State& s) {
  // A fixed date text gives every iteration the same input.
  measure(s,
          [](const OrderOfBattleData& o) { return RunBrokenLinksCheck(o, kNation, "17/12/2026 07:15:13"); });
}
void BrokenLinksEveryLinkIllegal(benchmark::State& s) {
  // Built on the first call and kept for later runs. Here slots 5..9 of every formation hold
  // formations, so each one that Broken Links follows leads to further formations.
  static const auto oob = fullOrderOfBattle(Nesting::SubFormationsHoldFormations);
  measure(
      s, [](const OrderOfBattleData& o) { return RunBrokenLinksCheck(o, kNation, "17/12/2026 07:15:13"); },
      *oob);
}
void X3Dates(benchmark::State& s) {
  measure(s, [](const OrderOfBattleData& o) { return RunX3DatesCheck(o); });
}
void UnitClass(benchmark::State& s) {
  // In the full file ClassId is u % 256, so class 5 holds units 5, 261, 517 and so on.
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
  // The file is ignored, because FillWeaponClassList takes no input.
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
  // Weapon slots 0 and 2 hold u % 249 + 1, so weapon 1 is used by units 249, 498, 747 and so on.
  measure(s, [](const OrderOfBattleData& o) { return ShowWeaponUsers(o, 1); });
}
void WeaponsOfClass(benchmark::State& s) {
  // Weapon class is w % 20, so class 5 holds weapons 5, 25, 45 and so on.
  measure(s, [](const OrderOfBattleData& o) { return ShowWeaponsOfClass(o, 5); });
}

}  // namespace

// Times are reported in microseconds, with every benchmark taking the default iteration count.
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
