#include "PasteBuffers.h"

#include <array>

#include "Globals.h"
#include "RecordNavigation.h"
#include "RecordTexts.h"

namespace tavrix {
namespace {

constexpr std::size_t kNameColumn = 16;

std::string nameColumn(std::string text) {
  // Only a name shorter than 15 characters is padded: one of 15 is not brought to 16.
  if (text.size() < kMaxName) text.resize(kNameColumn, ' ');
  return text;
}

// Source nations come from CurrentNation or kNoNation, so they are never negative.
std::string nationColumn(std::int32_t nation) { return " [" + ZeroPadded(nation, 2) + "] "; }

}  // namespace

std::string PasteStatusText(std::uint8_t bufferKind, std::uint8_t pasteMode) {
  static const std::array<const char*, 3> kinds = {"weapon buffer ", "unit buffer", "formation buffer "};
  const std::string kind = bufferKind < kinds.size() ? kinds[bufferKind] : "";
  const std::string mode = pasteMode == kPasteFromSlot ? " to PASTE from"
                           : pasteMode == kCopyToSlot  ? " to COPY to"
                                                       : "";
  return "Select " + kind + mode;
}

std::string PasteListLine(int slot, bool used, const std::string& name, std::int32_t sourceNation) {
  std::string line = NumberLabel("", slot) + ": ";
  if (!used) return line + nameColumn("*Unused*") + " [..] " + " " + "...";
  return line + nameColumn(name) + nationColumn(sourceNation) + " " +
         NationName(static_cast<std::uint16_t>(sourceNation));
}

std::string UnusedSlotText(int slot) { return NumberLabel("Slot ", slot) + " is unused"; }

}  // namespace tavrix
