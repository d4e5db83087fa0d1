/*
 * Finds a name in one directory in any letter case. An exact path test comes first; only when it
 * fails is the directory listed into one buffer, with an open-addressed table over the names'
 * lower-cased hashes. read fills names_, starts_ and hashes_ and then calls buildSlots, and find
 * makes sure a read has happened before namesLike probes the table. DirectoryIndexes keeps one
 * index per directory and walks a relative path through them.
 */
#include "DirectoryIndex.h"

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace files {
namespace fs = std::filesystem;

namespace {
/// FNV-1a over the name's letters in lower case.
std::uint64_t foldedHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
  return hash;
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
  // On failure the error is dropped and the standard call returns file_time_type::min().
  return fs::last_write_time(dir_.empty() ? fs::path(".") : dir_, ec);
}

bool DirectoryIndex::mayHaveChanged() const {
  const fs::file_time_type now = modified();
  // Example: the directory changed at 10.000 s and was read at 10.030 s; 10.050 > 10.030, so a
  // miss reads it again, because an entry added in the same clock tick leaves its time unchanged.
  return now != readWhenModified_ || now + std::chrono::milliseconds(50) > readAt_;
}

void DirectoryIndex::read() const {
  read_ = true;
  readWhenModified_ = modified();  // taken first: a change during the read shows next time
  readAt_ = fs::file_time_type::clock::now();
  names_.clear();
  starts_.clear();
  hashes_.clear();
  // readdir rather than directory_iterator: no path object built for each of many entries.
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(dir_.empty() ? "." : dir_.c_str()));
  // When opendir fails the loop never runs, so the index is empty and only exact names are found.
  while (const dirent* entry = dir ? ::readdir(dir.get()) : nullptr) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    starts_.push_back(static_cast<std::uint32_t>(names_.size()));
    hashes_.push_back(foldedHash(name));
    names_.append(name);
    names_.push_back('\0');
  }
  buildSlots();
}

void DirectoryIndex::buildSlots() const {
  std::size_t size = 16;
  while (size < 2 * starts_.size()) size *= 2;
  slots_.assign(size, 0);
  for (std::uint32_t i = 0; i < starts_.size(); ++i) {
    std::size_t slot = hashes_[i] & (size - 1);
    while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
    // Storing i + 1 keeps 0 free to mark an empty slot.
    slots_[slot] = i + 1;
  }
}

std::vector<std::string> DirectoryIndex::namesLike(std::string_view name) const {
  std::vector<std::string> found;
  const std::uint64_t hash = foldedHash(name);
  const std::size_t mask = slots_.size() - 1;
  // Probing stops at the first empty slot; find calls this only after read, so slots_ holds at
  // least 16 entries.
  for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::uint32_t i = slots_[slot] - 1;
    const char* candidate = names_.data() + starts_[i];
    if (hashes_[i] == hash && sameNameIgnoringCase(candidate, name)) found.emplace_back(candidate);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<fs::path> DirectoryIndex::find(std::string_view name, Kind kind) const {
  const std::string given(name);
  if (isOfKind(pathOf(given), kind)) return pathOf(given);
  if (!read_ || mayHaveChanged()) read();
  for (const std::string& candidate : namesLike(name))
    if (isOfKind(pathOf(candidate), kind)) return pathOf(candidate);
  return std::nullopt;
}

fs::path DirectoryIndex::resolve(std::string_view name, Kind kind) const {
  return find(name, kind).value_or(pathOf(std::string(name)));
}

const DirectoryIndex& DirectoryIndexes::of(const fs::path& dir) {
  // try_emplace builds an index only for a path not yet present, and std::map nodes never move, so
  // returned references stay valid.
  return indexes_.try_emplace(dir, dir).first->second;
}

fs::path DirectoryIndexes::resolveRelative(const fs::path& dir, const fs::path& relative) {
  fs::path current = dir;
  const std::vector<fs::path> parts(relative.begin(), relative.end());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // Every component but the last must be a directory. A component that is not found is kept as
    // given, and the next one is looked up below it.
    current = of(current).resolve(parts[i].string(), last ? Kind::Any : Kind::Directory);
  }
  return current;
}

}  // namespace files
