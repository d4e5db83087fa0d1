/*
 * Builds the patterned older-layout image and loads it into fresh converters, writes it to files
 * of any length, and lists a directory's entries in sorted order so tests can compare them with
 * fixed lists.
 */
#include "ConverterFixtures.h"

#include <algorithm>

#include "TempDir.h"

namespace convtest {

tallyconv::OldImage patternedOldImage() {
  tallyconv::OldImage image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>(1 + (i * 131 + i / 255) % 255);
  return image;
}

std::unique_ptr<tallyconv::OobConverter> converted(const tallyconv::OldImage& old) {
  auto c = std::make_unique<tallyconv::OobConverter>();
  c->OldOobImage = old;
  c->BuildBigOob();
  return c;
}

void writePatternedFile(const std::filesystem::path& path, std::size_t size) {
  const tallyconv::OldImage image = patternedOldImage();
  std::vector<std::uint8_t> bytes(size);
  // Sizes past the image's length repeat it from its start.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = image[i % image.size()];
  testsupport::writeBytes(path, bytes);
}

std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no set order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace convtest
