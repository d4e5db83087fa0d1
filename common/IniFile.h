// Settings files with Windows INI semantics: section and key names are not case-sensitive,
// values are trimmed (and a value in matching double quotes loses them), a missing file or key
// gives the default, and an integer key whose value is not a number gives the default.
// Values are kept as raw 8-bit bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ini {

class IniFile {
 public:
  IniFile() = default;
  /// Reads `path`; a file that cannot be read leaves the settings empty.
  explicit IniFile(const std::filesystem::path& path);
  /// Parses INI text directly.
  static IniFile fromText(std::string_view text);

  bool loaded() const { return loaded_; }
  bool hasKey(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  /// Decimal (or "0x"/"$" hexadecimal) integer; anything else gives `def`.
  long long readInteger(std::string_view section, std::string_view key, long long def) const;
  /// An integer key: not 0 is true; a value that is not a number gives `def`.
  bool readBool(std::string_view section, std::string_view key, bool def) const;

 private:
  void parse(std::string_view text);
  const std::string* find(std::string_view section, std::string_view key) const;

  bool loaded_ = false;
  // Keyed by lower-cased "section\nkey"; the first occurrence of a key wins, as on Windows.
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace ini
