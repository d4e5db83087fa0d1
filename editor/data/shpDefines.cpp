/*
 * Storage and start values for the shape reader's shared settings.
 */
#include "shpDefines.h"

namespace tavrix {

std::int32_t TransparentColour = 240;
std::uint8_t ShpImageIndex = 0;

}  // namespace tavrix
