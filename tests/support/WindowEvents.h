// Real key and mouse events for window tests, sent to a window as the window system sends them:
// the application routes them to the widget under the pointer or with the focus, moves the
// focus, opens context menus and turns a second quick press into a double click.
#pragma once

#include <Qt>
#include <QPoint>
#include <QString>
#include <QTimer>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace testsupport {

/// Shows the window `w` belongs to, makes it the active window and waits until it is.
bool showActive(QWidget* w);
/// A click of `button` on `target`, at `at` in its own coordinates (its middle when null).
void clickThroughWindow(QWidget* target, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
/// Two clicks of `button` on `target` whose presses come `apartMs` apart, as a quick user makes
/// them: within the double-click time the application delivers the second press as a double
/// click. (Clicks sent one by one never make one.)
void twoClicksApart(QWidget* target, Qt::MouseButton button, int apartMs);
/// A key pressed and released in the active window: the widget with the focus gets it.
void pressKeyInWindow(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Opens `menu` by a click on its title in `bar` and clicks `item` in it.
void chooseFromMenuBar(QMenuBar* bar, QMenu* menu, QAction* item);
/// Selects the edit's text and types `keys` over it, key by key (an empty text deletes).
void typeInto(QLineEdit* edit, const QString& keys);

/// Closes every pop-up menu that opens while it lives and counts them, so that a test sees a
/// stray menu instead of waiting in it.
class PopupWatch {
 public:
  PopupWatch();
  int opened() const { return opened_; }

 private:
  QTimer timer_;
  int opened_ = 0;
};

}  // namespace testsupport
