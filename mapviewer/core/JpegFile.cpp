#include "JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

struct MemoryFree {
  void operator()(unsigned char* p) const { std::free(p); }
};

/// Runs the compression; false (and the message in `errors`) when libjpeg gave up. Nothing
/// with a destructor lives in this frame, so leaving it by longjmp is safe.
bool compress(jpeg_compress_struct& cinfo, ErrorManager& errors, const PixelRows& pixels,
              int quality, unsigned char** buffer, unsigned long* size) {
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = errorExit;
  errors.base.output_message = noOutput;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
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
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = compress(cinfo, errors, pixels, quality, &buffer, &size);
  const std::unique_ptr<unsigned char, MemoryFree> owned(buffer);
  if (!ok) throw JpegError(errors.message);
  return std::vector<std::uint8_t>(buffer, buffer + size);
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
