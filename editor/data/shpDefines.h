// Settings shared by the editor's shape-file reader.
#pragma once

#include <cstdint>

namespace tavrix {

/// The palette index drawn as transparent in unit icons (settings file, clamped to 0..255).
extern std::int32_t TransparentColour;

/// Which image (0-based) of a shape file the next shape-file picture load decodes. Callers
/// set it immediately before each load; it keeps whatever the last caller set.
extern std::uint8_t ShpImageIndex;

}  // namespace tavrix
