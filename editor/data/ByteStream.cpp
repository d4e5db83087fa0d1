/*
 * Loads a whole picture file into memory, turning any read failure into EFOpenError naming the
 * path.
 */
#include "ByteStream.h"

#include "InputFile.h"

namespace tavrix {

std::vector<std::uint8_t> ReadPictureFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> content;
  if (!files::readFile(path, content, files::kMaxPictureFileSize)) throw EFOpenError(path);
  return content;
}

}  // namespace tavrix
