// Reading and writing order-of-battle files.
//
// A load reads the whole file into ObFileBuffer and decodes every known field into
// OrderOfBattle; a save encodes the known fields back into the same buffer and writes it, so
// bytes the editor does not interpret (slot 0, reserved ranges, anything past the tables)
// survive unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Types.h"

namespace files {
class DirectoryIndex;
}

namespace tavrix {

/// The file name of a nation's order of battle: "kvob" + three digits + ".obf".
std::string ObFileNameOf(std::int32_t nation);

/// Decodes slots 1..999 / 1..249 / 1..999 and the comment of a current-layout image. Bytes
/// past the end of `image` read as zero.
void DecodeOrderOfBattle(std::span<const std::uint8_t> image, OrderOfBattleData& oob);

/// Encodes the known fields of `oob` into `image` with the save corrections (ERA armour 0,
/// years 1..99, months 1..12, AvailToMonth 0 -> 12). Nothing else of the image changes.
void EncodeOrderOfBattle(const OrderOfBattleData& oob, std::span<std::uint8_t> image);

/// Whether the nation's file exists in the current directory (any case); sets ObFileName.
bool OBFileExists(std::int32_t nation);
/// The same, answered from `currentDir`, an index of the current directory, so that a listing
/// of all nations reads the directory once.
bool OBFileExists(std::int32_t nation, const files::DirectoryIndex& currentDir);

/// Loads the nation's file from the current directory. 0 = loaded; 1 = it cannot be opened
/// (the message "Unable to find " + name, caption "File Load Error", is shown and nothing
/// else changes).
int LoadOB(std::int32_t nation);

/// Whether the order of battle in memory differs from the last file successfully loaded or
/// saved, compared on the bytes a save would write (the file's own length) as a save encodes
/// them: a change that leaves every one of those bytes as it was (a commit of the shown values,
/// a renumber of a nation to itself, an edit of a field past the end of a short file) is no
/// change. False before a load; a failed save changes nothing of it.
bool OrderOfBattleChanged();

/// Saves the order of battle under the nation's file name in `dir` (the current directory
/// when empty). 0 = written; 1 = it could not be written: the user was told, and the file
/// on disk is unchanged.
int SaveOB(std::int32_t nation, const std::string& dir);

/// As SaveOB, under the first 12 characters of `fileName` (a UTF-8 file name, as the file
/// dialogs give it; a character is never cut in half).
int SaveOBAs(const std::string& fileName, const std::string& dir);

/// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& utf8, std::size_t count);

/// `dir` + "/" + `name`, or `name` alone when `dir` is empty.
std::string JoinDir(const std::string& dir, const std::string& name);

}  // namespace tavrix
