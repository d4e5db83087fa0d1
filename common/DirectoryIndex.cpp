#include "DirectoryIndex.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace files {
namespace fs = std::filesystem;

namespace {
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
}  // namespace

DirectoryIndex::DirectoryIndex(fs::path dir) : dir_(std::move(dir)) {}

fs::path DirectoryIndex::pathOf(const std::string& name) const {
  return dir_.empty() ? fs::path(name) : dir_ / fs::path(name);
}

fs::file_time_type DirectoryIndex::modified() const {
  std::error_code ec;
  return fs::last_write_time(dir_.empty() ? fs::path(".") : dir_, ec);
}

void DirectoryIndex::read() const {
  read_ = true;
  readWhenModified_ = modified();  // taken first: a change during the read shows next time
  names_.clear();
  // readdir rather than directory_iterator: no path object built for each of many entries.
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(dir_.empty() ? "." : dir_.c_str()));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names_[folded(entry->d_name)].emplace_back(entry->d_name);
  }
  for (auto& [key, names] : names_)
    if (names.size() > 1) std::sort(names.begin(), names.end());
}

std::optional<fs::path> DirectoryIndex::find(std::string_view name, Kind kind) const {
  const std::string given(name);
  if (isOfKind(pathOf(given), kind)) return pathOf(given);
  if (!read_ || modified() != readWhenModified_) read();
  const auto found = names_.find(folded(name));
  if (found == names_.end()) return std::nullopt;
  for (const std::string& candidate : found->second)
    if (isOfKind(pathOf(candidate), kind)) return pathOf(candidate);
  return std::nullopt;
}

fs::path DirectoryIndex::resolve(std::string_view name, Kind kind) const {
  return find(name, kind).value_or(pathOf(std::string(name)));
}

const DirectoryIndex& DirectoryIndexes::of(const fs::path& dir) {
  return indexes_.try_emplace(dir, dir).first->second;
}

fs::path DirectoryIndexes::resolveRelative(const fs::path& dir, const fs::path& relative) {
  fs::path current = dir;
  const std::vector<fs::path> parts(relative.begin(), relative.end());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    current = of(current).resolve(parts[i].string(), last ? Kind::Any : Kind::Directory);
  }
  return current;
}

}  // namespace files
