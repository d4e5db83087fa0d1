/*
 * Parses INI text line by line into one map keyed by the lower-cased section and key joined by a
 * newline, then answers typed reads from it. A line is a comment, a section header, or key=value;
 * other lines are dropped. Reads of a missing key, or of a value that is not a number, return the
 * caller's default.
 */
#include "IniFile.h"

#include <cctype>
#include <charconv>

#include "InputFile.h"

namespace ini {
namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string keyOf(std::string_view section, std::string_view key) {
  // The newline separator cannot occur inside a parsed section or key, because parse splits lines
  // on it.
  return lowered(trim(section)) + '\n' + lowered(trim(key));
}

}  // namespace

IniFile::IniFile(const std::filesystem::path& path) {
  std::string text;
  if (files::readFile(path, text)) {
    loaded_ = true;
    parse(text);
  }
}

IniFile IniFile::fromText(std::string_view text) {
  IniFile f;
  f.loaded_ = true;
  f.parse(text);
  return f;
}

void IniFile::parse(std::string_view text) {
  std::string section;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Blank lines and lines starting with ';' are skipped.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A header missing its ']' takes the rest of the line: "[Units" names section "Units".
      section = std::string(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = trim(line.substr(eq + 1));
    // The quotes are removed only as a matching pair; a lone '"' value is kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    values_.try_emplace(keyOf(section, line.substr(0, eq)), value);
  }
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
  const auto it = values_.find(keyOf(section, key));
  return it == values_.end() ? nullptr : &it->second;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const std::string* v = find(section, key);
  return v ? *v : std::string(def);
}

long long IniFile::readInteger(std::string_view section, std::string_view key, long long def) const {
  const std::string* v = find(section, key);
  if (!v || v->empty()) return def;
  std::string_view s = *v;
  bool negative = false;
  // The sign comes before any hex prefix: "-0x10" gives -16.
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The test needs more than two characters, so a bare "0x" stays decimal, fails to parse, and
  // gives def.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  long long n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n, base);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return def;
  // A magnitude beyond 2147483647 gives def.
  if (n < -2147483648LL || n > 2147483647LL) return def;
  return negative ? -n : n;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
  // A missing or non-numeric value gives def as 1 or 0; any other number, such as 2, is true.
  return readInteger(section, key, def ? 1 : 0) != 0;
}

}  // namespace ini
