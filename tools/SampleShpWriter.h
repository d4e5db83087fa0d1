// Writing shape files: the sample data generator's icons and terrain tiles, and test
// fixtures. Each image is an IndexCanvas; its transparent pixels stay transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "Shp.h"

namespace sample {

/// One image as the file stores it: its header and its coded rows.
struct ShpCodedImage {
  tavrix::ShpImageHeader header;
  std::vector<std::uint8_t> codes;
};

/// Codes the rows of the canvas' non-transparent bounding box (x0..x1, y0..y1); an image
/// without any visible pixel codes one empty row 0.
ShpCodedImage encodeShpImage(const IndexCanvas& canvas);

/// A complete shape file of the given images, in order, with the tag `tag`.
std::vector<std::uint8_t> assembleShpFile(const std::vector<ShpCodedImage>& images,
                                          const std::string& tag = "1.10");

/// A complete shape file of the canvases, in order.
std::vector<std::uint8_t> encodeShpFile(const std::vector<IndexCanvas>& images);

}  // namespace sample
