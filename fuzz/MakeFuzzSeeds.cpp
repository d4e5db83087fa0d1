// make_fuzz_seeds OUT_DIR: writes each fuzz target's seed corpus into OUT_DIR/<target>, made
// from the sample data set, which it writes into OUT_DIR/sample first. Small sample files are
// seeds as they stand; the order-of-battle targets (the checks' too) get the record bytes they
// lay over their fields; the shape targets get the image number byte they read first.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FieldBytes.h"
#include "FileLookup.h"
#include "InputFile.h"
#include "SampleData.h"
#include "SampleMapWriter.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

/// Seeds larger than this are left out: the targets would spend their time reading them.
constexpr std::uintmax_t kMaxSeed = 256 * 1024;

/// A sample file's bytes; a sample the generator did not write is a fault, not an empty seed.
Bytes readFile(const fs::path& path) {
  Bytes bytes;
  if (!files::readFile(path, bytes)) throw std::runtime_error("Cannot read " + path.string());
  return bytes;
}

class Corpus {
 public:
  Corpus(const fs::path& root, const char* target) : dir_(root / target) { fs::create_directories(dir_); }
  void add(const Bytes& seed) {
    if (seed.size() > kMaxSeed) return;
    std::ofstream out(dir_ / ("seed" + std::to_string(count_++)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  }
  /// The file with `first` in front of its bytes.
  void addPrefixed(std::uint8_t first, const fs::path& file) {
    Bytes seed{first};
    const Bytes bytes = readFile(file);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    add(seed);
  }

 private:
  fs::path dir_;
  int count_ = 0;
};

/// Every regular file in `dir` whose name starts with `prefix` (any case), in name order.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() >= prefix.size() &&
        files::sameNameIgnoringCase(std::string_view(name).substr(0, prefix.size()), prefix))
      found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void orderOfBattleSeeds(const fs::path& out, const fs::path& data) {
  Corpus obfile(out, "fuzz_obfile"), csv(out, "fuzz_obcsv"), run(out, "fuzz_calculator_run");
  Corpus checks(out, "fuzz_editor_checks");
  for (const char* name : {"kvob000.obf", "kvob007.obf", "obat001.obf"}) {
    const Bytes image = readFile(data / name);
    const ob::ImageReader reader(image, ob::kBigLayout);
    for (const std::size_t first : {1, 10, 100}) {
      const Bytes records = fuzzsupport::recordsInput(reader, first);
      obfile.add(records);
      Bytes withNation{static_cast<std::uint8_t>(first % 44)};
      withNation.insert(withNation.end(), records.begin(), records.end());
      csv.add(withNation);
      // The checks' target: the nation, the record the finders look at, then the records.
      Bytes withPick{static_cast<std::uint8_t>(first % 44), 0, static_cast<std::uint8_t>(first)};
      withPick.insert(withPick.end(), records.begin(), records.end());
      checks.add(withPick);
      // The calculator's target: the edition bit, then unit 1 and weapons 1 to 4.
      Bytes calc{static_cast<std::uint8_t>(name[0] == 'k' ? 1 : 0)};
      fuzzsupport::appendRecord(reader, ob::unit::All, first, calc);
      for (std::size_t weapon = 1; weapon <= 4; ++weapon)
        fuzzsupport::appendRecord(reader, ob::weapon::All, weapon, calc);
      run.add(calc);
    }
  }
  Corpus scales(out, "fuzz_calculator_scaleset");
  scales.add(readFile(data / "sample.sss"));
  Corpus old(out, "fuzz_converter_old_oob");
  const Bytes oldImage = sample::oldLayoutImage(3, false);
  old.add(oldImage);
  old.add(Bytes(oldImage.begin(), oldImage.begin() + 4096));  // repeated to fill an image
}

void pictureSeeds(const fs::path& out, const fs::path& data, const fs::path& viewer) {
  Corpus lbm(out, "fuzz_lbm");
  for (const fs::path& file : filesIn(data / "pic", "Pm")) lbm.add(readFile(file));
  Corpus shp(out, "fuzz_shp");
  const std::vector<fs::path> icons = filesIn(data / "shp", "Icon");
  for (std::size_t i = 0; i < icons.size(); i += 20)
    shp.addPrefixed(static_cast<std::uint8_t>(i % 3), icons[i]);
  Corpus viewerShp(out, "fuzz_viewershp");
  for (const fs::path& file : filesIn(viewer / "Shp", "Ter0")) viewerShp.addPrefixed(3, file);
  for (const fs::path& file : filesIn(viewer / "Shp", "ICON")) viewerShp.addPrefixed(0x80 | 2, file);
}

void mapSeeds(const fs::path& out, const fs::path& viewer) {
  Corpus maps(out, "fuzz_mapread");
  for (const fs::path& file : filesIn(viewer / "Scen", "Kvmap"))
    if (file.extension() == ".dat") maps.add(readFile(file));
  // A small map with something in every section the viewer reads, packed.
  sample::MapContent small(6, 5);
  small.SetTile(2, 1, 1, 3);
  small.SetTile(3, 2, 1, 251);
  small.SetHex(1, 2, 40, 0x21, 1);
  const std::int16_t codes[] = {5, -1, 260};
  small.SetOverlay(2, 2, 3, codes);
  small.SetFieldCode(3, 3, 231);
  (void)small.AddDamage(1, 1, 4, 7);
  small.SetMapText(1, "Ford");
  maps.add(small.Build(true).bytes());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    const fs::path out = fs::absolute(argv[1]);
    const fs::path data = out / "sample";
    const fs::path viewer = data / "viewer";
    fs::create_directories(viewer);
    sample::writeOrderOfBattleFiles(data);
    sample::writeScaleSet(data);
    sample::writeUnitIcons(data);
    sample::writeUnitPictures(data);
    sample::writeMapFiles(viewer);
    sample::writeTerrainTiles(viewer);
    orderOfBattleSeeds(out, data);
    pictureSeeds(out, data, viewer);
    mapSeeds(out, viewer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
