#include "FileLookup.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace files {
namespace fs = std::filesystem;

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchesKind(const fs::path& p, Kind kind) {
  std::error_code ec;
  switch (kind) {
    case Kind::File: return fs::is_regular_file(p, ec);
    case Kind::Directory: return fs::is_directory(p, ec);
    case Kind::Any: return fs::exists(p, ec);
  }
  return false;
}
}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<fs::path> findInDirectory(const fs::path& dir, std::string_view name, Kind kind) {
  const fs::path base = dir.empty() ? fs::path(".") : dir;
  const fs::path exact = base / fs::path(std::string(name));
  if (matchesKind(exact, kind)) return dir.empty() ? fs::path(std::string(name)) : exact;
  std::error_code ec;
  fs::directory_iterator it(base, ec);
  if (ec) return std::nullopt;
  // The directory order is arbitrary; take the smallest matching name so the choice is stable.
  std::optional<fs::path> best;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (!sameNameIgnoringCase(entry, name) || !matchesKind(it->path(), kind)) continue;
    if (!best || entry < best->filename().string()) best = it->path();
  }
  if (best && dir.empty()) return best->filename();
  return best;
}

fs::path resolveInDirectory(const fs::path& dir, std::string_view name, Kind kind) {
  if (auto found = findInDirectory(dir, name, kind)) return *found;
  return dir.empty() ? fs::path(std::string(name)) : dir / fs::path(std::string(name));
}

fs::path resolveRelative(const fs::path& dir, const fs::path& relative) {
  fs::path current = dir;
  std::vector<fs::path> parts(relative.begin(), relative.end());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    current = resolveInDirectory(current, parts[i].string(), last ? Kind::Any : Kind::Directory);
  }
  return current;
}

}  // namespace files
