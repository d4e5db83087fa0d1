#include "ByteStream.h"

#include "AtomicFile.h"

namespace tavrix {

std::vector<std::uint8_t> ReadPictureFile(const std::filesystem::path& path) {
  std::string content;
  if (!files::readFile(path, content)) throw EFOpenError(path);
  return {content.begin(), content.end()};
}

}  // namespace tavrix
