// Small fixtures for the viewer's drawing tests: tile and icon files of plain shapes, maps
// built with the sample map writer and read into arrays, and a main window over a temporary
// program directory.
#pragma once

#include <QImage>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "MapIO.h"
#include "SampleCanvas.h"
#include "SampleMapWriter.h"
#include "SampleShpWriter.h"
#include "TempDir.h"
#include "ViewerShp.h"

namespace mapviewertest {

/// A w x h canvas filled with palette index `index` from (x, y); transparent elsewhere.
inline sample::IndexCanvas block(int w, int h, int index, int x = 0, int y = 0) {
  sample::IndexCanvas c(static_cast<std::uint16_t>(x + w), static_cast<std::uint16_t>(y + h));
  c.fillRect(x, y, w, h, index);
  return c;
}

inline void writeShape(const std::filesystem::path& path, const std::vector<sample::IndexCanvas>& images) {
  testsupport::writeBytes(path, sample::encodeShpFile(images));
}

/// Reads `content` through a map file into `arrays`, as the Load command does.
inline void readInto(vrkmap::MapArrays& arrays, const sample::MapContent& content,
                     const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / "fixture.dat";
  content.Build(false).WriteTo(path);
  vrkmap::TMapIO reader(arrays, dir / "trace.txt");
  reader.ReadSections(path, &vrkmap::ViewerSectionList);
}

/// The colour of a pixel as an opaque qRgb, whatever the picture's format.
inline QRgb rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace mapviewertest

#include <QApplication>
#include <algorithm>
#include <string>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "JpegFile.h"
#include "MapExport.h"
#include "MapImage.h"
#include "ScriptedDialogs.h"
#include "Strat.h"
#include "Terrain.h"
#include "UnitAbout.h"
#include "UnitLoadMap.h"
#include "Vexmap1.h"

namespace mapviewertest {

/// A main window with its minimap and chooser over a temporary program directory holding
/// "Scen" and "Shp"; maps are written there and loaded through the Load command.
class ViewerFixture : public ::testing::Test {
 protected:
  ViewerFixture() {
    std::memset(static_cast<void*>(&vrkmap::TheMapArrays()), 0, sizeof(vrkmap::MapArrays));
    std::filesystem::create_directory(dir / "Scen");
    std::filesystem::create_directory(dir / "Shp");
    writeShape(shp() / "Ter00z4.shp", {block(52, 44, 97)});  // ground for code 0
    form = std::make_unique<TMainForm>(dir.path());
    form->AttachWindows({nullptr, &about, &strat, &chooser});
    form->MapImg->resize(600, 400);
  }

  std::filesystem::path scen() const { return dir / "Scen"; }
  std::filesystem::path shp() const { return dir / "Shp"; }

  /// Writes `content` as Kvmap01.dat and loads it.
  void load(const sample::MapContent& content) {
    content.Build(true).WriteTo(scen() / "Kvmap01.dat");
    chooser.SetDirectory(scen());
    chooser.RefreshList();
    chooser.ListBox1->setCurrentRow(0);
    chooser.ListBox1Click();
    dialogs.answerDialog(QDialog::Accepted);
    form->LoadKORVNv3Map1Click();
  }
  void load(int width, int height) { load(sample::MapContent(width, height)); }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  TFormFileLoad chooser;
  TFormAbout about{"VRKMapHelp.htm"};
  TStratForm strat;
  std::unique_ptr<TMainForm> form;
};

/// The main window of ViewerFixture with the exports' files: the JPEGs written and the bytes
/// of a tile drawn alone.
class ExportFixture : public ViewerFixture {
 protected:
  /// The names of the JPEG files in `where`, sorted.
  std::vector<std::string> jpegsIn(const std::filesystem::path& where) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(where))
      if (e.path().extension() == ".jpg") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path out() {
    std::filesystem::create_directories(dir / "out");
    return dir / "out";
  }
  /// The bytes libjpeg makes of the tile from (c0, r0) drawn on this thread by a renderer with
  /// fresh caches of its own, with the window's view and options.
  std::vector<std::uint8_t> tileDrawnAlone(int c0, int r0) {
    TShpCaches caches(form->Paths().ShpDir);
    vrkmap::DamageIndex damage;
    damage.Build(vrkmap::TheMapArrays());
    TMapRenderer renderer(vrkmap::TheMapArrays(), caches, damage);
    const QImage tile = renderer.RenderTile(form->CurrentState().View, c0, r0, form->Options());
    EXPECT_EQ(tile.format(), QImage::Format_RGB32);
    const vrkmap::PixelRows rows{tile.constBits(), tile.width(), tile.height(),
                                 static_cast<std::size_t>(tile.bytesPerLine()), vrkmap::PixelLayout::Bgrx};
    return vrkmap::EncodeJpeg(rows, vrkmap::SettingsOf(vrkmap::ExportKind::TiledMap).Quality);
  }
};

}  // namespace mapviewertest
