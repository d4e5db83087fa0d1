// The exports' dialogs and the tile names, counts and codes of the whole-map export.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MapExport.h"
#include "MapIO.h"
#include "SampleMapWriter.h"
#include "TempDir.h"

namespace {
using namespace vrkmap;

// A tile's name is the chosen name's directory and its file name up to the first dot, then X and Y
// with the tile's first column and row in three digits, then a lower-case .jpg whatever extension
// was chosen. A name starting with a dot leaves only the coordinates.
TEST(TilePath, DirectoryNameUpToTheFirstDotAndTheTilesCorner) {
  const struct {
    const char* chosen;
    int column, row;
    const char* tile;
  } cases[] = {
      {"/maps/Tilemap.jpg", 20, 40, "/maps/TilemapX020_Y040.jpg"},
      {"/maps/my.map.jpg", 0, 0, "/maps/myX000_Y000.jpg"},
      {"/maps/plain", 140, 180, "/maps/plainX140_Y180.jpg"},
      {"/maps/.hidden.jpg", 0, 20, "/maps/X000_Y020.jpg"},
      {"relative/a.JPG", 0, 0, "relative/aX000_Y000.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(TilePath(c.chosen, c.column, c.row).string(), c.tile) << c.chosen;
}

// Tiles cover 20 hexes a side, rounded up: 45 gives 3 tiles, 40 gives exactly 2, and 0 gives none.
TEST(TileCount, TwentyHexesATileRoundedUp) {
  const struct {
    int size, tiles;
  } cases[] = {{45, 3}, {61, 4}, {40, 2}, {20, 1}, {1, 1}, {160, 8}, {200, 10}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(TileCount(c.size), c.tiles) << c.size;
}

// Each export kind has its own title, default name and quality, and only the minimap export skips
// the overwrite prompt. All three share the jpg extension and the same two filters.
TEST(ExportDialogOptions, TitlesNamesFiltersAndOverwritePrompts) {
  const struct {
    ExportKind kind;
    const char* title;
    const char* name;
    int quality;
    bool prompt;
  } cases[] = {
      {ExportKind::View, "Save Map Quadrant As JPEG Image", "VRKMapSave.jpg", 60, true},
      {ExportKind::TiledMap, "Save the Map as a tiled set of JPEG Images", "Tilemap.jpg", 40, true},
      {ExportKind::MiniMap, "Save Strategic Map As JPEG Image", "VRKStratMapSave.jpg", 90, false},
  };
  for (const auto& c : cases) {
    const dialogs::FileDialogOptions o = ExportDialogOptions(c.kind);
    EXPECT_EQ(o.title, c.title);
    EXPECT_EQ(o.fileName, c.name);
    EXPECT_EQ(o.defaultExtension, "jpg");
    EXPECT_EQ(o.promptOverwrite, c.prompt) << c.title;
    EXPECT_EQ(SettingsOf(c.kind).Quality, c.quality);
    ASSERT_EQ(o.filters.size(), 2u);
    EXPECT_EQ(o.filters[0].description, "JPEG file");
    EXPECT_EQ(o.filters[0].patterns, std::vector<std::string>{"*.jpg"});
    EXPECT_EQ(o.filters[1].description, "All Files");
    EXPECT_EQ(o.filters[1].patterns, std::vector<std::string>{"*"});  // names without a dot too
  }
}

}  // namespace

namespace {
// The tile error comes first and then the flush error, each followed by a blank line, then the
// count sentence. With no tile written, no flush warning is added. A single tile takes the
// singular, and an empty directory shows as "." so the sentence ends "..".
TEST(TiledExportFailureText, TheReasonsThenTheTilesOnDisk) {
  const files::WriteResult ok{true, {}};
  const files::WriteResult tileFailed{false, "Cannot write x"};
  const files::WriteResult flushFailed{false, "Cannot flush y"};
  const struct {
    files::WriteResult tiles, flushed;
    int written;
    const char* directory;
    const char* expected;
  } cases[] = {
      {tileFailed, ok, 0, "/maps", "Cannot write x\n\nNo tiles were written."},
      {tileFailed, ok, 1, "/maps", "Cannot write x\n\n1 tile was written to /maps."},
      {tileFailed, ok, 12, "/maps/out", "Cannot write x\n\n12 tiles were written to /maps/out."},
      {tileFailed, ok, 3, "", "Cannot write x\n\n3 tiles were written to .."},
      // After a failed flush the tiles written may not be on the disk.
      {ok, flushFailed, 80, "/maps",
       "Cannot flush y\n\n80 tiles were written to /maps, but they may not all have reached the disk."},
      {ok, flushFailed, 1, "/maps",
       "Cannot flush y\n\n1 tile was written to /maps, but it may not have reached the disk."},
      {tileFailed, flushFailed, 4, "/maps",
       "Cannot write x\n\nCannot flush y\n\n4 tiles were written to /maps, but they may not all have reached "
       "the disk."},
      {tileFailed, flushFailed, 0, "/maps", "Cannot write x\n\nCannot flush y\n\nNo tiles were written."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vrkmap::TiledExportFailureText(c.tiles, c.flushed, c.written, c.directory), c.expected)
        << c.written << " " << c.tiles.ok << c.flushed.ok;
}
}  // namespace

namespace {

// The tiles' codes: every layer 2..7 and the overlay codes that are drawn (at most six, only
// the count given, none negative), from the hexes inside the size given, each code once.
TEST(TileCodesDrawn, EveryLayerAndTheDrawnOverlayCodesOfTheHexesInsideOnce) {
  // Every code starts at 0, so 0 is listed for any size that holds hexes.
  sample::MapContent content(30, 30);  // code 0 everywhere
  content.SetTile(2, 0, 0, 7);
  // A code in layer 7, the last layer read.
  content.SetTile(7, 19, 9, 24749);
  content.SetTile(5, 3, 3, 7);         // again: listed once
  content.SetTile(4, 20, 5, 900);      // column 20: outside a 20-column size
  content.SetTile(3, 5, 10, 901);      // row 10: outside a 10-row size
  const std::int16_t overlay[] = {300, -5, 301, 302, 303, 304};
  content.SetOverlay(2, 2, 9, overlay);  // a count of 9 draws the six codes there
  const std::int16_t twoOfThree[] = {400, 401, 402};
  // A count of 2 takes only the first two codes, so 402 stays out.
  content.SetOverlay(4, 4, 2, twoOfThree);
  testsupport::TempDir dir;
  // The map goes through a file written by the sample writer and read back with the viewer's
  // section list, so the codes checked are those the reader stores.
  content.Build(false).WriteTo(dir / "map.dat");
  auto map = std::make_unique<vrkmap::MapArrays>();
  vrkmap::TMapIO(*map, dir / "trace.txt").ReadSections(dir / "map.dat", &vrkmap::ViewerSectionList);

  // The list is ascending and has no repeats. 900 and 901 lie outside a 20 by 10 size and drop
  // out.
  EXPECT_EQ(vrkmap::TileCodesDrawn(*map, 20, 10),
            (std::vector<int>{0, 7, 300, 301, 302, 303, 304, 400, 401, 24749}));
  // At the full 30 by 30 size, 900 and 901 come back in.
  EXPECT_EQ(vrkmap::TileCodesDrawn(*map, 30, 30),
            (std::vector<int>{0, 7, 300, 301, 302, 303, 304, 400, 401, 900, 901, 24749}));
  // A size of zero has no hexes, so not even code 0 is listed.
  EXPECT_TRUE(vrkmap::TileCodesDrawn(*map, 0, 0).empty());
}

}  // namespace
