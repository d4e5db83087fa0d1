// The editor's program-wide state and the lookups that turn codes into texts.
//
// The editor is one GUI thread; every window reads and writes these directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ConversionError.h"
#include "Types.h"

namespace tavrix {

/// Pages of the main window as `CurrentPage` numbers them.
enum PageNumber : std::uint8_t { PageNone = 0, PageWeapons = 1, PageUnits = 2, PageFormations = 3,
                                 PageLoadSave = 4, PageInfo = 5 };

inline constexpr std::size_t kObFileBufferSize = 200000;

extern OrderOfBattleData OrderOfBattle;
extern std::uint8_t CurrentPage;
extern std::uint16_t CurrentWeapon;
extern std::uint16_t CurrentUnit;
extern std::uint16_t CurrentFormation;
extern std::uint16_t CurrentNation;
extern std::uint8_t FileLoaded;
extern std::string DefaultDir;  // the data directory; empty: the current directory
extern std::string EditorDir;   // the program's own directory, with a trailing '/'
extern std::array<std::string, kNationNames> NationNameTable;
extern std::array<std::string, 256> UnitClassArray;
extern std::uint16_t StartHeight;
extern std::uint16_t StartWidth;

/// The raw image of the last file loaded; every save re-encodes the known fields into it.
/// At least kObFileBufferSize bytes once allocated; larger when a longer file was loaded, so
/// a save never loses a file's tail.
extern std::vector<std::uint8_t> ObFileBuffer;
extern std::int32_t ObFileSize;  // bytes the last successful load read; every save writes this many
extern std::string ObFileName;   // the file name last formed by a load, save or existence test

/// What the first `ObFileSize` bytes of `ObFileBuffer` hold, for the unsaved-changes check.
enum class ObBufferContent : std::uint8_t {
  Nothing,   // no file loaded
  AsOnDisk,  // the bytes of the last file successfully loaded or saved
};
extern ObBufferContent ObBufferHolds;

/// Allocates `ObFileBuffer` (start-up) and releases it (exit).
void AllocateObFileBuffer();
void ReleaseObFileBuffer();

// Shape-file pictures.
inline constexpr std::int32_t kDefaultTransparentColour = 240;
/// The palette index drawn as transparent in unit icons (settings file, clamped to 0..255).
extern std::int32_t TransparentColour;
/// Which image (0-based) of a shape file the next shape-file picture load decodes. Callers
/// set it immediately before each load; it keeps whatever the last caller set.
extern std::uint8_t ShpImageIndex;
/// The data directory's shape folder, set at the start of every icon load.
extern std::string ShpPath;

// Tooltips ("hints"); the application's tooltips follow these.
inline constexpr std::int32_t kStartHintPauseMs = 3000;
extern bool HintsShown;           // off swallows every tooltip
extern std::int32_t HintPauseMs;  // how long the pointer rests before a tooltip shows

// Paste buffers and transfer records; live only while the program runs.
extern PasteBuffer<UnitRecord> UnitPasteBuffer;
extern PasteBuffer<WeaponRecord> WeaponPasteBuffer;
extern PasteBuffer<FormationRecord> FormationPasteBuffer;
extern PasteEntry<UnitRecord> UnitXfer;
extern PasteEntry<WeaponRecord> WeaponXfer;
extern PasteEntry<FormationRecord> FormationXfer;

/// Empties every slot of the three buffers (Used 0, SourceNation 99), leaving the records
/// inside and the transfer records as they are.
void InitPasteBuffers();

/// Raised when a numeric text has no integer reading; what() is the message the user sees.
using convert::ConversionError;

/// The characters of `text` that are digits or '-', in order; "0" when none is left.
std::string KeepDigits(const std::string& text);
/// Cleans `text` with KeepDigits, reads it as a signed 32-bit integer and clamps it to
/// lo..hi (hi tested first). Throws ConversionError when the cleaned text is no integer.
std::string ClampText(std::int32_t lo, std::int32_t hi, const std::string& text);
/// The clamped value itself.
std::int32_t ClampValue(std::int32_t lo, std::int32_t hi, const std::string& text);

std::string NationName(std::uint16_t nation);
std::string UnitClassName(std::uint8_t unitClass);
std::string WeaponClassName(std::uint8_t weaponClass);
std::string MoveClassName(std::uint8_t moveClass);
std::string BuyPageName(std::uint8_t page);
std::string FormationTypeName(std::uint8_t type);

/// Returns every editor global to its program-start state (buffers released, the rest zero
/// but for the start values given above: TransparentColour 240, hints shown after 3000 ms).
void ResetEditorState();

}  // namespace tavrix
