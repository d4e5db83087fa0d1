#include "JpegFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <exception>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace vrkmap {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void noOutput(j_common_ptr) {}

/// libjpeg's output written straight into the vector that is returned: no buffer of libjpeg's
/// own that grows by copies and is copied once more at the end.
struct VectorDestination {
  jpeg_destination_mgr base;
  std::vector<std::uint8_t>* bytes;
  ErrorManager* errors;
};

VectorDestination& destinationOf(j_compress_ptr cinfo) {
  return *reinterpret_cast<VectorDestination*>(cinfo->dest);
}

/// Grows the vector to `size` bytes, leaving libjpeg room after the `used` bytes; a vector that
/// cannot grow ends the compression as libjpeg's own errors do.
void growTo(j_compress_ptr cinfo, std::size_t used, std::size_t size) {
  VectorDestination& d = destinationOf(cinfo);
  try {
    d.bytes->resize(size);
  } catch (const std::exception&) {
    std::snprintf(d.errors->message, sizeof d.errors->message, "Out of memory for the compressed image");
    std::longjmp(d.errors->jump, 1);
  }
  d.base.next_output_byte = d.bytes->data() + used;
  d.base.free_in_buffer = size - used;
}

void startOutput(j_compress_ptr cinfo) {
  // A byte for every 8 pixels to start with, which holds most pictures at the qualities used
  // here; the rest is doubled as libjpeg asks.
  const std::size_t pixels = static_cast<std::size_t>(cinfo->image_width) * cinfo->image_height;
  growTo(cinfo, 0, std::max<std::size_t>(4096, pixels / 8));
}

boolean outputFull(j_compress_ptr cinfo) {
  const std::size_t used = destinationOf(cinfo).bytes->size();
  growTo(cinfo, used, used * 2);
  return TRUE;
}

void endOutput(j_compress_ptr cinfo) {
  VectorDestination& d = destinationOf(cinfo);
  d.bytes->resize(d.bytes->size() - d.base.free_in_buffer);
}

/// Runs the compression into `destination`; false (and the message in `errors`) when libjpeg
/// gave up. Nothing with a destructor lives in this frame, so leaving it by longjmp is safe.
bool compress(jpeg_compress_struct& cinfo, ErrorManager& errors, const PixelRows& pixels, int quality,
              VectorDestination& destination) {
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = errorExit;
  errors.base.output_message = noOutput;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  destination.base.init_destination = startOutput;
  destination.base.empty_output_buffer = outputFull;
  destination.base.term_destination = endOutput;
  destination.errors = &errors;
  cinfo.dest = &destination.base;
  cinfo.image_width = static_cast<JDIMENSION>(pixels.Width);
  cinfo.image_height = static_cast<JDIMENSION>(pixels.Height);
  cinfo.input_components = static_cast<int>(BytesPerPixel(pixels.Layout));
  cinfo.in_color_space = pixels.Layout == PixelLayout::Rgb ? JCS_RGB : JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* row = const_cast<JSAMPROW>(pixels.Data + pixels.Stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const PixelRows& pixels, int quality) {
  if (pixels.Width <= 0 || pixels.Height <= 0 || !pixels.Data) throw JpegError("Empty image");
  jpeg_compress_struct cinfo{};
  ErrorManager errors{};
  std::vector<std::uint8_t> bytes;
  VectorDestination destination{};
  destination.bytes = &bytes;
  if (!compress(cinfo, errors, pixels, quality, destination)) throw JpegError(errors.message);
  return bytes;
}

EncodedJpeg EncodeForFile(const std::filesystem::path& path, const PixelRows& pixels, int quality) {
  try {
    return {EncodeJpeg(pixels, quality), {}};
  } catch (const JpegError& e) {
    return {{}, std::string("Cannot compress ") + path.string() + ": " + e.what()};
  }
}

files::WriteResult WriteEncoded(const std::filesystem::path& path, const EncodedJpeg& encoded,
                                files::Flush flush) {
  if (!encoded.Error.empty()) return files::WriteResult{false, encoded.Error};
  return files::writeFileAtomic(path, encoded.Bytes, flush);
}

files::WriteResult WriteJpeg(const std::filesystem::path& path, const PixelRows& pixels, int quality,
                             files::Flush flush) {
  return WriteEncoded(path, EncodeForFile(path, pixels, quality), flush);
}

}  // namespace vrkmap
