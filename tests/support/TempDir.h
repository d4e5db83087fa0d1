// Scoped helpers for tests that touch the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

 private:
  std::filesystem::path path_;
};

/// Changes the process's current directory for its lifetime.
class CurrentDir {
 public:
  explicit CurrentDir(const std::filesystem::path& dir);
  ~CurrentDir();
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::filesystem::path previous_;
};

std::string readAll(const std::filesystem::path& p);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& p);
void writeAll(const std::filesystem::path& p, std::string_view bytes);
void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes);

}  // namespace testsupport
