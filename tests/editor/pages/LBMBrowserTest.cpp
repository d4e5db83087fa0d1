// The picture browser over the sample pictures: the nine numbers around the current one,
// clicks that select and move a picture to the middle, the arrows' increment, the state kept
// between openings, unreadable pictures, and OK/Cancel by keys as a modal dialog.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "LBMBrowser.h"
#include "Lbm.h"
#include "ModalDialog.h"
#include "PageFixture.h"
#include "PictureFormats.h"
#include "PreviewImage.h"
#include "SampleArt.h"
#include "TempDir.h"
#include "UnitsPage.h"
#include "WindowEvents.h"

using namespace tavrix;
namespace fs = std::filesystem;

namespace {

constexpr int kHidden = -1;

class LBMBrowserTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    DefaultDir = sample().string();
  }
  void open() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  QLineEdit* numberEdit() const { return editOf(&form, "LBMIDEdit"); }
  void typeNumber(const char* text) { testsupport::typeInto(numberEdit(), QString::fromLatin1(text)); }
  void arrow(const char* which) {
    QTest::mouseClick(form.findChild<QWidget*>("LBMUpDown")->findChild<QToolButton*>(which), Qt::LeftButton);
  }
  static QImage pictureImage(const fs::path& dir, int n) {
    return ImageFromBmp(DecodeLbmPicture(testsupport::readBytes(dir / "pic" / PictureFileName(n))));
  }
  /// The picture number each of the nine images holds (kHidden for a hidden one), checked
  /// pixel for pixel against the reader's output.
  void expectPictures(const std::array<int, 9>& expected, const fs::path& dir = sample()) const {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("image " + std::to_string(i));
      const PreviewImage* image = form.images()[i];
      ASSERT_EQ(image->isHidden(), expected[i] == kHidden);
      if (expected[i] != kHidden) {
        EXPECT_EQ(image->picture(), pictureImage(dir, expected[i])) << "picture " << expected[i];
      }
    }
  }

  static const fs::path& sample() { return testsupport::SampleArtDir(); }
  TLBMBrowseForm form;
};

TEST_F(LBMBrowserTest, ControlsTextsAndFirstOpening) {
  EXPECT_EQ(form.windowTitle(), "LBM Browser");
  EXPECT_EQ(form.GetSelectedLBM(), 5);
  EXPECT_EQ(numberEdit()->text(), "5");
  EXPECT_EQ(textOf(&form, "IncrementsEdit"), "5");
  auto* ok = form.findChild<QPushButton*>("OKButton");
  auto* cancel = form.findChild<QPushButton*>("CancelButton");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(ok->toolTip(), "Click to select the current LBM");
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(cancel->toolTip(), "Ignore Changes");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(form.images()[4]->objectName(), "TheLBMImage");
  EXPECT_EQ(form.images()[0]->objectName(), "LBMImageMinus4");
  EXPECT_EQ(form.images()[8]->objectName(), "LBMImagePlus4");
  // The first opening shows the pictures around the number in the edit.
  open();
  expectPictures({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(QApplication::focusWidget(), numberEdit());
  EXPECT_EQ(numberEdit()->selectedText(), "5");
  // Every image has the same size; a picture is drawn from the top-left corner, uncut here.
  for (const PreviewImage* image : form.images()) EXPECT_EQ(image->size(), form.images()[4]->size());
}

struct NumberCase {
  const char* typed;
  std::array<int, 9> shown;
};
const NumberCase kNumberCases[] = {
    {"2", {0, 0, 0, 1, 2, 3, 4, 5, 6}},
    {"-3", {0, 0, 0, 0, 0, 1, 2, 3, 4}},
    {"12a", {8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"0012", {8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"38", {34, 35, 36, 37, 38, 39, 40, kHidden, kHidden}},  // no picture beyond 40
    {"99999", {kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kHidden}},
};

TEST_F(LBMBrowserTest, TypedNumberShowsTheNinePicturesAroundIt) {
  open();
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.typed);
    typeNumber(c.typed);
    expectPictures(c.shown);
  }
  EXPECT_TRUE(dialogs.asked().empty());
}

struct ClickCase {
  const char* typed;
  std::size_t image;  // 0 = top-left (n - 4), 4 = the middle, 8 = bottom-right (n + 4)
  const char* edit;   // the number afterwards
};
const ClickCase kClickCases[] = {
    {"2", 0, "0"},       // the top-left picture near 0 is picture 0
    {"0012", 4, "12"},   // the middle one rewrites the number without its zeros
    {"12", 8, "16"},
    {"12", 3, "11"},
    {"12", 5, "13"},
    {"12", 2, "10"},
};

TEST_F(LBMBrowserTest, ClickSelectsThePictureAndMovesItToTheMiddle) {
  open();
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(std::string(c.typed) + " image " + std::to_string(c.image));
    typeNumber(c.typed);
    QTest::mouseClick(form.images()[c.image], Qt::LeftButton);
    EXPECT_EQ(numberEdit()->text(), c.edit);
    EXPECT_EQ(form.GetSelectedLBM(), std::stoi(c.edit));
    EXPECT_EQ(form.images()[4]->picture(), pictureImage(sample(), std::stoi(c.edit)));
    EXPECT_TRUE(form.isVisible());  // a click does not close the browser
  }
}

TEST_F(LBMBrowserTest, ArrowsStepByTheIncrementWithinTheirRange) {
  dialogs.acknowledgeMessages();  // typing 32760 passes the damaged picture
  open();
  testsupport::typeInto(editOf(&form, "IncrementsEdit"), "20");
  arrow("Up");
  EXPECT_EQ(numberEdit()->text(), "25");
  expectPictures({21, 22, 23, 24, 25, 26, 27, 28, 29});
  arrow("Up");
  arrow("Down");
  EXPECT_EQ(numberEdit()->text(), "25");
  typeNumber("32760");
  arrow("Up");
  EXPECT_EQ(numberEdit()->text(), "32767");  // no wrap
  typeNumber("10");
  arrow("Down");
  EXPECT_EQ(numberEdit()->text(), "0");
  // No number, or 0, as the increment becomes 1; the arrows then step by 1.
  for (const char* typed : {"0", "x", ""}) {
    testsupport::typeInto(editOf(&form, "IncrementsEdit"), QString::fromLatin1(typed));
    EXPECT_EQ(textOf(&form, "IncrementsEdit"), "1") << typed;
  }
  arrow("Up");
  EXPECT_EQ(numberEdit()->text(), "1");
  testsupport::typeInto(editOf(&form, "IncrementsEdit"), "12345");
  EXPECT_EQ(textOf(&form, "IncrementsEdit"), "9999");
}

TEST_F(LBMBrowserTest, StateIsKeptBetweenOpenings) {
  open();
  typeNumber("20");
  QTest::mouseClick(form.images()[5], Qt::LeftButton);  // picture 21, then cancelled
  form.reject();
  EXPECT_EQ(form.GetSelectedLBM(), 21);  // also when cancelled
  DefaultDir = "/nonexistent";  // later openings show what was shown last, not reloaded
  open();
  EXPECT_EQ(numberEdit()->text(), "21");
  expectPictures({17, 18, 19, 20, 21, 22, 23, 24, 25});
}

TEST_F(LBMBrowserTest, DamagedPictureIsHiddenReportedOnceAndTheRestIsShown) {
  dialogs.acknowledgeMessages();
  open();
  typeNumber("33");  // "3", then "33"
  EXPECT_EQ(dialogs.log(), std::vector<std::string>{"errorBox||Stream read error"});
  expectPictures({29, 30, 31, 32, kHidden, 34, 35, 36, 37});

  // Picture 0 fills four places near 0: its message comes once.
  testsupport::TempDir dir;
  fs::create_directories(dir / "pic");
  testsupport::writeAll(dir / "pic" / PictureFileName(0), "NOT AN IFF PICTURE");
  for (int n : {1, 2, 3})
    fs::copy_file(sample() / "pic" / PictureFileName(n), dir / "pic" / PictureFileName(n));
  DefaultDir = dir.path().string();
  dialogs.clear();
  typeNumber("1");
  EXPECT_EQ(dialogs.log(), std::vector<std::string>{"errorBox||Invalid file"});
  expectPictures({kHidden, kHidden, kHidden, kHidden, 1, 2, 3, kHidden, kHidden}, dir.path());
}

/// The browser as a real modal dialog, opened by the Units page's picture button.
class LBMBrowserModalTest : public LBMBrowserTest {
 protected:
  /// Clicks the page's picture button; `user` acts in the open browser.
  void browseWith(const std::function<void()>& user) {
    testsupport::withModalDialog(
        &form, [this] { click(&page, "LBMPickButton"); },
        [this, user] {
          EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
          user();
        },
        testsupport::AfterUser::MayStayOpen);
  }
  void SetUp() override {
    LBMBrowserTest::SetUp();
    page.setPictureBrowser(&form);
    testsupport::typeInto(editOf(&page, "UnitLBMEdit"), "3");
  }

  UnitsPage page;
};

TEST_F(LBMBrowserModalTest, EnterChoosesTheTypedNumber) {
  browseWith([this] {
    EXPECT_EQ(QApplication::focusWidget(), numberEdit());
    QTest::keyClicks(numberEdit(), "17");  // replaces the selected number
    QTest::keyClick(numberEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "17");
  EXPECT_FALSE(page.findChild<PreviewImage*>("LBMImage")->isHidden());
  EXPECT_EQ(page.findChild<PreviewImage*>("LBMImage")->picture(), pictureImage(sample(), 17));
}

TEST_F(LBMBrowserModalTest, OkChoosesTheClickedPicture) {
  browseWith([this] {
    QTest::mouseClick(form.images()[8], Qt::LeftButton);  // 5 + 4
    QTest::mouseClick(form.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  });
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "9");
}

TEST_F(LBMBrowserModalTest, EscAndCancelChangeNothing) {
  browseWith([this] {
    QTest::mouseClick(form.images()[0], Qt::LeftButton);
    QTest::keyClick(numberEdit(), Qt::Key_Escape);
  });
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "3");
  browseWith([this] {
    typeNumber("20");
    QTest::mouseClick(form.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
  });
  EXPECT_EQ(textOf(&page, "UnitLBMEdit"), "3");
  EXPECT_EQ(form.GetSelectedLBM(), 1);  // the click selected it; only OK hands it over
}

}  // namespace
