// Many names looked up in one directory: the directory is read once, on the first name that is
// not there exactly, into an index of its names folded to lower case, and every later lookup is
// answered from that index. A data directory of 100,000 files then costs one read per listing,
// not one per missing name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileLookup.h"

namespace files {

/// Answers exactly as findInDirectory does (the exact name first, else the smallest name equal
/// in any case of the asked kind), from one read of the directory. A name not found makes it
/// read the directory again only when the directory may have changed since (its modification
/// time), so a file added later in another case is still found. Not for use from several threads at
/// once.
class DirectoryIndex {
 public:
  /// An index of `dir`; an empty path is the current directory, and names found in it are
  /// returned without a directory.
  explicit DirectoryIndex(std::filesystem::path dir);

  /// Reads the directory now rather than at the first name not found (to read it on another
  /// thread ahead of the lookups).
  void readNow() const { read(); }

  std::optional<std::filesystem::path> find(std::string_view name, Kind kind = Kind::File) const;
  /// The existing entry in any case, else dir / name as given (see resolveInDirectory).
  std::filesystem::path resolve(std::string_view name, Kind kind = Kind::File) const;

 private:
  std::filesystem::path pathOf(const std::string& name) const;
  void read() const;
  void buildSlots() const;
  /// The names equal to `name` in any case, sorted.
  std::vector<std::string> namesLike(std::string_view name) const;
  std::filesystem::file_time_type modified() const;
  /// Whether the directory may have changed since the read: its time differs, or lies so close
  /// to the read that a change in the same tick of the file system's clock would not show.
  bool mayHaveChanged() const;

  std::filesystem::path dir_;
  mutable bool read_ = false;
  mutable std::filesystem::file_time_type readWhenModified_;
  mutable std::filesystem::file_time_type readAt_;
  // A directory of 100,000 names is read in well under the time the kernel takes to list it:
  // the names lie end to end in one buffer, found through an open-addressed table of their
  // case-folded hashes, with no allocation per name.
  mutable std::string names_;                // each name followed by '\0'
  mutable std::vector<std::uint32_t> starts_;  // where each name begins in names_
  mutable std::vector<std::uint64_t> hashes_;  // each name's case-folded hash
  mutable std::vector<std::uint32_t> slots_;   // 1 + index into starts_, 0 for an empty slot
};

/// One index per directory, for a run that resolves paths below several directories
/// (a converted set reads from one folder and writes to another).
class DirectoryIndexes {
 public:
  const DirectoryIndex& of(const std::filesystem::path& dir);
  /// resolveRelative answered from the indexes.
  std::filesystem::path resolveRelative(const std::filesystem::path& dir,
                                        const std::filesystem::path& relative);

 private:
  std::map<std::filesystem::path, DirectoryIndex> indexes_;
};

}  // namespace files
