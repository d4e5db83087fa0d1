// Writing IFF pictures with 8 bit planes, as ILBM (interleaved planes) or PBM (chunky), plain
// or ByteRun1-packed (ILBM plane rows padded to 16-bit words, PBM rows unpadded): the sample
// data's unit pictures and test fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ShpPalette.h"

namespace sample {

struct IffPicture {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row by row from the top
  std::vector<shp::Rgb> colours;     // the CMAP
};

enum class IffForm { Ilbm, Pbm };

struct IffOptions {
  IffForm form = IffForm::Ilbm;
  bool compress = true;
  /// Chunks written between CMAP and BODY (id, data), e.g. an "ANNO" text.
  std::vector<std::pair<std::string, std::string>> extraChunks;
};

/// One chunk: id, big-endian length, data, and a pad byte after odd-length data.
std::vector<std::uint8_t> iffChunk(const std::string& id, const std::vector<std::uint8_t>& data);

/// "FORM", its length, the form type (four characters) and the chunks, in order.
std::vector<std::uint8_t> iffForm(const std::string& type,
                                  const std::vector<std::vector<std::uint8_t>>& chunks);

/// The 20 bytes of a BMHD chunk.
std::vector<std::uint8_t> iffBitmapHeader(std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                                          std::uint8_t compression);

/// The rows of the picture as BODY stores them before packing.
std::vector<std::uint8_t> iffRows(const IffPicture& picture, IffForm form);

/// ByteRun1 packing of one row.
std::vector<std::uint8_t> packByteRun1(const std::uint8_t* row, std::size_t size);

/// A complete IFF file of the picture.
std::vector<std::uint8_t> encodeIffPicture(const IffPicture& picture, const IffOptions& options = {});

}  // namespace sample
