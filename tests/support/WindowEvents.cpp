/*
 * Drives widgets the way a user would: clicks and keys go to the widget's top-level QWindow, at
 * positions mapped from the widget into that window, so Qt routes them as real input. PopupWatch
 * closes any active popup every 10 ms and counts it, so a popup cannot block a test.
 */
#include "WindowEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

bool showActive(QWidget* w) {
  QWidget* top = w->window();
  top->show();
  top->activateWindow();
  return QTest::qWaitForWindowActive(top);
}

void clickThroughWindow(QWidget* target, Qt::MouseButton button, QPoint at) {
  QWidget* top = target->window();
  // A null point means the centre; QPoint(0,0) is null, so the exact top-left corner cannot be
  // chosen.
  const QPoint local = at.isNull() ? target->rect().center() : at;
  QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, target->mapTo(top, local));
}

void twoClicksApart(QWidget* target, Qt::MouseButton button, int apartMs) {
  constexpr int kHeldMs = 40;
  QWidget* top = target->window();
  QWindow* window = top->windowHandle();
  const QPoint at = target->mapTo(top, target->rect().center());
  QTest::mousePress(window, button, Qt::NoModifier, at);
  QTest::mouseRelease(window, button, Qt::NoModifier, at, kHeldMs);
  // Pulling the last timestamp back keeps QTest from treating the second press as a double click.
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;  // QTest's step that avoids a double click
  // Delays are chosen so press to press is about apartMs: with 500, the release comes 40 ms after
  // the first press and the next press 460 ms later, never less than 1 ms.
  QTest::mousePress(window, button, Qt::NoModifier, at, std::max(1, apartMs - kHeldMs));
  QTest::mouseRelease(window, button, Qt::NoModifier, at, kHeldMs);
}

void pressKeyInWindow(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(w->window()->windowHandle(), key, modifiers);
}

void chooseFromMenuBar(QMenuBar* bar, QMenu* menu, QAction* item) {
  clickThroughWindow(bar, Qt::LeftButton, bar->actionGeometry(menu->menuAction()).center());
  // The item's geometry is only usable once the menu is on screen.
  if (!QTest::qWaitForWindowExposed(menu)) {
    ADD_FAILURE() << "The menu " << menu->title().toStdString() << " did not open";
    return;
  }
  clickThroughWindow(menu, Qt::LeftButton, menu->actionGeometry(item).center());
}

void typeInto(QLineEdit* edit, const QString& keys) {
  edit->setFocus();
  edit->selectAll();
  // Selecting all first makes typing replace the text; with no keys, Delete clears it.
  if (keys.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar c : keys) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {  // QTest types ASCII only; a character beyond it comes as the key's text
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
}

PopupWatch::PopupWatch() {
  timer_.setInterval(10);
  // A closed popup is counted once; a new one opened later counts again.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++opened_;
      popup->close();
    }
  });
  timer_.start();
}

}  // namespace testsupport
