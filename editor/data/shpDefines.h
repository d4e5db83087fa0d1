// Settings shared by the editor's shape-file reader.
#pragma once

#include <cstdint>

namespace tavrix {

/// The palette index drawn as transparent in unit icons (settings file, clamped to 0..255).
extern std::int32_t TransparentColour;

}  // namespace tavrix
