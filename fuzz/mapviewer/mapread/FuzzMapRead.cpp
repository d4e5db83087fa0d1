// ReadSections over any bytes: the input is written to a file and read into the map arrays
// with both section lists. The reader must never read or write outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "MapIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fuzz_mapread." + std::to_string(::getpid()) + ".dat");
  static auto arrays = std::make_unique<vrkmap::MapArrays>();
  static vrkmap::TMapIO reader(*arrays, "/dev/null");

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  reader.ReadSections(path, &vrkmap::ViewerSectionList);
  reader.ReadSections(path, nullptr);
  return 0;
}
