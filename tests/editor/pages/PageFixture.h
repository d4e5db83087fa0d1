// Helpers for the window tests of the record pages: editor state with names, scripted
// dialogs, typing into edits, and a stand-in for the main window's Commit (F12) and
// Restore (F9) keys with its record list.
#pragma once

#include <QListWidget>
#include <QWidget>

#include <functional>

#include "CoreFixture.h"
#include "ScriptedDialogs.h"
#include "Win1252.h"

class QLineEdit;
class QKeyEvent;

class PageTest : public EditorStateTest {
 protected:
  void SetUp() override;

  /// The child edit named `name`; fails the test when there is none.
  static QLineEdit* editOf(const QWidget* page, const char* name);
  static QString textOf(const QWidget* page, const char* name);
  static QString labelOf(const QWidget* page, const char* name);
  /// Clicks the named button with the left mouse button.
  static void click(const QWidget* page, const char* button);

  testsupport::ScriptedDialogs dialogs;
};

/// What the main window does around a page: F12 commits the page, shows it again and
/// rebuilds the record list; F9 shows the record again.
class FrameStandIn : public QWidget {
 public:
  FrameStandIn() = default;
  void onCommit(std::function<bool()> save, std::function<void()> show, std::function<void()> rebuild);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<bool()> save_;
  std::function<void()> show_;
  std::function<void()> rebuild_;
};

/// Fills `list` with one "%3.3d  %s" line per record name, as the main window's lists do.
template <typename Records>
void fillRecordList(QListWidget* list, const Records& records, int count) {
  list->clear();
  for (int i = 1; i <= count; ++i)
    list->addItem(QString::asprintf("%3.3d  %s", i, cp1252::toUtf8(records[i].Name).c_str()));
}
