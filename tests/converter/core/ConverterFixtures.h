// Older-layout images and file helpers shared by the converter's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OobConversion.h"

namespace convtest {

/// An older-layout image in which no byte is zero and neighbouring bytes differ, so a byte
/// copied from a wrong place, or not copied, shows. Names fill their 15 bytes and the
/// comment its 80.
tallyconv::OldImage patternedOldImage();

/// A converter holding `old`, with BigOobImage built from it.
std::unique_ptr<tallyconv::OobConverter> converted(const tallyconv::OldImage& old);

/// Writes `size` bytes of the patterned image (repeated past its end) to `path`.
void writePatternedFile(const std::filesystem::path& path, std::size_t size);

/// The regular files and directories directly inside `dir`, sorted by name.
std::vector<std::string> entriesOf(const std::filesystem::path& dir);

}  // namespace convtest
