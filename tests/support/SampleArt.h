// The sample unit icons and pictures, for tests that preview them. Header only: a test that
// includes it links the sample writers (kvsample).
#pragma once

#include <filesystem>

#include "SampleData.h"
#include "TempDir.h"

namespace testsupport {

/// A data directory holding the sample "shp" icons and "pic" pictures, written on first use
/// and removed when the test program ends.
inline const std::filesystem::path& SampleArtDir() {
  static const TempDir dir;
  static const bool written = [] {
    sample::writeUnitIcons(dir.path());
    sample::writeUnitPictures(dir.path());
    return true;
  }();
  (void)written;
  return dir.path();
}

}  // namespace testsupport
