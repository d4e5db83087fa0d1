// The main window under the desktop's text font, set as a desktop sets it: the program starts
// with a KDE desktop's settings naming the font, which Qt's KDE theme reads, on an X server with a
// 1024 x 768 screen (tests/support/on-x-desktop.sh, with and without a window manager). However
// large the font, the window opens whole on the screen, no wider than 781 and no lower than 586,
// keeps those limits when resized, and every toolbar control can be used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "FrameFixture.h"
#include "Globals.h"
#include "ToolbarReach.h"
#include "WindowEvents.h"

namespace frametest {
namespace {

constexpr int kStartWidth = 781;
constexpr int kStartHeight = 586;

class DesktopFont : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    startWithFile(7, testsupport::orderOfBattle({{5, "Tiger I"}}, {{7, "MG 42"}}));
    ASSERT_TRUE(testsupport::showActive(form.get()));
    // A window manager frames the window once it is mapped.
    if (windowManager() != "none") {
      ASSERT_TRUE(QTest::qWaitFor([this] { return form->frameGeometry() != form->geometry(); }, 5000));
    }
  }

  static QByteArray windowManager() { return qgetenv("KV_WINDOW_MANAGER"); }

  /// Expects the window within its size limits and wholly on the screen's free area.
  void expectWithinLimitsOnScreen() {
    EXPECT_LE(form->width(), kStartWidth);
    EXPECT_GE(form->height(), kStartHeight);
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << "frame at " << frame.x() << "," << frame.y() << " size " << frame.width() << "x" << frame.height();
  }
};

TEST_F(DesktopFont, TheDesktopsFontIsTheProgramsAndTheScreen1024By768) {
  bool given = false;
  const int points = qEnvironmentVariableIntValue("KV_DESKTOP_FONT_POINTS", &given);
  ASSERT_TRUE(given) << "run by on-x-desktop.sh";
  EXPECT_EQ(QApplication::font().pointSize(), points);  // read from the desktop's settings
  EXPECT_EQ(form->screen()->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(DesktopFont, TheWindowOpensWholeOnTheScreenAndKeepsItsLimits) {
  expectWithinLimitsOnScreen();
  form->resize(1000, 400);  // wider and lower than at the start
  QTest::qWait(300);        // as long as a window manager takes to answer
  expectWithinLimitsOnScreen();
}

TEST_F(DesktopFont, EveryToolbarControlCanBeUsed) {
  clickTab(InfoTab);
  ASSERT_EQ(tavrix::CurrentPage, tavrix::PageInfo);
  expectEveryToolbarControlUsable(*form);
}

}  // namespace
}  // namespace frametest
