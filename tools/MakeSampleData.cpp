// make_sample_data DATA_DIR [EDITOR_DIR]: writes the sample data set into DATA_DIR and the
// editor's settings file (pointing at DATA_DIR) into EDITOR_DIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "AtomicFile.h"
#include "SampleData.h"

namespace {
/// The set is written without a flush per file; a failed flush at its end fails the run.
void flushed(const files::WriteResult& result) {
  if (!result) throw std::runtime_error(result.error);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR [EDITOR_DIR]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    const fs::path data = fs::absolute(argv[1]);
    fs::create_directories(data);
    sample::writeOrderOfBattleFiles(data);
    // The viewer's "Shp" and "Scen" get a folder of their own: beside the editor's "shp" they
    // would be one folder on a file system that ignores case.
    const fs::path viewer = data / "viewer";
    fs::create_directories(viewer);
    sample::writeMapFiles(viewer);
    sample::writeTerrainTiles(viewer);
    sample::writeUnitIcons(data);
    sample::writeUnitPictures(data);
    sample::writeScaleSet(data);
    sample::writeOldLayoutFiles(data / "old");
    if (argc >= 3) {
      const fs::path editorDir = fs::absolute(argv[2]);
      fs::create_directories(editorDir);
      sample::writeEditorSettings(editorDir, data);
      flushed(files::flushFileSystem(editorDir));
    }
    flushed(files::flushFileSystem(data));
    std::printf("Sample data written to %s\n", data.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sample_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
