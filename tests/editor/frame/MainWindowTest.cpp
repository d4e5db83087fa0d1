// The main window with a file loaded: pages, record lists, navigation, Commit/Restore/Erase,
// the function keys and Find.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "FrameFixture.h"
#include "Globals.h"
#include "InfoPage.h"
#include "LoadSavePage.h"
#include "UnitsPage.h"

namespace frametest {
namespace {
using namespace tavrix;
using ::testing::ElementsAre;

// Each test starts with file 7 loaded: units 5, 12 and 995, and weapons 7 and 249, with every
// other record empty.
class MainWindow : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    startWithFile(7, testsupport::orderOfBattle({{5, "Tiger I"}, {12, "King Tiger"}, {995, "Last Ones"}},
                                                {{7, "MG 42"}, {249, "Flak 88"}}));
  }
  void press(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }
  // Record n stands on list row n - 1.
  QString unitLine(int n) const { return form->UnitListBox->item(n - 1)->text(); }
};

TEST_F(MainWindow, EnteringAPageSetsCurrentPageAndTheToolbar) {
  EXPECT_EQ(CurrentPage, tavrix::PageUnits);
  EXPECT_TRUE(form->CommitButton->isEnabled());
  EXPECT_TRUE(form->EditFind->isEnabled());
  EXPECT_FALSE(form->PrintButton->isEnabled());

  form->Viewer->setCurrentIndex(WeaponsTab);
  EXPECT_EQ(CurrentPage, tavrix::PageWeapons);
  ASSERT_EQ(form->wpnlistbox->count(), 249);
  EXPECT_EQ(form->wpnlistbox->item(6)->text(), "007  MG 42");
  // An empty record still gets its number and two blanks.
  EXPECT_EQ(form->wpnlistbox->item(7)->text(), "008  ");
  EXPECT_EQ(form->wpnlistbox->currentRow(), 0);

  form->Viewer->setCurrentIndex(FormationsTab);
  EXPECT_EQ(CurrentPage, tavrix::PageFormations);
  EXPECT_EQ(form->FormationListBox->count(), 999);

  form->Viewer->setCurrentIndex(InfoTab);
  EXPECT_EQ(CurrentPage, tavrix::PageInfo);
  // The Info page leaves the toolbar alone, so the buttons keep the state the page before it set,
  // enabled here and disabled after the Load page.
  EXPECT_TRUE(form->CommitButton->isEnabled());  // the Info page keeps the toolbar as it was

  form->Viewer->setCurrentIndex(LoadTab);
  EXPECT_EQ(CurrentPage, tavrix::PageLoadSave);
  EXPECT_FALSE(form->CommitButton->isEnabled());
  form->Viewer->setCurrentIndex(InfoTab);
  EXPECT_FALSE(form->CommitButton->isEnabled());
}

// A left click steps one record and a right click ten, both held between 1 and the highest record;
// a middle click moves nothing.
TEST_F(MainWindow, NavigationStepsOneByClickAndTenByRightButtonWithinTheRecords) {
  const struct {
    Tab tab;
    std::uint16_t* current;
    std::uint16_t from;
    bool forward;
    Qt::MouseButton button;
    std::uint16_t expected;
  } cases[] = {
      {UnitsTab, &CurrentUnit, 995, true, Qt::RightButton, 999},
      {UnitsTab, &CurrentUnit, 985, true, Qt::RightButton, 995},
      {WeaponsTab, &CurrentWeapon, 249, true, Qt::LeftButton, 249},
      {WeaponsTab, &CurrentWeapon, 248, true, Qt::LeftButton, 249},
      {UnitsTab, &CurrentUnit, 10, false, Qt::RightButton, 10},
      {UnitsTab, &CurrentUnit, 11, false, Qt::RightButton, 1},
      {FormationsTab, &CurrentFormation, 1, false, Qt::LeftButton, 1},
      {FormationsTab, &CurrentFormation, 2, false, Qt::LeftButton, 1},
      {UnitsTab, &CurrentUnit, 500, true, Qt::MiddleButton, 500},
  };
  for (const auto& c : cases) {
    form->Viewer->setCurrentIndex(c.tab);
    *c.current = c.from;
    QToolButton* button = c.forward ? form->Fwd1Btn : form->Back1Btn;
    QTest::mouseClick(button, c.button);
    EXPECT_EQ(*c.current, c.expected) << "tab " << c.tab << " from " << c.from;
  }
  // After a step the list row and the page follow the new record: 990 plus ten stops at 999 on row
  // 998, whose record is empty.
  form->Viewer->setCurrentIndex(UnitsTab);
  CurrentUnit = 990;
  QTest::mouseClick(form->Fwd1Btn, Qt::RightButton);
  EXPECT_EQ(form->UnitListBox->currentRow(), 998);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "");
  QTest::mouseClick(form->Back1Btn, Qt::LeftButton);
  EXPECT_EQ(form->UnitListBox->currentRow(), 997);
  // CurrentUnit is set directly, and the step back starts from it, reaching 995, "Last Ones".
  CurrentUnit = 996;
  QTest::mouseClick(form->Back1Btn, Qt::LeftButton);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Last Ones");
}

// Row 11 is record 12.
TEST_F(MainWindow, ChoosingAListLineShowsItsRecord) {
  form->UnitListBox->setCurrentRow(11);
  EXPECT_EQ(CurrentUnit, 12);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "King Tiger");

  // A click on the line already chosen shows its record again, over what was typed.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  nameEdit(RecordKind::Unit)->setText("typed, not committed");
  const QRect line = form->UnitListBox->visualItemRect(form->UnitListBox->item(11));
  // A click on the line that is already chosen reloads its record, so the uncommitted text is
  // thrown away.
  QTest::mouseClick(form->UnitListBox->viewport(), Qt::LeftButton, {}, line.center());
  EXPECT_EQ(CurrentUnit, 12);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "King Tiger");
}

TEST_F(MainWindow, CommitStoresThePageAndRebuildsTheList) {
  form->UnitListBox->setCurrentRow(4);
  nameEdit(RecordKind::Unit)->setText("Tiger II");
  // F12 commits, and the list line of record 5 is rebuilt with the new name, while the row stays
  // chosen.
  press(nameEdit(RecordKind::Unit), Qt::Key_F12);
  EXPECT_EQ(OrderOfBattle.Units[5].Name, "Tiger II");
  EXPECT_EQ(unitLine(5), "005  Tiger II");
  EXPECT_EQ(form->UnitListBox->currentRow(), 4);

  nameEdit(RecordKind::Unit)->setText("typed, not committed");
  // F9 restores the page from the stored record.
  press(nameEdit(RecordKind::Unit), Qt::Key_F9);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "Tiger II");

  // Erase only clears the page; the stored record keeps its name until a commit.
  form->EraseButton->click();
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "");
  EXPECT_EQ(OrderOfBattle.Units[5].Name, "Tiger II");
}

TEST_F(MainWindow, ACommitStoppedByAFieldThatIsNoNumberLeavesThePageAsTyped) {
  auto* cost = form->unitsPage->findChild<QLineEdit*>("UnitCostEdit");
  ASSERT_NE(cost, nullptr);
  nameEdit(RecordKind::Unit)->setText("Renamed");
  // "-" cannot be read as an integer, so the commit stops at the cost field with an error box.
  cost->setText("-");
  dialogs.acknowledgeMessages();
  form->CommitButton->click();
  EXPECT_THAT(dialogs.log(), ElementsAre("errorBox||'-' is not a valid integer value"));
  EXPECT_EQ(cost->text(), "-");                       // not shown again
  // The name is stored, as it comes before the cost, but the list still shows record 1 as empty
  // because it is not rebuilt after a failed commit.
  EXPECT_EQ(unitLine(1), "001  ");                    // nor the list rebuilt
  EXPECT_EQ(OrderOfBattle.Units[1].Name, "Renamed");  // the fields before it are stored
}

TEST_F(MainWindow, CommitAndRestoreOnPagesWithoutRecords) {
  form->Viewer->setCurrentIndex(LoadTab);
  // F12 on the Load page reports an unknown page.
  press(form->loadPage, Qt::Key_F12);
  EXPECT_EQ(form->statusText(), "Unknown Page!");

  form->Viewer->setCurrentIndex(InfoTab);
  form->SetStatus({});
  // F9 on the Info page reports "Wrong Page", since Restore has no record to show there.
  press(form->infoPage->TavCommentEdit, Qt::Key_F9);
  EXPECT_EQ(form->statusText(), "Wrong Page");

  form->infoPage->TavCommentEdit->setText("Sample nation, v2");
  press(form->infoPage->TavCommentEdit, Qt::Key_F12);
  EXPECT_EQ(OrderOfBattle.Comment, "Sample nation, v2");
  // F12 on the Info page stores the comment and leaves the status as it was.
  EXPECT_EQ(form->statusText(), "Wrong Page");
}

TEST_F(MainWindow, FindGoesRoundTheUnitsAndKeepsOneHistoryLine) {
  form->UnitListBox->setCurrentRow(4);
  // The search text is trimmed before use, so "  tiger " searches for "tiger" and stays in the
  // history once.
  form->EditFind->setCurrentText("  tiger ");
  form->SpeedButtonFind->click();
  // The search starts after the current unit 5, so the first match is 12.
  EXPECT_EQ(CurrentUnit, 12);
  EXPECT_EQ(form->UnitListBox->currentRow(), 11);
  EXPECT_EQ(nameEdit(RecordKind::Unit)->text(), "King Tiger");

  // F11 searches on and wraps back to 5; F3, Return and Enter each search again, alternating
  // between 12 and 5.
  press(form->EditFind->lineEdit(), Qt::Key_F11);
  EXPECT_EQ(CurrentUnit, 5);
  press(nameEdit(RecordKind::Unit), Qt::Key_F3);
  EXPECT_EQ(CurrentUnit, 12);
  press(form->EditFind, Qt::Key_Return);  // Enter in the find box searches too
  EXPECT_EQ(CurrentUnit, 5);
  press(form->EditFind, Qt::Key_Enter);
  EXPECT_EQ(CurrentUnit, 12);

  // Repeated searches for the same text keep a single history line.
  ASSERT_EQ(form->EditFind->count(), 1);
  EXPECT_EQ(form->EditFind->itemText(0), "tiger");
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(MainWindow, FindReportsASearchWithoutMatchOrText) {
  // Only unit 1 still holds "tiger", and the search starts at unit 1 itself; the wrap pass is
  // skipped from record 1, so nothing is found and CurrentUnit stays 1.
  OrderOfBattle.Units[1].Name = "Tiger Prototype";
  OrderOfBattle.Units[5].Name = OrderOfBattle.Units[12].Name = "";
  dialogs.acknowledgeMessages();
  form->EditFind->setCurrentText("tiger");
  form->SpeedButtonFind->click();
  EXPECT_EQ(CurrentUnit, 1);

  form->Viewer->setCurrentIndex(WeaponsTab);
  form->EditFind->setCurrentText("flak");
  // On the Weapons page F11 searches the weapons, finding 249 on row 248.
  press(form->EditFind->lineEdit(), Qt::Key_F11);
  EXPECT_EQ(CurrentWeapon, 249);
  EXPECT_EQ(form->wpnlistbox->currentRow(), 248);

  form->EditFind->setCurrentText(" \t ");
  form->SpeedButtonFind->click();
  // The not-found message shows the search text upper-cased; a text of blanks and tabs gets a
  // warning instead.
  EXPECT_THAT(dialogs.log(), ElementsAre("messageDlg|Information|Could not find a unit name containing TIGER",
                                         "messageDlg|Warning|Please enter a search string!"));
  // The history holds "tiger" and "flak"; the blank text is not added.
  EXPECT_EQ(form->EditFind->count(), 2);
}

TEST_F(MainWindow, FindKeysWaitForTheFindBox) {
  form->EditFind->setCurrentText("tiger");
  form->Viewer->setCurrentIndex(LoadTab);
  // On the Load page F11 neither searches nor adds the text to the history.
  press(form->loadPage->TibListBox, Qt::Key_F11);
  EXPECT_EQ(CurrentUnit, 1);
  EXPECT_EQ(form->EditFind->count(), 0);

  form->Viewer->setCurrentIndex(InfoTab);  // enabled, but no records: only the history changes
  // With the buttons enabled on the Info page, F11 only adds the text to the history, as there are
  // no records to search.
  form->SetButtons(true);
  press(form->infoPage->TavCommentEdit, Qt::Key_F11);
  EXPECT_EQ(CurrentUnit, 1);
  EXPECT_EQ(form->EditFind->count(), 1);
}

}  // namespace
}  // namespace frametest
