/*
 * The Qt side of the JPEG export: it asks for a file, hands a QImage's pixel rows to the core
 * encoder, converting only formats it cannot take, and shows write failures in an error box.
 */
#include "JpegExport.h"

#include "Dialogs.h"

namespace fs = std::filesystem;

// Format_RGB32 stores each pixel as a 32-bit 0xffRRGGBB value. In little-endian memory that is the
// bytes B, G, R, X.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are handed to libjpeg as BGRX bytes");

std::optional<fs::path> AskExportFile(vrkmap::ExportKind kind) {
  const std::optional<std::string> chosen = dialogs::current().saveFile(vrkmap::ExportDialogOptions(kind));
  // A cancelled dialog or an empty name gives no path.
  if (!chosen || chosen->empty()) return std::nullopt;
  return fs::path(*chosen);
}

namespace {
/// 32-bit pictures go to libjpeg as they are; any other format as 24-bit RGB.
QImage encodablePicture(const QImage& picture) {
  const bool direct =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_RGB888;
  // Any other format is converted to a new image. WritePictureAsJpeg keeps it in `pixels` for as
  // long as WriteJpeg reads it.
  return direct ? picture : picture.convertToFormat(QImage::Format_RGB888);
}
}  // namespace

vrkmap::PixelRows PixelRowsOf(const QImage& pixels) {
  vrkmap::PixelRows rows;
  // The rows point into the QImage's own buffer, so the image must outlive every use of them.
  rows.Data = pixels.constBits();
  rows.Width = pixels.width();
  rows.Height = pixels.height();
  rows.Stride = static_cast<std::size_t>(pixels.bytesPerLine());
  rows.Layout =
      pixels.format() == QImage::Format_RGB32 ? vrkmap::PixelLayout::Bgrx : vrkmap::PixelLayout::Rgb;
  return rows;
}

files::WriteResult WritePictureAsJpeg(const QImage& picture, const fs::path& path, int quality,
                                      files::Flush flush) {
  const QImage pixels = encodablePicture(picture);
  return vrkmap::WriteJpeg(path, PixelRowsOf(pixels), quality, flush);
}

void ReportExportFailure(const files::WriteResult& result) { dialogs::current().errorBox(result.error); }

void ExportPicture(vrkmap::ExportKind kind, const QImage& picture) {
  const std::optional<fs::path> path = AskExportFile(kind);
  if (!path) return;
  if (const files::WriteResult r = WritePictureAsJpeg(picture, *path, vrkmap::SettingsOf(kind).Quality); !r)
    ReportExportFailure(r);
}
