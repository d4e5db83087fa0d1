// The invented sample data set: the editor's settings file and the game files every program
// reads. Each writer fills one part of the data directory; make_sample_data runs them all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tavrix {
struct OrderOfBattleData;
}

namespace sample {

/// Writes TXKRV.ini into `editorDir` with DefaultDir pointing at `dataDir`, 44 nation names
/// and 256 unit-class names.
void writeEditorSettings(const std::filesystem::path& editorDir,
                         const std::filesystem::path& dataDir);

/// Writes whole editions of order-of-battle files into `dataDir`, as a game directory holds
/// them: the World War 2 edition "kvob000.obf" to "kvob043.obf" and the modern edition's run
/// "obat001.obf" to "obat012.obf", so that every batch has its set. Nation 7's file has every
/// reserved and slot-0 byte set, so that their survival through a save shows.
void writeOrderOfBattleFiles(const std::filesystem::path& dataDir);

/// The World War 2 edition has a file for each of nations 0 to kWw2LastNation.
inline constexpr int kWw2LastNation = 43;
/// The modern edition's files run from 1 to kModernLastNumber; the modern batch stops after it.
inline constexpr int kModernLastNumber = 12;
/// The nation whose file has its uninterpreted bytes set.
inline constexpr int kMarkedNation = 7;

/// Writes order-of-battle files of the older layout (600 units, 400 formations), the
/// converter's input, into `dir`: "kvob" files 0..kOldWw2Last and "obat" files
/// kOldModernNumbers. make_sample_data puts them into <data>/old/, apart from the
/// current-layout files. Each has an 80-character comment, 15-character names in unit slot
/// 599 and formation slot 399, and its weapon-sound plane stored three bytes early as the
/// older files have it.
void writeOldLayoutFiles(const std::filesystem::path& dir);

/// The records an older-layout sample file holds, as a conversion of it must decode.
std::unique_ptr<tavrix::OrderOfBattleData> oldLayoutRecords(int number, bool modern);
/// The older-layout file image of those records. The bytes a conversion drops (winter and
/// desert icons, reserved ranges) are filled, so that their clearing shows.
std::vector<std::uint8_t> oldLayoutImage(int number, bool modern);

inline constexpr int kOldWw2Last = 43;
inline constexpr int kOldModernNumbers[] = {1, 2, 3};

/// Writes the map viewer's scenario maps into `dataDir`/Scen and returns that directory:
/// Kvmap01.dat (160 x 200, sections stored plain), Kvmap02.dat (40 x 30, plain),
/// Kvmap05.dat (100 x 80, packed, a description longer than 200 bytes) and Kvmap12.dat
/// (64 x 48, packed, no description file), with a Kvmapnn.cmt description beside the others.
std::filesystem::path writeMapFiles(const std::filesystem::path& dataDir);

/// Writes the map viewer's terrain tile sets "Shp/Ter%02dz%d.shp" (sets 0 to 7, the ones the
/// sample maps use, at zoom levels 1 to 4) and its damage icons "Shp/ICON0014.shp" into `dataDir`.
void writeTerrainTiles(const std::filesystem::path& dataDir);

/// Writes the unit icon shape files "shp/Icon0000.shp" to "shp/Icon0122.shp" into `dataDir`:
/// every image that IconPairTable names, and the crew icons of the four nation icon sets in
/// Icon0010.shp to Icon0013.shp. One file, kMissingIconFile, is left out, so the icons whose
/// images it would hold have no shape file. A turret is drawn to sit on its hull when it is
/// shown a little to the right of and above it.
void writeUnitIcons(const std::filesystem::path& dataDir);
inline constexpr int kMissingIconFile = 7;  // Icon0007.shp: icons 254 to 292

/// An icon number whose one whole-unit image is drawn as an aircraft: the n-th of them
/// (counting round), for the sample's air units.
std::uint16_t aircraftIcon(int n);

/// Writes the unit pictures "pic/Pm00000.lbm" to "pic/Pm000nn.lbm" (nn = kLastSamplePicture)
/// into `dataDir`, as ILBM and PBM, packed and plain, in several widths. Picture
/// kDamagedSamplePicture is cut short inside its colour map, so it cannot be read.
void writeUnitPictures(const std::filesystem::path& dataDir);
inline constexpr int kLastSamplePicture = 40;
inline constexpr int kDamagedSamplePicture = 33;

/// Writes the calculator's scale set "sample.sss" into `dataDir`: 256 scales, one per unit
/// class, mostly the default 40 with heavier and lighter classes.
void writeScaleSet(const std::filesystem::path& dataDir);

}  // namespace sample
