// The game's unit pictures: IFF files of form ILBM (interleaved bit planes) or any other form
// type, read as chunky PBM (one byte per pixel), with 8 bit planes, stored plain or
// ByteRun1-packed. The reader turns one into the complete in-memory 8-bit BMP that the
// picture framework loads.
//
// The file must start with "FORM", then the chunk "BMHD" and directly after it "CMAP"; later
// chunks are skipped (with the pad byte that follows odd-length data) up to "BODY". Numbers
// are big-endian. Rows are stored top first: an ILBM row is 8 plane rows, each padded to whole
// 16-bit words as IFF requires, or unpadded (whole bytes, ceil(width / 8) of them) when the
// body is too short for padded rows, as the game's own pictures may be; a PBM row is one byte
// per pixel, unpadded. Packed data is unpacked with the size of the rows it is read as (at
// least the BMP's pixel area) as its limit.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrix {

/// A picture file the reader refuses ("Invalid file", "Only supports 8 bit planes",
/// "unsupported compression algorithm").
class ELBMexception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The picture in `file` as an 8-bit BMP whose colour table is the file's CMAP (colours the
/// CMAP does not hold are black). A file without BODY gives a picture of index 0; packed data
/// that overruns the picture gives a picture of index 255. Throws ELBMexception for the cases
/// above and for a size beyond the reader's limit, EReadError for a file that ends inside
/// its headers or colour map.
std::vector<std::uint8_t> DecodeLbmPicture(std::span<const std::uint8_t> file);

/// Unpacks ByteRun1 data into `out`. A control byte c >= 0 copies the next c + 1 bytes; c < 0
/// repeats the next byte 1 - c times (-128 too); a control byte that is the last input byte
/// is ignored, and unpacking stops when `out` is full. A run past the end of the input or of
/// `out` is an overrun: `out` is set to 255 throughout and false returned.
bool UnpackByteRun1(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

/// The file name of unit picture `number` in the data directory's "pic": "Pm" + the number
/// (at least five digits) + ".lbm".
std::string PictureFileName(int number);

/// The IFF picture format of the ".lbm" files.
class TLBMBitMap {
 public:
  static std::vector<std::uint8_t> LoadFromStream(std::span<const std::uint8_t> stream);
};

}  // namespace tavrix
