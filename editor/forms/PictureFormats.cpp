/*
 * Holds the table of picture formats the editor reads and the path that loads one. A file's
 * extension selects a table entry, case-insensitively. The entry's reader turns the file's bytes
 * into an in-memory 8-bit BMP. Qt's BMP decoder then makes that a QImage, either kept indexed or
 * converted to 32 bits per pixel.
 */
#include "PictureFormats.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <stdexcept>

#include "ByteStream.h"
#include "Lbm.h"
#include "Shp.h"

namespace tavrix {
namespace {

const std::array<PictureFormat, 2> kFormats = {{
    {"shp", "QRL (KV3) shape file", "TShpBitMap", &TShpBitMap::LoadFromStream},
    {"lbm", "Portable BitMap", "TLBMBitMap", &TLBMBitMap::LoadFromStream},
}};

}  // namespace

std::span<const PictureFormat> PictureFormats() { return kFormats; }

const PictureFormat* FindPictureFormat(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix();
  for (const PictureFormat& f : kFormats)
    if (extension.compare(QLatin1String(f.extension), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QImage LoadPicture(const QString& fileName) {
  const PictureFormat* format = FindPictureFormat(fileName);
  if (!format)
    throw std::invalid_argument("Unknown picture file extension (." +
                                QFileInfo(fileName).suffix().toStdString() + ")");
  // encodeName gives the path in the local 8-bit file-name encoding expected by ReadPictureFile.
  return ImageFromBmp(format->read(ReadPictureFile(QFile::encodeName(fileName).toStdString())));
}

QImage ImageFromBmp(const std::vector<std::uint8_t>& bmp) {
  return IndexedImageFromBmp(bmp).convertToFormat(QImage::Format_RGB32);
}

QImage IndexedImageFromBmp(const std::vector<std::uint8_t>& bmp) {
  // The "BMP" hint makes Qt decode the buffer as a BMP; bytes it cannot decode give a null image.
  return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
}

}  // namespace tavrix
