// The main window: start-up state, the Load command with its refusals and the description,
// the map size, the menus' enabling and check marks, zoom and the scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <cstring>
#include <filesystem>

#include "MapImage.h"
#include "QtDialogs.h"
#include "SampleMapWriter.h"
#include "ScriptedDialogs.h"
#include "Strat.h"
#include "TempDir.h"
#include "UnitAbout.h"
#include "UnitLoadMap.h"
#include "Vexmap1.h"
#include "WindowEvents.h"

namespace {
namespace fs = std::filesystem;
using sample::Int32Bytes;
using sample::MapFileBuilder;
using testsupport::writeAll;

// The caption expected whenever no map is shown: at start-up and after every cancelled or refused
// load.
constexpr const char* kNoMapCaption = "KV Varn Workshop - KORVN + KORVM Map Viewer - No Map Loaded";

// Writes a minimal map: the header plus plain sections 38 and 39 holding width and height as
// 32-bit integers.
void writeMap(const fs::path& path, int width, int height) {
  MapFileBuilder().Header().Plain(38, Int32Bytes(width)).Plain(39, Int32Bytes(height)).WriteTo(path);
}

class MainFormTest : public ::testing::Test {
 protected:
  // The shared map arrays are zeroed before the window is built, so no test sees a map left by an
  // earlier one.
  MainFormTest() {
    std::memset(static_cast<void*>(&vrkmap::TheMapArrays()), 0, sizeof(vrkmap::MapArrays));
    fs::create_directory(dir / "Scen");
    // Written before the window exists so StartsWithNoMapAndItsMenus can check that start-up
    // empties it.
    writeAll(dir / "DebugText.Txt", "left from the last run");
    form = std::make_unique<TMainForm>(dir.path());
    form->AttachWindows({nullptr, &about, &strat, &chooser});
    writeMap(scen() / "Kvmap01.dat", 40, 30);
    writeAll(scen() / "Kvmap01.cmt", "Dunmere crossroads");
  }

  fs::path scen() const { return dir / "Scen"; }

  /// Picks `name` in the chooser as a click would.
  void pick(const std::string& name) {
    // Refreshing relists Scen each time, so files written after construction or since the last
    // pick are found.
    chooser.SetDirectory(scen());
    chooser.RefreshList();
    // Rows follow MapFileNames order; a name not listed leaves the highlight on row 0, where
    // RefreshList put it.
    for (std::size_t i = 0; i < chooser.MapFileNames.size(); ++i)
      if (chooser.MapFileNames[i] == name) chooser.ListBox1->setCurrentRow(static_cast<int>(i));
    chooser.ListBox1Click();
  }

  /// Runs the Load command on `name`, the chooser answering with `result`.
  void load(const std::string& name, int result = QDialog::Accepted) {
    pick(name);
    // The chooser's answer must be queued before the command runs, because LoadKORVNv3Map1Click
    // opens the chooser through the scripted dialogs, which reply in order.
    dialogs.answerDialog(result);
    form->LoadKORVNv3Map1Click();
  }

  /// Runs the Load command on a file it refuses with a message.
  void loadRefused(const std::string& name) {
    pick(name);
    // A refused file takes two answers in order: Accepted for the chooser, then Ok for the error
    // message that follows.
    dialogs.answerDialog(QDialog::Accepted).answer(dialogs::Button::Ok);
    form->LoadKORVNv3Map1Click();
  }

  // Every sign of an empty window: no map flag, the no-map caption, Options and Save Map Image
  // disabled, and no automatic popup menu.
  void expectNothingLoaded() {
    EXPECT_FALSE(form->CurrentState().MapLoaded);
    EXPECT_EQ(form->windowTitle(), kNoMapCaption);
    EXPECT_FALSE(form->Options1->menuAction()->isEnabled());
    EXPECT_FALSE(form->SaveMapImage1->isEnabled());
    EXPECT_FALSE(form->PopupMenuAutoPopup());
  }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  TFormFileLoad chooser;
  TFormAbout about{"VRKMapHelp.htm"};
  TStratForm strat;
  std::unique_ptr<TMainForm> form;
};

// Before a load the view already reports 160 by 200, and the bars follow from it: 702/52 + 2 = 15
// columns gives a maximum of 160 - 15 + 1 = 146, and 517/44 + 2 = 13 rows gives 200 - 13 + 1 =
// 188.
TEST_F(MainFormTest, StartsWithNoMapAndItsMenus) {
  expectNothingLoaded();
  EXPECT_EQ(testsupport::readAll(dir / "DebugText.Txt"), "");  // the trace is emptied
  EXPECT_EQ(form->Paths().ScenDir, scen());
  EXPECT_EQ(form->CurrentState().View.ZoomLevel, 4);
  EXPECT_EQ(form->CurrentState().View.MapWidth, 160);
  EXPECT_EQ(form->CurrentState().View.MapHeight, 200);
  EXPECT_EQ(form->MapImg->sizeHint(), QSize(702, 517));
  EXPECT_EQ(form->HMapSB->maximum(), 146);
  EXPECT_EQ(form->HMapSB->pageStep(), 13);
  EXPECT_EQ(form->VMapSB->maximum(), 188);
  EXPECT_EQ(form->VMapSB->pageStep(), 10);
  // A single step of two rows matches the rule that the first visible row is even.
  EXPECT_EQ(form->VMapSB->singleStep(), 2);

  // Separators are skipped, so only the captions remain, in menu order.
  QStringList captions;
  for (QAction* a : form->Options1->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, QStringList({"Show Hexes", "Set Hex Colour", "MiniMap", "Show Map Text",
                                   "Set Map Text Font", "No Damage", "Zoom Level 4 (Max)",
                                   "Zoom Level 3", "Zoom Level 2", "Zoom Level 1 (Min)"}));
  EXPECT_EQ(form->LoadKORVNv3Map1->text(), "Load KV Varn Map");
  EXPECT_EQ(form->SaveEntireMapTiledImageSet1->text(), "Save Entire Map as a Tiled Image Set");
  EXPECT_TRUE(form->ShowMapText1->isChecked());
  EXPECT_TRUE(form->MapText1->isChecked());
  EXPECT_FALSE(form->ShowHexes1->isChecked());
  EXPECT_TRUE(form->ZoomLevel41->isChecked());
  // Zoom items stay disabled until a map is loaded.
  for (QAction* zoom : {form->ZoomLevel41, form->ZoomLevel31, form->ZoomLevel21, form->ZoomLevel11})
    EXPECT_FALSE(zoom->isEnabled());
  EXPECT_EQ(form->Options().HexColour, QColor(192, 192, 192));
  EXPECT_TRUE(form->Options().MapTextFont.bold());
  EXPECT_EQ(form->Options().MapTextFont.pixelSize(), 16);
  EXPECT_EQ(form->Options().MapTextColour, QColor(Qt::yellow));
}

// Without a map the view bitmap stays null, the anchor status stays empty and a context-menu event
// must not open PopupMenu1.
TEST_F(MainFormTest, BeforeALoadNothingIsDrawnAndThePopupStaysShut) {
  form->resize(900, 700);
  form->MapImg->resize(600, 400);
  EXPECT_TRUE(form->CurrentState().ViewBitmap.isNull());
  EXPECT_EQ(form->StatusText(1), "");
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
  QApplication::sendEvent(form.get(), &event);
  EXPECT_FALSE(form->PopupMenu1->isVisible());
}

// The window is really shown so that resizes reach the form through the event loop, and
// processEvents delivers them before the checks; at zoom 4 the view holds width/52 + 2 columns and
// height/44 + 2 rows.
TEST_F(MainFormTest, ResizingTheShownWindowResizesTheView) {
  form->show();
  form->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(form->CurrentState().View.ViewColumns, form->MapImg->width() / 52 + 2);
  EXPECT_EQ(form->CurrentState().View.ViewRows, form->MapImg->height() / 44 + 2);
  EXPECT_GT(form->MapImg->width(), 702);
  EXPECT_EQ(form->StatusText(0), "Map Size X = 160 Y = 200");
  // After a load, a resize must also rebuild the view bitmap and the image's picture at the new
  // size.
  load("Kvmap01.dat");
  form->resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(form->CurrentState().ViewBitmap.size(), form->MapImg->size());
  EXPECT_EQ(form->MapImg->Picture().size(), form->MapImg->size());
}

TEST_F(MainFormTest, LoadShowsTheMapWithItsCaptionStatusAndCommands) {
  form->MapImg->resize(600, 400);
  load("Kvmap01.dat");
  EXPECT_TRUE(form->CurrentState().MapLoaded);
  // The caption is "KV VARN : ", the full path, then the description in brackets.
  EXPECT_EQ(form->windowTitle(), QString::fromStdString("KV VARN : " + (scen() / "Kvmap01.dat").string() +
                                                        " (Dunmere crossroads)"));
  EXPECT_EQ(form->CurrentState().View.MapWidth, 40);
  EXPECT_EQ(form->CurrentState().View.MapHeight, 30);
  EXPECT_EQ(form->StatusText(0), "Map Size X = 40 Y = 30");
  EXPECT_EQ(form->StatusText(1), " Anchor 000:000");
  EXPECT_TRUE(form->Options1->menuAction()->isEnabled());
  EXPECT_TRUE(form->SaveMapImage1->isEnabled());
  EXPECT_TRUE(form->SaveEntireMapTiledImageSet1->isEnabled());
  EXPECT_TRUE(form->PopupMenuAutoPopup());
  for (QAction* zoom : {form->ZoomLevel41, form->ZoomLevel31, form->ZoomLevel21, form->ZoomLevel11})
    EXPECT_TRUE(zoom->isEnabled());
  // The view is black until tiles are drawn.
  ASSERT_EQ(form->CurrentState().ViewBitmap.size(), QSize(600, 400));
  EXPECT_EQ(form->CurrentState().ViewBitmap.pixelColor(300, 200), QColor(Qt::black));
  EXPECT_EQ(form->CurrentState().View.ViewColumns, 600 / 52 + 2);
  EXPECT_EQ(form->CurrentState().View.ViewRows, 400 / 44 + 2);
  // 600 px gives 600/52 + 2 = 13 columns, so the maximum is 40 - 13 + 1 = 28; 400 px gives 400/44
  // + 2 = 11 rows and a maximum of 20.
  EXPECT_EQ(form->HMapSB->maximum(), 40 - 13 + 1);
  EXPECT_EQ(form->VMapSB->maximum(), 30 - 11 + 1);
  EXPECT_TRUE(form->CurrentState().View.MiniMapDirty);
  // A good load leaves the reader's trace in DebugText.Txt.
  EXPECT_NE(testsupport::readAll(dir / "DebugText.Txt").find("Read File = "), std::string::npos);
  // The chooser must be the only dialog a good load opens.
  EXPECT_EQ(dialogs.log(), std::vector<std::string>({"runDialog|Load KV Varn Map|"}));
}

// Three failures, each leaving the empty window as it was: a cancelled chooser, a file with
// another header and a file deleted after listing.
TEST_F(MainFormTest, RefusedFilesChangeNothing) {
  // The header names another format, so the reader must refuse it with a "Fatal Error" box.
  MapFileBuilder().Header("VRKTS_SAVE_V101").Plain(38, Int32Bytes(20)).WriteTo(scen() / "Kvmap02.dat");
  writeMap(scen() / "Kvmap03.dat", 20, 20);

  load("Kvmap01.dat", QDialog::Rejected);  // Cancel
  expectNothingLoaded();

  loadRefused("Kvmap02.dat");
  expectNothingLoaded();
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::MessageBox);
  EXPECT_EQ(dialogs.asked().back().caption, "Fatal Error");
  EXPECT_EQ(dialogs.asked().back().text, "This is not a KORVN file!");

  pick("Kvmap03.dat");
  fs::remove(scen() / "Kvmap03.dat");  // gone between the listing and the load
  dialogs.answerDialog(QDialog::Accepted).answer(dialogs::Button::Ok);
  form->LoadKORVNv3Map1Click();
  expectNothingLoaded();
  EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::MessageDlg);
  EXPECT_EQ(dialogs.asked().back().type, dialogs::DlgType::Error);
  EXPECT_EQ(dialogs.asked().back().text, "Could not open " + (scen() / "Kvmap03.dat").string());
  // The file could not be opened, so nothing was traced and the trace stays as start-up emptied
  // it.
  EXPECT_EQ(testsupport::readAll(dir / "DebugText.Txt"), "");  // the reader never ran
}

// A refusal after a good load keeps the caption and size of the map already shown.
TEST_F(MainFormTest, ARefusedFileKeepsThePreviousMap) {
  load("Kvmap01.dat");
  const QString caption = form->windowTitle();
  writeAll(scen() / "Kvmap04.dat", "not a map at all");
  loadRefused("Kvmap04.dat");
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->CurrentState().View.MapWidth, 40);
}

// Unlike a refusal, a file that breaks off part way leaves in place what was read: width 50 and
// height 20 come from sections before section 8, whose 480000 bytes stop after 15.
TEST_F(MainFormTest, ADamagedFileShowsWhatWasReadAndSaysWhatFailed) {
  load("Kvmap01.dat");
  // An unknown section is passed over; the hex records then end early.
  MapFileBuilder()
      .Header()
      .Plain(38, Int32Bytes(50))
      .Plain(47, Int32Bytes(7))
      .Plain(39, Int32Bytes(20))
      .Section(8, 480000, 0, std::vector<std::uint8_t>(15, 0))
      .WriteTo(scen() / "Kvmap05.dat");
  loadRefused("Kvmap05.dat");
  EXPECT_TRUE(form->CurrentState().MapLoaded);
  EXPECT_EQ(form->CurrentState().View.MapWidth, 50);
  EXPECT_EQ(form->CurrentState().View.MapHeight, 20);
  EXPECT_EQ(form->StatusText(0), "Map Size X = 50 Y = 20");
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().kind, testsupport::Asked::MessageDlg);
  EXPECT_EQ(dialogs.asked().back().type, dialogs::DlgType::Error);
  EXPECT_EQ(dialogs.asked().back().text,
            "Could not read all of " + (scen() / "Kvmap05.dat").string() +
                ": section 8 should hold 480000 bytes, but the file ends after 15. The map shows the "
                "sections read before that.");

  // A whole file asks nothing.
  const std::size_t asked = dialogs.asked().size();
  load("Kvmap01.dat");
  EXPECT_EQ(dialogs.asked().size(), asked + 1);  // the chooser only
  EXPECT_EQ(form->CurrentState().View.MapWidth, 40);
}

// Three description cases: 220 characters, an upper-case KVMAP08.CMT holding a NUL byte, and no
// .cmt file at all.
TEST_F(MainFormTest, DescriptionsInTheCaption) {
  writeMap(scen() / "Kvmap07.dat", 50, 50);
  writeAll(scen() / "Kvmap07.cmt", std::string(180, 'L') + std::string(40, 'M'));
  writeMap(scen() / "Kvmap08.dat", 50, 50);
  // The length argument keeps the NUL in the string, so "rest" is written to the file but must not
  // reach the description.
  writeAll(scen() / "KVMAP08.CMT", std::string("Short\0rest", 10));
  writeMap(scen() / "Kvmap09.dat", 50, 50);

  const auto captionFor = [&](const std::string& name, const std::string& description) {
    return QString::fromStdString("KV VARN : " + (scen() / name).string() + " (" + description + ")");
  };
  load("Kvmap07.dat");
  // Only the first 200 characters are kept: all 180 L's and 20 of the 40 M's.
  EXPECT_EQ(form->windowTitle(), captionFor("Kvmap07.dat", std::string(180, 'L') + std::string(20, 'M')));
  load("Kvmap08.dat");
  EXPECT_EQ(form->windowTitle(), captionFor("Kvmap08.dat", "Short"));
  EXPECT_EQ(form->CurrentState().MapDescription, "Short");
  load("Kvmap09.dat");
  EXPECT_EQ(form->windowTitle(), captionFor("Kvmap09.dat", "No .cmt file!"));
}

// Sizes are held to the arrays' 160 by 200: 300 and 250 become 160 and 200, -4 and 0 become 0, and
// 1 and 199 pass unchanged.
TEST_F(MainFormTest, MapSizeIsHeldToTheArrays) {
  const struct {
    int width, height, shownWidth, shownHeight;
  } cases[] = {{300, 250, 160, 200}, {160, 200, 160, 200}, {-4, 0, 0, 0}, {1, 199, 1, 199}};
  for (const auto& c : cases) {
    writeMap(scen() / "Kvmap10.dat", c.width, c.height);
    load("Kvmap10.dat");
    EXPECT_EQ(form->CurrentState().View.MapWidth, c.shownWidth) << c.width;
    EXPECT_EQ(form->CurrentState().View.MapHeight, c.shownHeight) << c.height;
  }
}

TEST_F(MainFormTest, TheFirstVisibleRowIsAlwaysEven) {
  form->MapImg->resize(600, 400);
  writeMap(scen() / "Kvmap11.dat", 160, 200);
  load("Kvmap11.dat");
  // At 400 px there are 400/44 + 2 = 11 rows, so the maximum is 200 - 11 + 1 = 190.
  ASSERT_EQ(form->VMapSB->maximum(), 200 - 11 + 1);  // 190
  // An odd value 5 moves the anchor on to the even row 6, and the bar follows to 6.
  form->VMapSB->setValue(5);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 6);
  EXPECT_EQ(form->VMapSB->value(), 6);
  EXPECT_EQ(form->StatusText(1), " Anchor 000:006");
  // A single step adds 2 rows, 6 to 8; the page step then adds 10, 8 to 18.
  form->VMapSB->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 8);
  form->VMapSB->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a page of 10 rows
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 18);

  // 444/44 + 2 = 12 rows, so the maximum becomes 200 - 12 + 1 = 189.
  form->MapImg->resize(600, 444);  // 12 rows: the maximum becomes odd
  form->FormResize();
  ASSERT_EQ(form->VMapSB->maximum(), 189);
  form->VMapSB->setValue(189);  // the bar stays at its maximum, the view starts one row on
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 190);
  EXPECT_EQ(form->VMapSB->value(), 189);
  EXPECT_EQ(form->StatusText(1), " Anchor 000:190");  // rows 190 to 199 all in view
  // Stepping back by 2 from row 190 gives 188, and bar and anchor agree again.
  form->VMapSB->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 188);
  EXPECT_EQ(form->VMapSB->value(), 188);

  // Columns keep any value: 7 stays 7, with the row at 188.
  form->HMapSB->setValue(7);
  EXPECT_EQ(form->CurrentState().View.AnchorColumn, 7);
  EXPECT_EQ(form->StatusText(1), " Anchor 007:188");

  load("Kvmap11.dat");  // a load returns to the top-left corner
  EXPECT_EQ(form->CurrentState().View.AnchorColumn, 0);
  EXPECT_EQ(form->CurrentState().View.AnchorRow, 0);
  EXPECT_EQ(form->VMapSB->value(), 0);
}

// Show Hexes and Show Map Text each have a popup twin; either route toggles the same option and
// both check marks follow it, while ToggleHexes1 itself carries no mark.
TEST_F(MainFormTest, ChecksOfTheOptionsAndThePopupMenu) {
  load("Kvmap01.dat");
  form->ShowHexes1Click();
  EXPECT_TRUE(form->ShowHexes1->isChecked());
  form->ToggleHexes1->trigger();
  EXPECT_FALSE(form->ShowHexes1->isChecked());
  EXPECT_FALSE(form->ToggleHexes1->isCheckable());

  form->ShowMapText1Click();
  EXPECT_FALSE(form->ShowMapText1->isChecked());
  EXPECT_FALSE(form->MapText1->isChecked());
  form->MapText1->trigger();
  EXPECT_TRUE(form->ShowMapText1->isChecked());
  EXPECT_TRUE(form->MapText1->isChecked());
  form->ShowMapText1->trigger();  // the menu item itself
  EXPECT_FALSE(form->MapText1->isChecked());

  // No Damage toggles through its own handler and through its menu item alike.
  form->NoDamage1Click();
  EXPECT_TRUE(form->NoDamage1->isChecked());
  form->NoDamage1->trigger();
  EXPECT_FALSE(form->NoDamage1->isChecked());

  // The checks survive the next load.
  form->ShowHexes1Click();
  load("Kvmap01.dat");
  EXPECT_TRUE(form->ShowHexes1->isChecked());
  EXPECT_FALSE(form->ShowMapText1->isChecked());
}

// At zoom 2 a hex is 35 by 27 px, so 700/35 + 2 = 22 columns and 440/27 + 2 = 18 rows, and icons
// scale by 35/52.
TEST_F(MainFormTest, ZoomLevelsSetTheirGeometryAndIconScale) {
  form->MapImg->resize(700, 440);
  load("Kvmap01.dat");
  form->ZoomLevel21Click();
  EXPECT_TRUE(form->ZoomLevel21->isChecked());
  EXPECT_FALSE(form->ZoomLevel41->isChecked());
  EXPECT_FALSE(form->ZoomLevel31->isChecked());
  EXPECT_FALSE(form->ZoomLevel11->isChecked());
  EXPECT_EQ(form->CurrentState().View.ZoomLevel, 2);
  EXPECT_EQ(form->CurrentState().View.HexWidth, 35);
  EXPECT_EQ(form->CurrentState().View.RowHeight, 27);
  // The scale is compared exactly with the quotient cast to float, so the form must produce that
  // same float.
  EXPECT_EQ(form->CurrentState().IconScale, static_cast<float>(35.0L / 52.0L));
  EXPECT_EQ(form->CurrentState().View.ViewColumns, 700 / 35 + 2);
  EXPECT_EQ(form->CurrentState().View.ViewRows, 440 / 27 + 2);

  form->ZoomLevel31->trigger();  // through the menu
  EXPECT_EQ(form->CurrentState().View.ZoomLevel, 3);
  EXPECT_EQ(form->CurrentState().IconScale, static_cast<float>(47.0L / 52.0L));
  form->ZoomLevel41Click();
  EXPECT_EQ(form->CurrentState().IconScale, 1.0f);
  form->ZoomLevel41->trigger();  // choosing the checked level again keeps it checked
  EXPECT_TRUE(form->ZoomLevel41->isChecked());
}

// The first answer picks red; the second cancels the colour dialog and must leave red in place.
// asked()[1] is the first colour question, after the chooser's.
TEST_F(MainFormTest, GridColourAndTextFontComeFromTheirDialogs) {
  load("Kvmap01.dat");
  dialogs.answerColour(0xFF0000u).answerColour(std::nullopt);
  form->SetHexColour1Click();
  EXPECT_EQ(form->Options().HexColour, QColor(255, 0, 0));
  form->SetHexColour1Click();
  EXPECT_EQ(form->Options().HexColour, QColor(255, 0, 0));
  EXPECT_EQ(dialogs.asked()[1].kind, testsupport::Asked::ChooseColour);
}

TEST_F(MainFormTest, TheTextFontDialogOpensOnTheFontInUseAndChoosesItsColour) {
  load("Kvmap01.dat");
  // The menu bar is driven for real, which needs a shown, active window; clear() drops the
  // chooser's question so asked() holds only the font dialogs.
  ASSERT_TRUE(testsupport::showActive(form.get()));
  dialogs.clear();
  const QFont inUse = form->Options().MapTextFont;
  auto chooseFont = [this] {
    testsupport::chooseFromMenuBar(form->menuBar(), form->Options1, form->SetMapTextFont1);
  };

  // Answering with the font as opened checks the round trip: the dialog must receive family, 16
  // px, bold and yellow, and OK must leave font and colour exactly as they were.
  dialogs.answerFontAsOpened();
  chooseFont();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  const testsupport::Question& q = dialogs.asked()[0];
  EXPECT_EQ(q.kind, testsupport::Asked::ChooseFontWithColour);
  EXPECT_EQ(q.font.family, inUse.family().toStdString());
  EXPECT_EQ(q.font.pixelSize, 16);
  EXPECT_TRUE(q.font.bold);
  EXPECT_EQ(q.font.colour, 0xFFFF00u);
  // OK without a change leaves the texts exactly as they were.
  EXPECT_EQ(form->Options().MapTextFont, inUse);
  EXPECT_EQ(form->Options().MapTextFont.pixelSize(), 16);
  EXPECT_EQ(form->Options().MapTextColour, QColor(Qt::yellow));

  // A font given in points, not bold, replaces the pixel size and bold, and the colour comes from
  // the same answer.
  dialogs::FontChoice font;
  font.family = "DejaVu Serif";
  font.pointSize = 9;
  font.colour = 0x00FF00;
  dialogs.answerFont(font).answerFont(std::nullopt);
  chooseFont();
  EXPECT_EQ(form->Options().MapTextFont.family(), "DejaVu Serif");
  EXPECT_EQ(form->Options().MapTextFont.pointSize(), 9);
  EXPECT_FALSE(form->Options().MapTextFont.bold());
  EXPECT_EQ(form->Options().MapTextColour, QColor(0, 255, 0));
  chooseFont();  // cancelled: nothing changes
  EXPECT_EQ(form->Options().MapTextFont.pointSize(), 9);
  EXPECT_EQ(form->Options().MapTextColour, QColor(0, 255, 0));
  // Three font dialogs in all: unchanged, changed and cancelled.
  EXPECT_EQ(dialogs.asked().size(), 3u);
}

// Both save commands run through the menu bar with cancelled file dialogs; each must list the JPEG
// filter once, then All Files, whose pattern must also match a name without an extension such as
// README.
TEST_F(MainFormTest, TheJpegSaveDialogsShowEachFilterOnceAndAllFilesMatchesEveryName) {
  load("Kvmap01.dat");
  ASSERT_TRUE(testsupport::showActive(form.get()));
  dialogs.clear();
  dialogs.answerFile(std::nullopt).answerFile(std::nullopt);
  testsupport::chooseFromMenuBar(form->menuBar(), form->File1, form->SaveMapImage1);
  testsupport::chooseFromMenuBar(form->menuBar(), form->File1, form->SaveEntireMapTiledImageSet1);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  for (const testsupport::Question& q : dialogs.asked()) {
    EXPECT_EQ(q.kind, testsupport::Asked::SaveFile);
    EXPECT_EQ(dialogs::qtFilterString(q.file.filters), "JPEG file (*.jpg);;All Files (*)");
    EXPECT_TRUE(QDir::match(QString::fromStdString(q.file.filters[1].patterns[0]), "README"));
  }
}

// About runs as a dialog answered by the script, the minimap opens as a separate window, and Exit
// must hide the shown form.
TEST_F(MainFormTest, AboutMiniMapAndExit) {
  dialogs.answerDialog(QDialog::Accepted);
  form->About1Click();
  EXPECT_EQ(dialogs.log().back(), "runDialog|About KV Varn Map Viewer Ver 1.02|");
  form->StratMap1Click();
  EXPECT_TRUE(strat.isVisible());
  EXPECT_EQ(strat.windowTitle(), "MiniMap");
  strat.close();
  form->show();
  form->Exit1Click();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
