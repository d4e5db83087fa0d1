/*
 * Free-function lookups of names in any letter case: a kind test on a path, ASCII case-folded
 * comparison, and single-lookup wrappers that build a throwaway DirectoryIndex or DirectoryIndexes
 * for each call.
 */
#include "FileLookup.h"

#include <algorithm>
#include <system_error>

#include "DirectoryIndex.h"

namespace files {
namespace fs = std::filesystem;

bool isOfKind(const fs::path& path, Kind kind) {
  std::error_code ec;
  switch (kind) {
    case Kind::File: return fs::is_regular_file(path, ec);
    case Kind::Directory: return fs::is_directory(path, ec);
    case Kind::Any: return fs::exists(path, ec);
  }
  // Reached only for a Kind value outside the three enumerators.
  return false;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::optional<fs::path> findInDirectory(const fs::path& dir, std::string_view name, Kind kind) {
  // A fresh index per call, so the directory is listed at most once, and only when the exact name
  // is absent.
  return DirectoryIndex(dir).find(name, kind);
}

fs::path resolveInDirectory(const fs::path& dir, std::string_view name, Kind kind) {
  return DirectoryIndex(dir).resolve(name, kind);
}

fs::path resolveRelative(const fs::path& dir, const fs::path& relative) {
  return DirectoryIndexes().resolveRelative(dir, relative);
}

}  // namespace files
