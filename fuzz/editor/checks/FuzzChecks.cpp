// Order-of-battle records made from the input run through every check and finder, and the
// whole input as a scratchpad text split into lines. The first byte picks the nation, the next
// two the record or class the finders look at; the next ones fill every field of units 1 and
// 2, weapons 1 and 2 and formations 1 and 2 (so slot numbers, classes, nations and dates
// point anywhere); the rest overlays the file image from its start. The records' slot
// values, classes and nations must never make a report read outside the record tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FieldBytes.h"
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

/// A scratchpad text saved and read back gives the lines it was saved from.
void checkScratchpadLines(std::string_view text) {
  const std::vector<std::string> lines = tavrix::SplitTextLines(text);
  if (tavrix::SplitTextLines(tavrix::JoinTextLines(lines)) != lines) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300000) return 0;
  checkScratchpadLines(std::string_view(reinterpret_cast<const char*>(data), size));

  static std::vector<std::uint8_t> image(tavrix::kObFileBufferSize);
  static auto oob = std::make_unique<tavrix::OrderOfBattleData>();
  fuzzsupport::InputBytes in(data, size);
  const std::uint16_t nation = in.next();
  const int pick = in.next() * 256 + in.next();
  fuzzsupport::layInputOver(image, in);
  tavrix::DecodeOrderOfBattle(image, *oob);
  runEveryReport(*oob, nation, pick);
  return 0;
}
