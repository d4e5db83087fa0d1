/*
 * Finds and reads the files around a map: opening with a size limit, the magic-line test,
 * description files and the list of numbered maps. ListMapFiles reads the directory once into a
 * DirectoryIndex. It then looks up the map name for each number from 0 to 999 without regard to
 * case. A description is looked up and read only for numbers whose map file is present.
 */
#include "MapFiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "FileLookup.h"

namespace vrkmap {
namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  // Only ASCII A-Z is lowered; other bytes, Windows-1252 letters among them, stay as they are.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

/// The regular files of one directory, read once, looked up by name in any case: an exact
/// match first, otherwise the smallest name that matches.
class DirectoryIndex {
 public:
  explicit DirectoryIndex(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // The error_code overloads stop the walk quietly on any error, so a directory that does not
    // exist yields an empty index.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      // Names that differ only in case share one key.
      byLowerName_[lowerAscii(name)].push_back(name);
    }
  }

  std::optional<std::string> find(const std::string& name) const {
    const auto slot = byLowerName_.find(lowerAscii(name));
    if (slot == byLowerName_.end()) return std::nullopt;
    const std::vector<std::string>& all = slot->second;
    // An exact match wins; otherwise the byte-wise smallest name is taken, so the choice does not
    // hang on directory order: "KVMAP01.DAT" beats "kvmap01.dat".
    if (std::find(all.begin(), all.end(), name) != all.end()) return name;
    return *std::min_element(all.begin(), all.end());
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> byLowerName_;  // lower -> names
};

std::string numberedName(int number, const char* extension) {
  std::array<char, 32> name{};
  // %2.2d pads to two digits at least: 7 gives "Kvmap07.dat", 123 gives "Kvmap123.dat".
  std::snprintf(name.data(), name.size(), "Kvmap%2.2d.%s", number, extension);
  return name.data();
}

}  // namespace

FilePtr OpenForReading(const fs::path& path, std::uint64_t maxBytes) {
  return FilePtr(files::openRegularInputStream(path, maxBytes));
}

MagicCheck CheckMapMagic(const fs::path& path) {
  FilePtr file = OpenForReading(path);
  if (!file) return MagicCheck::CannotOpen;
  constexpr std::size_t kLineLimit = 30;
  std::string line;
  // At most 30 bytes are read; a line feed that is read stays in the line.
  for (int c; line.size() < kLineLimit && (c = std::fgetc(file.get())) != EOF;) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  // Building the view from c_str() cuts the text at the first zero byte.
  const std::string_view text(line.c_str());  // up to the first zero byte
  return text == "VRKTS_SAVE_V100" ? MagicCheck::MapFile : MagicCheck::NotMapFile;
}

std::string ReadDescription(const fs::path& path) {
  // No size limit is needed because only the first 200 bytes are read.
  FilePtr file = OpenForReading(path, files::kNoSizeLimit);  // only its start is read
  if (!file) return std::string(kNoDescription);
  std::array<char, kDescriptionSize> bytes{};
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // strnlen looks only at the bytes actually read, so a short file gives only its own bytes.
  return std::string(bytes.data(), strnlen(bytes.data(), got));
}

fs::path DescriptionPathFor(const fs::path& mapPath) {
  const std::string name = mapPath.filename().string();
  const std::size_t dot = name.rfind('.');
  // "Kvmap03.dat" gives "Kvmap03.cmt", "a.b.dat" gives "a.b.cmt", and "map" gives "map.cmt".
  const std::string cmtName = dot == std::string::npos ? name + ".cmt" : name.substr(0, dot + 1) + "cmt";
  return files::resolveInDirectory(mapPath.parent_path(), cmtName);
}

std::string MapFileName(int number) { return numberedName(number, "dat"); }
std::string DescriptionFileName(int number) { return numberedName(number, "cmt"); }

std::string MapFileEntry::Line() const { return FileName + "  --  " + Description; }

std::vector<MapFileEntry> ListMapFiles(const fs::path& directory) {
  const DirectoryIndex index(directory);
  std::vector<MapFileEntry> entries;
  for (int n = 0; n <= kLastMapNumber; ++n) {
    const std::optional<std::string> map = index.find(MapFileName(n));
    if (!map) continue;
    const std::optional<std::string> cmt = index.find(DescriptionFileName(n));
    // The description is read under the name as found on disk, which can differ in case from the
    // numbered name.
    entries.push_back({*map, cmt ? ReadDescription(directory / *cmt) : std::string(kNoDescription)});
  }
  return entries;
}

}  // namespace vrkmap
