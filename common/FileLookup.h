// File names the programs build are not case-sensitive: kvob005.obf, Kvob005.obf and
// KVOB005.OBF are one file. These find such a name in a directory, an exact match first.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace files {

/// A letter of a name in lower case (ASCII only, as the names the programs build are).
inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// ASCII case-insensitive equality of two names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

/// The existing entry of `dir` named `name` in any case (the exact name first), or nothing.
/// `kind` filters regular files or directories. Looking up many names in one directory goes
/// through a DirectoryIndex instead, which reads the directory once.
enum class Kind { File, Directory, Any };
bool isOfKind(const std::filesystem::path& path, Kind kind);
std::optional<std::filesystem::path> findInDirectory(const std::filesystem::path& dir,
                                                      std::string_view name,
                                                      Kind kind = Kind::File);

/// The path to read or write `name` in `dir`: the existing entry in any case when there is
/// one (so writing rewrites that file), else dir / name as given.
std::filesystem::path resolveInDirectory(const std::filesystem::path& dir, std::string_view name,
                                         Kind kind = Kind::File);

/// Resolves each component of a relative path ("shp/Icon0010.shp") case-insensitively below
/// `dir`; components that do not exist are kept as given.
std::filesystem::path resolveRelative(const std::filesystem::path& dir,
                                      const std::filesystem::path& relative);

}  // namespace files
