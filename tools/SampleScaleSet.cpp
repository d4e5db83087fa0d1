// The sample scale set of the points calculator: one scale per unit class, one per line.
#include <stdexcept>
#include <string>

#include "AtomicFile.h"
#include "SampleData.h"
#include "SampleFiles.h"

namespace sample {

void writeScaleSet(const std::filesystem::path& dataDir) {
  std::string text;
  for (int cls = 0; cls < 256; ++cls) {
    // Armour (12..19) and aircraft (44, 47, 60..62) weigh more, infantry (63..101) less.
    int scale = 40;
    if (cls >= 12 && cls <= 19) scale = 50;
    if (cls == 44 || cls == 47 || (cls >= 60 && cls <= 62)) scale = 60;
    if (cls >= 63 && cls <= 101) scale = 35;
    text += std::to_string(scale) + "\r\n";
  }
  writeOrThrow(dataDir / "sample.sss", text);
}

}  // namespace sample
