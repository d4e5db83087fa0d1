#include "shpDefines.h"

namespace tavrix {

std::int32_t TransparentColour = 240;

}  // namespace tavrix
