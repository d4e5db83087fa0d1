// Arbitrary bytes as an order-of-battle file (repeated to fill a whole file, so every record
// gets some) run through every check and finder, and as a scratchpad text split into lines.
// The slot values, classes and nations of a damaged file must never make a report read
// outside the record tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Finders.h"
#include "FormationChecks.h"
#include "Globals.h"
#include "Scratchpad.h"
#include "TibIO.h"

namespace {

void runEveryReport(const tavrix::OrderOfBattleData& oob, std::uint16_t nation, int pick) {
  using namespace tavrix;
  const int record = pick % kFormationSlots + 1;
  RunUnitClassCheck(oob, pick % 256);
  if (RunBrokenLinksCheck(oob, nation, "now").back() != "Run completed") __builtin_trap();
  RunX3DatesCheck(oob);
  if (FillTemplateUnitList(oob).size() != kUnitSlots ||
      FillPlatoonList(oob, nation).size() != kFormationSlots ||
      FillCompanyList(oob, nation).size() != kFormationSlots || FillWeaponList(oob).size() != kWeaponSlots)
    __builtin_trap();
  ShowTemplateUnitUsers(oob, record);
  ShowPlatoonUsers(oob, record);
  ShowCompanyMembers(oob, nation, record);
  ShowUnitsOfClass(oob, pick % 256);
  ShowForeignUnits(oob, nation);
  ShowWeaponUsers(oob, pick % kWeaponSlots + 1);
  ShowWeaponsOfClass(oob, pick % 18 + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = tavrix::SplitTextLines(text);
  if (tavrix::SplitTextLines(tavrix::JoinTextLines(lines)) != lines)
    __builtin_trap();  // a save reloads as saved

  static std::vector<std::uint8_t> image(tavrix::kObFileBufferSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = data[i % size];
  static auto oob = std::make_unique<tavrix::OrderOfBattleData>();
  tavrix::DecodeOrderOfBattle(image, *oob);
  runEveryReport(*oob, data[0], size > 1 ? data[1] * 256 + data[size - 1] : data[0]);
  return 0;
}
