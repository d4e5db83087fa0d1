// The invented sample data set: the editor's settings file and the game files every program
// reads. Each writer fills one part of the data directory; make_sample_data runs them all.
#pragma once

#include <filesystem>

namespace sample {

/// Writes TXKRV.ini into `editorDir` with DefaultDir pointing at `dataDir`, 44 nation names
/// and 256 unit-class names.
void writeEditorSettings(const std::filesystem::path& editorDir,
                         const std::filesystem::path& dataDir);

/// Writes order-of-battle files of the World War 2 edition ("kvob" + 3 digits + ".obf") and
/// of the modern edition ("obat...") into `dataDir`. Nation 7's file has every reserved and
/// slot-0 byte set, so that their survival through a save shows.
void writeOrderOfBattleFiles(const std::filesystem::path& dataDir);

/// The nations that get a World War 2 edition file.
inline constexpr int kWw2Nations[] = {0, 1, 2, 3, 5, 7, 12, 43};
/// The nations that get a modern edition file.
inline constexpr int kModernNations[] = {0, 1, 2};

}  // namespace sample
