#include "FileList.h"

#include <filesystem>

#include "DirectoryIndex.h"
#include "Globals.h"
#include "TibIO.h"

namespace tavrix {

std::string FileLabel(std::int32_t nation) {
  return (nation < 10 ? "kvob0" : "kvob") + std::to_string(nation);
}

std::string FileListLine(std::int32_t nation, bool exists) {
  return (exists ? "" : " ? ") + FileLabel(nation) + " - " + NationName(static_cast<std::uint16_t>(nation));
}

FileListing ListOrderOfBattleFiles() {
  std::vector<bool> exists(kNationNames);
  FileListing listing;
  const files::DirectoryIndex currentDir({});  // one read of the directory for all 44 names
  for (int n = 0; n < kNationNames; ++n) {
    exists[n] = OBFileExists(n, currentDir);
    if (exists[n] && listing.firstExisting < 0) listing.firstExisting = n;
  }
  if (listing.firstExisting < 0) return listing;
  for (int n = 0; n < kNationNames; ++n) listing.lines.push_back(FileListLine(n, exists[n]));
  return listing;
}

std::string DataDirectory() {
  if (!DefaultDir.empty()) return DefaultDir;
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

}  // namespace tavrix
