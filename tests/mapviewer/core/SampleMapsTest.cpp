// The sample maps read back through the reader: sizes, descriptions and terrain that the
// viewer will draw.
#include <gtest/gtest.h>

#include <memory>

#include "MapFiles.h"
#include "MapIO.h"
#include "SampleData.h"
#include "TempDir.h"

namespace {
using namespace vrkmap;

// Four sample maps are listed in file-name order, and each is read with the viewer list. Width and
// height are checked against the expected size.
TEST(SampleMaps, EveryMapReadsWholeWithItsSize) {
  testsupport::TempDir dir;
  const auto scen = sample::writeMapFiles(dir.path());
  const std::vector<MapFileEntry> list = ListMapFiles(scen);
  ASSERT_EQ(list.size(), 4u);
  const struct {
    const char* name;
    int width, height;
    std::size_t descriptionSize;
  } expected[] = {{"Kvmap01.dat", 160, 200, 43}, {"Kvmap02.dat", 40, 30, 33},
                  {"Kvmap05.dat", 100, 80, 200}, {"Kvmap12.dat", 64, 48, 13}};
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, dir / "DebugText.Txt");
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list[i].FileName, expected[i].name);
    EXPECT_EQ(list[i].Description.size(), expected[i].descriptionSize);
    EXPECT_EQ(CheckMapMagic(scen / list[i].FileName), MagicCheck::MapFile);
    // The same reader and arrays serve all four loads, and each load starts from empty arrays.
    EXPECT_TRUE(reader.ReadSections(scen / list[i].FileName, &ViewerSectionList));
    EXPECT_EQ(arrays->MapWidth(), expected[i].width);
    EXPECT_EQ(arrays->MapHeight(), expected[i].height);
  }
  // Kvmap12 has no .cmt file, so its description is this 13-character text.
  EXPECT_EQ(list[3].Description, "No .cmt file!");
}

// Kvmap01 spans 160 columns by 200 rows. Hexes are counted by flag bits 0x4 and 0x8, by Flags
// equal to exactly 0x800, and by bit 0x8 together with Height -1.
TEST(SampleMaps, TheLargeMapHasTerrainTextsAndDamage) {
  testsupport::TempDir dir;
  const auto scen = sample::writeMapFiles(dir.path());
  auto arrays = std::make_unique<MapArrays>();
  TMapIO reader(*arrays, dir / "DebugText.Txt");
  ASSERT_TRUE(reader.ReadSections(scen / "Kvmap01.dat", &ViewerSectionList));
  EXPECT_EQ(arrays->MapText(1), "Harrowby");
  // Hex (30, 40) refers to text 1 by its index.
  EXPECT_EQ(arrays->Hex(30, 40).MapTextIndex, 1);
  int trees = 0, rivers = 0, lakes = 0, fords = 0;
  for (int c = 0; c < 160; ++c) {
    for (int r = 0; r < 200; ++r) {
      const HexRecord h = arrays->Hex(c, r);
      trees += (h.Flags & 0x4) != 0;
      rivers += (h.Flags & 0x8) != 0;
      lakes += h.Flags == 0x800;
      fords += (h.Flags & 0x8) && h.Height == -1;
      EXPECT_LT(arrays->TileCode(2, c, r) / 250, 99);
    }
  }
  EXPECT_GT(trees, 1000);
  EXPECT_GE(rivers, 200);
  EXPECT_GT(lakes, 10);
  EXPECT_GT(fords, 2);
  EXPECT_EQ(arrays->Damage(0).FirstCode / 100, 14);
}

}  // namespace
