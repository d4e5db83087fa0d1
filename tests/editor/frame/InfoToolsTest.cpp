// The Info page, the whole-file tools of the File menu (renationalise, fix years, initialise
// icons) and the about box, in the running main window.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>

#include "About.h"
#include "EditorWindows.h"
#include "FormationsPage.h"
#include "FrameFixture.h"
#include "Globals.h"
#include "InfoPage.h"
#include "LoadSavePage.h"
#include "ModalDialog.h"
#include "ObFiles.h"
#include "PickLists.h"
#include "QtDialogs.h"
#include "SampleData.h"
#include "ToolBytes.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WindowEvents.h"
#include "renationalise.h"

namespace frametest {
namespace {
using namespace tavrix;
using ::testing::ElementsAre;

// Adds the tool dialogs to the frame fixture; RenatDlg and myAboutBox are shared pointers that the
// tests reach without going through the fixture.
class InfoTools : public Frame {
 protected:
  void TearDown() override {
    Frame::TearDown();
    // Frame::TearDown destroyed the window, and with it the dialogs parented to it, so the
    // pointers are cleared here rather than left dangling into the next test.
    RenatDlg = nullptr;
    myAboutBox = nullptr;
  }

  /// Creates the dialogs the program creates beside its main window.
  void addToolDialogs() {
    // Needs a window already built, because both dialogs take it as their parent.
    RenatDlg = new TRenatDlg(form.get());
    myAboutBox = new TmyAboutBox(form.get());
  }
  // The file is opened before the dialogs exist, the same order the program follows when it
  // starts.
  void startTools(int nation, const OrderOfBattleData& oob) {
    startWithFile(nation, oob);
    addToolDialogs();
  }

  /// Clicks a menu entry of the window's menu bar with the mouse. Unlike
  /// testsupport::chooseFromMenuBar it does not wait for the menu to show, so a dialog the entry
  /// opens is the first thing a pending withModalDialog step sees.
  void clickMenu(int menu, QAction* entry) {
    QMenuBar* bar = form->menuBar();
    // The menu index selects the title: index 0 holds YearFixMenu and index 1 holds About1.
    QAction* title = bar->actions().at(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* popup = title->menu();
    // An ASSERT here returns from this helper only, so the calling test goes on and reports its
    // own failures.
    ASSERT_TRUE(popup->isVisible());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
  }

  QLineEdit* unitEdit(const char* name) const { return form->unitsPage->findChild<QLineEdit*>(name); }
};

/// An order of battle of nation 5 with twelve named units and three formations of its own
/// among slots of other nations.
OrderOfBattleData nationFiveRecords() {
  // Every unit and formation slot first belongs to nation 2, so only the records set below belong
  // to nation 5.
  OrderOfBattleData oob;
  for (int u = 1; u <= kUnitSlots; ++u) oob.Units[u].Nation = 2;
  for (int f = 1; f <= kFormationSlots; ++f) oob.Formations[f].Nation = 2;
  for (int u = 1; u <= 12; ++u) {
    oob.Units[u].Name = "Unit " + std::to_string(u);
    oob.Units[u].Nation = 5;
  }
  // With units 1 to 12 this gives 12 units and 3 formations of nation 5, the counts the
  // renumbering tests expect.
  for (int f : {1, 20, 999}) oob.Formations[f].Nation = 5;
  return oob;
}

// ---- Info page ----

TEST_F(InfoTools, TheInfoPageEditsTheCommentUpTo80CharactersAndCommitKeepsIt) {
  OrderOfBattleData oob;
  oob.Comment = "Sample nation, v1";
  startTools(7, oob);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->Viewer->setCurrentIndex(InfoTab);
  QLineEdit* comment = form->infoPage->TavCommentEdit;
  EXPECT_EQ(comment->text(), "Sample nation, v1");
  // Entering the Info page puts the focus on the comment edit.
  EXPECT_EQ(form->focusWidget(), comment);

  // Ninety characters are typed, so the 80-character limit keeps 45 'a's followed by 35 'b's.
  const QString ninety = QString(45, 'a') + QString(45, 'b');
  testsupport::typeInto(comment, ninety);
  EXPECT_EQ(comment->text(), ninety.left(80));  // typing stops at 80
  EXPECT_EQ(OrderOfBattle.Comment, "Sample nation, v1");  // only the edit changed

  // The status is cleared first, so "Wrong Page" can only come from the F9 below.
  form->SetStatus({});
  QTest::keyClick(comment, Qt::Key_F9);
  EXPECT_EQ(form->statusText(), "Wrong Page");
  EXPECT_EQ(comment->text(), ninety.left(80));  // Restore shows nothing again on this page

  QTest::keyClick(comment, Qt::Key_F12);
  EXPECT_EQ(OrderOfBattle.Comment, std::string(45, 'a') + std::string(35, 'b'));
  form->SaveCurrentFileItem->trigger();
  // Nation 7 is saved to kvob007.obf, and reading it back shows that the committed comment reached
  // the file.
  EXPECT_EQ(decodedFile(dataDir / "kvob007.obf").Comment, std::string(45, 'a') + std::string(35, 'b'));

  // Typing without F12 stays in the edit only; leaving the page and entering it again discards the
  // typing.
  testsupport::typeInto(comment, "not committed");
  form->Viewer->setCurrentIndex(UnitsTab);
  form->Viewer->setCurrentIndex(InfoTab);  // entering shows the comment of memory again
  EXPECT_EQ(comment->text(), QString(45, 'a') + QString(35, 'b'));
}

// ---- Renationalise ----

TEST_F(InfoTools, RenationaliseAndFixYearsNeedALoadedFile) {
  start();
  addToolDialogs();
  // The scripted acknowledgements let both messages return without a user.
  dialogs.acknowledgeMessages();
  form->Renationalise1->trigger();
  form->YearFixMenu->trigger();
  // The two tools word their missing-file messages differently and use different kinds of box.
  EXPECT_THAT(dialogs.log(), ElementsAre("showMessage||Please load a file first!!",
                                         "messageBox|NO FILE|Load a Tav to overwrite first!"));
  EXPECT_EQ(form->statusText(), "");
  EXPECT_FALSE(RenatDlg->isVisible());
}

TEST_F(InfoTools, RenumberingInTheDialogChangesTheNationAndReportsToTheStatusBar) {
  startTools(5, nationFiveRecords());
  EXPECT_EQ(unitEdit("UnitNationEdit")->text(), "5");
  // The page shows 7 afterwards, so the dialog reloads the Units page from memory and drops the
  // uncommitted 33.
  unitEdit("UnitNationEdit")->setText("33");  // typed, not committed: shown again after the dialog
  form->Viewer->setCurrentIndex(InfoTab);

  // The trigger opens the dialog modally, and the second lambda runs while it is open.
  testsupport::withModalDialog(RenatDlg, [this] { form->Renationalise1->trigger(); }, [] {
    EXPECT_EQ(RenatDlg->windowTitle(), "Renationalise Dialogue");
    // The nation number is shown with two digits, followed by its name from the settings file.
    EXPECT_EQ(RenatDlg->Label1->text(), "Current Tib : 05 - Nation 5");
    EXPECT_EQ(RenatDlg->RenatFromEdit->text(), "5");
    EXPECT_EQ(RenatDlg->RenatToEdit->text(), "5");
    EXPECT_EQ(RenatDlg->Label4->text(), "Nation 5");
    EXPECT_EQ(RenatDlg->Label5->text(), "Nation 5");
    EXPECT_EQ(RenatDlg->focusWidget(), RenatDlg->RenatFromEdit);
    EXPECT_EQ(RenatDlg->RenatFromEdit->selectedText(), "5");

    testsupport::typeInto(RenatDlg->RenatToEdit, "7");
    QTest::keyClick(RenatDlg->RenatToEdit, Qt::Key_Return);  // Enter renumbers
    EXPECT_TRUE(RenatDlg->isVisible());
    EXPECT_EQ(RenatDlg->Label6->text(), "Processed : 12 Units, 3 Formations");
    // After 5 became 7 no record of nation 5 is left, so a second run counts zero.
    QTest::mouseClick(RenatDlg->BitBtn1, Qt::LeftButton);  // again: nothing of nation 5 is left
    EXPECT_EQ(RenatDlg->Label6->text(), "Processed : 0 Units, 0 Formations");
    QTest::keyClick(RenatDlg, Qt::Key_Escape);
  });

  // The status bar takes the last progress text, not the first.
  EXPECT_EQ(form->statusText(), "Processed : 0 Units, 0 Formations");
  for (int u = 1; u <= kUnitSlots; ++u) ASSERT_EQ(OrderOfBattle.Units[u].Nation, u <= 12 ? 7 : 2) << u;
  for (int f = 1; f <= kFormationSlots; ++f)
    ASSERT_EQ(OrderOfBattle.Formations[f].Nation, f == 1 || f == 20 || f == 999 ? 7 : 2) << f;
  EXPECT_EQ(unitEdit("UnitNationEdit")->text(), "7");  // the Units page shows unit 1 again
  // The tool leaves the current page unchanged.
  EXPECT_EQ(CurrentPage, PageInfo);

  // The progress line keeps its text to the next opening; Close closes.
  testsupport::withModalDialog(RenatDlg, [this] { form->Renationalise1->trigger(); }, [] {
    EXPECT_EQ(RenatDlg->Label6->text(), "Processed : 0 Units, 0 Formations");
    QTest::mouseClick(RenatDlg->BitBtn2, Qt::LeftButton);
  });
  // Close accepts the dialog; Escape was used above.
  EXPECT_EQ(RenatDlg->result(), QDialog::Accepted);
}

// After renumbering, the Formations page edit shows 7, so a commit writes 7 back and not the stale
// 5.
TEST_F(InfoTools, ACommitOnTheFormationsPageAfterRenumberingKeepsTheNewNation) {
  startTools(5, nationFiveRecords());
  form->Viewer->setCurrentIndex(FormationsTab);
  auto* nation = form->formationsPage->findChild<QLineEdit*>("FormNationEdit");
  EXPECT_EQ(nation->text(), "5");
  testsupport::withModalDialog(RenatDlg, [this] { form->Renationalise1->trigger(); }, [] {
    testsupport::typeInto(RenatDlg->RenatToEdit, "7");
    QTest::keyClick(RenatDlg->RenatToEdit, Qt::Key_Return);
    QTest::keyClick(RenatDlg, Qt::Key_Escape);
  });
  EXPECT_EQ(nation->text(), "7");
  QTest::keyClick(nation, Qt::Key_F12);
  EXPECT_EQ(OrderOfBattle.Formations[1].Nation, 7);
}

TEST_F(InfoTools, ANationTextThatIsNoNumberShowsTheErrorAndChangesNothing) {
  startTools(5, nationFiveRecords());
  // init and show open the dialog without a modal loop, so the test drives it directly.
  RenatDlg->init(5);
  RenatDlg->show();
  form->SetStatus(QStringLiteral("before"));
  testsupport::typeInto(RenatDlg->RenatFromEdit, "-");
  testsupport::typeInto(RenatDlg->RenatToEdit, "7");
  dialogs.acknowledgeMessages();
  QTest::mouseClick(RenatDlg->BitBtn1, Qt::LeftButton);
  // A From text that is no integer raises the error box before any record is touched.
  EXPECT_THAT(dialogs.log(), ElementsAre("errorBox||'-' is not a valid integer value"));
  // On this error the progress line takes a shorter form, without the unit and formation counts.
  EXPECT_EQ(RenatDlg->Label6->text(), "Processed : 0");
  for (int u = 1; u <= 12; ++u) EXPECT_EQ(OrderOfBattle.Units[u].Nation, 5);
  EXPECT_EQ(OrderOfBattle.Formations[1].Nation, 5);
  EXPECT_EQ(form->statusText(), "before");

  // The edit holds at most two characters.
  testsupport::typeInto(RenatDlg->RenatFromEdit, "150");  // two characters at most
  EXPECT_EQ(RenatDlg->RenatFromEdit->text(), "15");
  RenatDlg->close();
}

TEST_F(InfoTools, TheNationPicksFillTheirEditAndNameUnlessCancelled) {
  startTools(5, nationFiveRecords());
  RenatDlg->init(5);
  // The three picks below use these answers in order: the first fills the From edit, the cancelled
  // second leaves the To edit at 5, and the third sets it to 12.
  dialogs.answerDialog(44).answerDialog(kPickCancelled).answerDialog(12);
  QTest::mouseClick(RenatDlg->UnitWpn1PickBtn, Qt::LeftButton);
  EXPECT_EQ(RenatDlg->RenatFromEdit->text(), "70");
  EXPECT_EQ(RenatDlg->Label4->text(), "Unknown");
  QTest::mouseClick(RenatDlg->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(RenatDlg->RenatToEdit->text(), "5");
  EXPECT_EQ(RenatDlg->Label5->text(), "Nation 5");
  QTest::mouseClick(RenatDlg->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(RenatDlg->RenatToEdit->text(), "12");
  EXPECT_EQ(RenatDlg->Label5->text(), "Nation 12");
  // Each pick button opens the same nationality pick list.
  const std::string nationPick = "runDialog|Pick List : Nationality|";
  EXPECT_THAT(dialogs.log(), ElementsAre(nationPick, nationPick, nationPick));
}

// ---- Fix years ----

TEST_F(InfoTools, FixYearsFromTheWeaponsPageShowsWeaponOneAndReportsTheCounts) {
  OrderOfBattleData oob =
      testsupport::orderOfBattle({{1, "Late"}, {2, "Edge"}}, {{1, "MG 42"}, {17, "Pak 40"}});
  startTools(3, oob);
  // Set in memory: a save would hold a last year to 99.
  OrderOfBattle.Units[1].FirstYearAvail = 93;
  OrderOfBattle.Units[1].LastYearAvail = 105;
  OrderOfBattle.Units[2].FirstYearAvail = 50;
  OrderOfBattle.Units[2].LastYearAvail = 49;
  OrderOfBattle.Formations[4].AvailFromYear = 51;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->Viewer->setCurrentIndex(WeaponsTab);
  // Row 16 is weapon 17, Pak 40; rows are one below the record number.
  form->wpnlistbox->setCurrentRow(16);
  auto* weaponName = form->weaponsPage->findChild<QLineEdit*>("WeaponNameEdit");
  EXPECT_EQ(weaponName->text(), "Pak 40");

  testsupport::chooseFromMenuBar(form->menuBar(), form->menuBar()->actions().at(0)->menu(),
                                 form->YearFixMenu);
  // Fifty is deducted: unit 1 goes from 93 and 105 to 43 and 55, unit 2's first year goes from 50
  // to 0 while its last year stays 49, and formation 4 goes from 51 to 1, giving 2 units and 1
  // formation.
  EXPECT_EQ(form->statusText(), "** Processed : 2 Units, 1 Formations to deduct 50 from dates");
  // On the Weapons page the fix shows weapon 1 again while the list keeps row 16.
  EXPECT_EQ(CurrentWeapon, 1);
  EXPECT_EQ(weaponName->text(), "MG 42");
  EXPECT_EQ(form->wpnlistbox->currentRow(), 16);  // the list keeps its line
  EXPECT_EQ(OrderOfBattle.Units[1].FirstYearAvail, 43);
  EXPECT_EQ(OrderOfBattle.Units[1].LastYearAvail, 55);
  EXPECT_EQ(OrderOfBattle.Units[2].FirstYearAvail, 0);
  EXPECT_EQ(OrderOfBattle.Units[2].LastYearAvail, 49);
  EXPECT_EQ(OrderOfBattle.Formations[4].AvailFromYear, 1);
  // The fix asks no question.
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(InfoTools, FixYearsOnTheInfoPageKeepsTheCurrentRecords) {
  startTools(3, testsupport::orderOfBattle({{1, "One"}}));
  // CurrentUnit is set only in memory, to check that the fix does not move it.
  CurrentUnit = 9;
  form->Viewer->setCurrentIndex(InfoTab);
  form->YearFixMenu->trigger();
  EXPECT_EQ(CurrentUnit, 9);
  EXPECT_EQ(form->statusText(), "** Processed : 0 Units, 0 Formations to deduct 50 from dates");
}

// ---- Initialise icons ----

TEST_F(InfoTools, InitialiseIconsAskedNoChangesNothingAndYesSetsEveryUnitSlot) {
  OrderOfBattleData oob = testsupport::orderOfBattle({{1, "Panzer"}});
  for (int u = 1; u <= kUnitSlots; ++u) {
    // Every slot has summer 120, winter 5 and desert 6, so any slot the initialisation misses
    // keeps a visible difference.
    oob.Units[u].IconId = 120;
    oob.Units[u].WinterIconId = 5;
    oob.Units[u].DesertIconId = 6;
  }
  startTools(3, oob);
  EXPECT_EQ(unitEdit("UnitWinterIconEdit")->text(), "5");
  const QString loaded = form->statusText();

  // No keeps every icon as it was.
  dialogs.answer(dialogs::Button::No);
  form->InitialiseIcons1->trigger();
  EXPECT_THAT(dialogs.log(),
              ElementsAre("messageBox|Icon Initialise|Do you really want to set all Icons to Summer?"));
  EXPECT_EQ(dialogs.asked()[0].buttons, dialogs::Buttons::YesNo);
  EXPECT_EQ(OrderOfBattle.Units[1].WinterIconId, 5);

  dialogs.answer(dialogs::Button::Yes);
  // Yes copies each slot's summer icon, 120, into both its winter and its desert icon.
  form->InitialiseIcons1->trigger();
  for (int u = 1; u <= kUnitSlots; ++u) {
    ASSERT_EQ(OrderOfBattle.Units[u].WinterIconId, 120) << u;
    ASSERT_EQ(OrderOfBattle.Units[u].DesertIconId, 120) << u;
  }
  // The page shows the new icons, so a Commit right after keeps them.
  EXPECT_EQ(unitEdit("UnitWinterIconEdit")->text(), "120");
  EXPECT_EQ(unitEdit("UnitDesertIconEdit")->text(), "120");
  // F12 commits what the page shows, and the page already shows 120, so the new icons survive the
  // commit.
  QTest::keyClick(unitEdit("UnitnameEdit"), Qt::Key_F12);
  EXPECT_EQ(OrderOfBattle.Units[1].WinterIconId, 120);
  EXPECT_EQ(OrderOfBattle.Units[1].DesertIconId, 120);
  // The status still holds its text from the load.
  EXPECT_EQ(form->statusText(), loaded);  // no status text of its own
}

// ---- About box ----

TEST_F(InfoTools, TheAboutBoxOpensFromTheHelpMenuAndClosesWithEnterOrEsc) {
  start();
  addToolDialogs();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The box opens and closes once for each key; clickMenu opens it without waiting for the popup,
  // so the modal step sees the box.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    testsupport::withModalDialog(myAboutBox, [this] { clickMenu(1, form->About1); }, [key] {
      EXPECT_EQ(myAboutBox->windowTitle(), "About Tavrix For KORVN");
      EXPECT_EQ(myAboutBox->focusWidget(), myAboutBox->OKButton);
      // The focused OK button closes the box on Return and on Escape alike.
      QTest::keyClick(myAboutBox->focusWidget(), key);
    });
  }
  EXPECT_TRUE(dialogs.asked().empty());

  // The about box names this project and no one else.
  QStringList texts;
  // All label texts are joined, so each phrase may stand in any label.
  for (const QLabel* label : myAboutBox->findChildren<QLabel*>()) texts << label->text();
  EXPECT_THAT(texts.join('\n').toStdString(), ::testing::HasSubstr("Korvane data tools"));
  EXPECT_THAT(texts.join('\n').toStdString(), ::testing::HasSubstr("Tavrix"));
  EXPECT_FALSE(myAboutBox->ProgramIcon->pixmap().isNull());
}

TEST_F(InfoTools, TheAboutBoxLinksOpenTheHelpPageAndItsToolsSection) {
  start();
  addToolDialogs();
  std::vector<QUrl> opened;
  // The hook records each URL instead of opening it, and returning false checks that a failed open
  // changes nothing.
  myAboutBox->openDocument = [&](const QUrl& url) {
    opened.push_back(url);
    return false;  // a link that cannot be opened changes nothing
  };
  myAboutBox->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(myAboutBox));
  // Clicks 4 pixels in from the left at mid-height, over the start of each link's text.
  QTest::mouseClick(myAboutBox->Label4, Qt::LeftButton, {}, QPoint(4, myAboutBox->Label4->height() / 2));
  QTest::mouseClick(myAboutBox->Label5, Qt::LeftButton, {}, QPoint(4, myAboutBox->Label5->height() / 2));
  // The help page is expected in the editor directory; the second link adds the fragment "tools".
  const QUrl help = QUrl::fromLocalFile(QString::fromStdString((editorDir / "TXKORVNHelp.htm").string()));
  QUrl tools = help;
  tools.setFragment(QStringLiteral("tools"));
  EXPECT_THAT(opened, ElementsAre(help, tools));

  // The links are reached with Tab and followed with Enter, which does not close the box.
  opened.clear();
  myAboutBox->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(myAboutBox));
  myAboutBox->OKButton->setFocus();
  // From OK, one Tab reaches the first link.
  QTest::keyClick(myAboutBox->OKButton, Qt::Key_Tab);
  ASSERT_EQ(myAboutBox->focusWidget(), myAboutBox->Label4);
  QTest::keyClick(myAboutBox->Label4, Qt::Key_Return);
  EXPECT_THAT(opened, ElementsAre(help));
  EXPECT_TRUE(myAboutBox->isVisible());
  EXPECT_TRUE(dialogs.asked().empty());
}

// ---- End to end ----

TEST_F(InfoTools, TheToolsChangeExactlyTheirBytesOfASavedSampleFile) {
  // Starts from the sample files, so the save is compared byte for byte against a real file.
  sample::writeOrderOfBattleFiles(dataDir.path());
  const auto path = dataDir / "kvob007.obf";
  std::vector<std::uint8_t> original = testsupport::readBytes(path);
  setYears(original, 3, 93, 105, 2, 60);  // years for the fix to act on
  testsupport::writeBytes(path, original);

  useDataDirectory();
  start();
  addToolDialogs();
  // Row 7 opens kvob007.obf.
  form->loadPage->TibListBox->setCurrentRow(7);
  form->loadPage->OpenBtnClick();
  ASSERT_EQ(FileLoaded, 1);

  // Renumbers 7 to 12, fixes the years, answers Yes to the icon question and saves, in that order.
  testsupport::withModalDialog(RenatDlg, [this] { form->Renationalise1->trigger(); }, [] {
    testsupport::typeInto(RenatDlg->RenatToEdit, "12");
    QTest::keyClick(RenatDlg->RenatToEdit, Qt::Key_Return);
    QTest::keyClick(RenatDlg, Qt::Key_Escape);
  });
  form->YearFixMenu->trigger();
  dialogs.answer(dialogs::Button::Yes);
  form->InitialiseIcons1->trigger();
  form->SaveCurrentFileItem->trigger();

  int renumberedUnits = 0;
  // afterTools applies the same three tools to the original bytes and reports how many units it
  // renumbered; at least one is required so the renumbering is exercised.
  const std::vector<std::uint8_t> expected = afterTools(original, 7, 12, renumberedUnits);
  ASSERT_GT(renumberedUnits, 0);
  // The expected bytes must differ from the original, so a save that wrote nothing new fails.
  EXPECT_NE(expected, original);

  const std::vector<std::uint8_t> saved = testsupport::readBytes(path);
  ASSERT_EQ(saved.size(), expected.size());
  // Every differing byte is counted, but only the first five are reported one by one.
  std::size_t differences = 0;
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != expected[i] && ++differences <= 5)
      ADD_FAILURE() << "byte " << i << ": saved " << int(saved[i]) << ", expected " << int(expected[i]);
  EXPECT_EQ(differences, 0u);
  // The saved name shows the two-digit form kvob07 beside the data directory.
  EXPECT_EQ(form->statusText(), "Saved " + dataDirText() + "/kvob07");
}

}  // namespace
}  // namespace frametest
