// main() of the window tests that run on a desktop the caller sets up (tests/support/on-x-desktop.sh):
// the platform, the screen and the desktop's settings are the environment's, not the offscreen
// platform's.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
