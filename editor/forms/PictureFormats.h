// The picture formats the editor reads itself, by file extension: "shp" shape files and
// "lbm" IFF pictures. Loading a file whose name ends in a registered extension (in any case)
// runs that format's reader, which builds an 8-bit BMP in memory; the result is a QImage.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace tavrix {

/// A reader that turns a file's bytes into a complete 8-bit BMP, or throws.
using PictureReader = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t> file);

struct PictureFormat {
  const char* extension;    // without the dot, lower case
  const char* description;
  const char* className;    // the reader class the format stands for
  PictureReader read;
};

/// The registered formats: "shp" (TShpBitMap) and "lbm" (TLBMBitMap).
std::span<const PictureFormat> PictureFormats();

/// The format registered for the extension of `fileName`, in any case; nullptr when none is.
const PictureFormat* FindPictureFormat(const QString& fileName);

/// Loads a picture file through the reader of its extension. The reader's exceptions
/// (EShpexception, ELBMexception, EReadError) reach the caller unchanged; a file that cannot
/// be read throws EFOpenError, a name without a registered extension std::invalid_argument.
QImage LoadPicture(const QString& fileName);

/// The QImage of a BMP a reader built, 32 bits per pixel; a null image for an empty picture.
QImage ImageFromBmp(const std::vector<std::uint8_t>& bmp);
/// The same image as the BMP stores it: 8-bit indexed, with the reader's colour table.
QImage IndexedImageFromBmp(const std::vector<std::uint8_t>& bmp);

}  // namespace tavrix
