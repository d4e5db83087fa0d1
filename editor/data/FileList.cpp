/*
 * Builds the Load/Save page's file list by checking each nation's file against one directory
 * index, which PrefetchListing may have read ahead on a worker thread. At most one listing uses
 * that read-ahead, because currentDirectoryIndex takes it out of `prefetched` whether or not the
 * directory matches.
 */
#include "FileList.h"

#include <filesystem>
#include <future>
#include <optional>

#include "DirectoryIndex.h"
#include "Globals.h"
#include "TibIO.h"

namespace tavrix {

std::string FileLabel(std::int32_t nation) {
  // Nation 5 gives kvob05, and nation 12 gives kvob12.
  return (nation < 10 ? "kvob0" : "kvob") + std::to_string(nation);
}

std::string FileListLine(std::int32_t nation, bool exists) {
  return (exists ? "" : " ? ") + FileLabel(nation) + " - " + NationName(static_cast<std::uint16_t>(nation));
}

namespace {
namespace fs = std::filesystem;

struct Prefetch {
  fs::path dir;  // absolute
  std::future<files::DirectoryIndex> index;
};
std::optional<Prefetch> prefetched;

/// An index of the current directory: the one read ahead when it is of this directory, else a
/// new one, read at its first name not found.
files::DirectoryIndex currentDirectoryIndex() {
  std::optional<Prefetch> ahead;
  // Swapping empties `prefetched`, so every later listing builds a fresh index. A read-ahead of
  // another directory is dropped here, and destroying a future from std::async waits for its
  // thread to finish.
  ahead.swap(prefetched);
  std::error_code ec;
  if (ahead && fs::equivalent(ahead->dir, fs::current_path(ec), ec)) return ahead->index.get();
  return files::DirectoryIndex({});
}
}  // namespace

void PrefetchListing(const std::string& dir) {
  if (dir.empty()) return;
  std::error_code ec;
  const fs::path absolute = fs::absolute(dir, ec);
  prefetched = Prefetch{absolute, std::async(std::launch::async, [absolute] {
                          files::DirectoryIndex index(absolute);
                          index.readNow();
                          return index;
                        })};
}

FileListing ListOrderOfBattleFiles() {
  std::vector<bool> exists(kNationNames);
  FileListing listing;
  const files::DirectoryIndex currentDir = currentDirectoryIndex();  // one read for all 44 names
  for (int n = 0; n < kNationNames; ++n) {
    exists[n] = OBFileExists(n, currentDir);
    if (exists[n] && listing.firstExisting < 0) listing.firstExisting = n;
  }
  // With no file present, the listing has no lines at all and firstExisting stays -1.
  if (listing.firstExisting < 0) return listing;
  for (int n = 0; n < kNationNames; ++n) listing.lines.push_back(FileListLine(n, exists[n]));
  return listing;
}

std::string DataDirectory() {
  if (!DefaultDir.empty()) return DefaultDir;
  std::error_code ec;
  // If the current directory cannot be read, the empty path gives an empty string.
  return std::filesystem::current_path(ec).string();
}

}  // namespace tavrix
