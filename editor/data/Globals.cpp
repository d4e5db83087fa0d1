/*
 * Defines the editor's program-wide state declared in Globals.h, with its start values, and the
 * helpers that act on it. These helpers size and release the load/save image buffer, empty the
 * paste-buffer slots, read clamped integers from field texts, and turn stored codes into display
 * names. ResetEditorState restores each global to the value given here, so a new global needs a
 * line in both places.
 */
#include "Globals.h"

#include <charconv>

namespace tavrix {

OrderOfBattleData OrderOfBattle;
std::uint8_t CurrentPage = PageNone;
std::uint16_t CurrentWeapon = 0;
std::uint16_t CurrentUnit = 0;
std::uint16_t CurrentFormation = 0;
std::uint16_t CurrentNation = 0;
std::uint8_t FileLoaded = 0;
std::string DefaultDir;
std::string EditorDir;
std::array<std::string, kNationNames> NationNameTable;
std::array<std::string, 256> UnitClassArray;
std::uint16_t StartHeight = 0;
std::uint16_t StartWidth = 0;

std::int32_t TransparentColour = kDefaultTransparentColour;
std::uint8_t ShpImageIndex = 0;
std::string ShpPath;
bool HintsShown = true;
std::int32_t HintPauseMs = kStartHintPauseMs;

std::vector<std::uint8_t> ObFileBuffer;
std::int32_t ObFileSize = 0;
std::string ObFileName;
ObBufferContent ObBufferHolds = ObBufferContent::Nothing;

PasteBuffer<UnitRecord> UnitPasteBuffer;
PasteBuffer<WeaponRecord> WeaponPasteBuffer;
PasteBuffer<FormationRecord> FormationPasteBuffer;
PasteEntry<UnitRecord> UnitXfer;
PasteEntry<WeaponRecord> WeaponXfer;
PasteEntry<FormationRecord> FormationXfer;

void AllocateObFileBuffer() {
  // assign drops any earlier content and leaves exactly kObFileBufferSize zero bytes, so nothing
  // loaded is held.
  ObFileBuffer.assign(kObFileBufferSize, 0);
  ObBufferHolds = ObBufferContent::Nothing;
}

void ReleaseObFileBuffer() {
  ObFileBuffer.clear();
  // clear alone keeps the capacity; shrink_to_fit asks for the memory to be freed as well.
  ObFileBuffer.shrink_to_fit();
  ObBufferHolds = ObBufferContent::Nothing;
}

namespace {
template <typename Record>
void emptyBuffer(PasteBuffer<Record>& buffer) {
  // Slots are numbered from 1, so index 0 is left alone; the records inside each slot stay as they
  // are.
  for (int slot = 1; slot <= kPasteSlots; ++slot) {
    buffer[slot].Used = 0;
    buffer[slot].SourceNation = kNoNation;
  }
}
}  // namespace

void InitPasteBuffers() {
  emptyBuffer(UnitPasteBuffer);
  emptyBuffer(WeaponPasteBuffer);
  emptyBuffer(FormationPasteBuffer);
}

std::string KeepDigits(const std::string& text) {
  std::string out;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '-') out.push_back(c);
  // "a1-2" gives "1-2", which ClampValue then refuses, while "abc" gives "0".
  return out.empty() ? "0" : out;
}

std::int32_t ClampValue(std::int32_t lo, std::int32_t hi, const std::string& text) {
  const std::string t = KeepDigits(text);
  // An optional leading '-' and at least one digit; from_chars rejects everything else.
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // t is never empty, since KeepDigits gives at least "0", so t[0] can be read; a lone "-" fails
  // here.
  const bool digitsFollowSign = t.size() > (t[0] == '-' ? 1u : 0u);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(first, last, n);
  // "12-3" reads 12 and stops at the second '-', so end != last throws; a value beyond 32 bits
  // gives result_out_of_range and throws instead of clamping.
  if (!digitsFollowSign || ec != std::errc() || end != last) throw ConversionError::notAnInteger(t);
  // hi is tested first, so when lo > hi the result is hi; with 0..255, "300" gives 255 and "-5"
  // gives 0.
  if (n > hi) return hi;
  if (n < lo) return lo;
  return n;
}

std::string ClampText(std::int32_t lo, std::int32_t hi, const std::string& text) {
  return std::to_string(ClampValue(lo, hi, text));
}

std::string NationName(std::uint16_t nation) {
  // A nation past the table gives "Unknown"; an entry inside it that was never filled gives an
  // empty string.
  return nation < NationNameTable.size() ? NationNameTable[nation] : "Unknown";
}

// A uint8_t index always lies within the 256 entries.
std::string UnitClassName(std::uint8_t unitClass) { return UnitClassArray[unitClass]; }

std::string WeaponClassName(std::uint8_t weaponClass) {
  static const std::array<const char*, 20> names = {
      "Unknown Class",
      "Primary Inf Weapon (Rifles, SMGs etc)",
      "Secondary Inf Weapon (LMGs, LAWs etc)",
      "Team Weapon (MMGs, Mortars, etc)",
      "FLAK, AA capable MG/Autocannon",
      "Light Gun, autocannon, CMG, BMG",
      "Medium guns < c. 101mm",
      "Guns,Howitzers > c. 101mm",
      "Infantry Flame",
      "Vehicle flame",
      "Naval Artillery",
      "Aircraft Weapon - Mg, Cannon, Bombs, Rockets",
      "Surface to Air Missile",
      "Anti Tank Missile",
      "Aircraft Cluster Bomb, MLRS",
      "Cluster minelets, FASCAM etc",
      "Anti Radiation Missile",
      "Air to Surface Missile, LGB",
      "Napalm",
      "Auto Cannon",
  };
  // Codes 20 to 255 share the text of code 0.
  return weaponClass < names.size() ? names[weaponClass] : "Unknown Class";
}

std::string MoveClassName(std::uint8_t moveClass) {
  switch (moveClass) {
    case 0: return "Default";
    case 2: return "Wheel";
    case 3: return "A/T Wheel";
    case 4: return "Track";
    case 7: return "Ship";
    default: return "UNKNOWN";
  }
}

std::string BuyPageName(std::uint8_t page) {
  switch (page) {
    case 0: return "Default";
    case 1: return "Armour";
    case 2: return "Artillery";
    case 3: return "Infantry";
    case 4: return "Misc.";
    case 5: return "Air Transport + Troops";
    case 10: return "Battalion HQ.";
    default: return "Unknown";
  }
}

std::string FormationTypeName(std::uint8_t type) {
  switch (type) {
    case 0: return "Section";
    case 1: return "Platoon";
    case 2: return "Company";
    case 4: return "Naval";
    case 5: return "Bn HQ";
    default: return "Unknown";
  }
}

void ResetEditorState() {
  OrderOfBattle = OrderOfBattleData{};
  CurrentPage = PageNone;
  CurrentWeapon = CurrentUnit = CurrentFormation = 0;
  CurrentNation = 0;
  FileLoaded = 0;
  DefaultDir.clear();
  EditorDir.clear();
  // fill({}) empties every name in both tables.
  NationNameTable.fill({});
  UnitClassArray.fill({});
  StartHeight = StartWidth = 0;
  TransparentColour = kDefaultTransparentColour;
  ShpImageIndex = 0;
  ShpPath.clear();
  HintsShown = true;
  HintPauseMs = kStartHintPauseMs;
  // ReleaseObFileBuffer also sets ObBufferHolds to Nothing; the buffer stays empty until
  // AllocateObFileBuffer runs again.
  ReleaseObFileBuffer();
  ObFileSize = 0;
  ObFileName.clear();
  // Unlike InitPasteBuffers, which keeps the records, this replaces each slot with a
  // default-constructed entry.
  UnitPasteBuffer = {};
  WeaponPasteBuffer = {};
  FormationPasteBuffer = {};
  UnitXfer = {};
  WeaponXfer = {};
  FormationXfer = {};
}

}  // namespace tavrix
