/*
 * Carries out the page fixture: SetUp builds the base editor state and then sets the current unit,
 * weapon and formation to 1. The lookup helpers find a named child and report a test failure when
 * it is missing. FrameStandIn keeps the three functions given to onCommit and calls them on F12
 * and F9, so onCommit must come before any such key reaches it.
 */
#include "PageFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

void PageTest::SetUp() {
  EditorStateTest::SetUp();
  tavrix::CurrentUnit = tavrix::CurrentWeapon = tavrix::CurrentFormation = 1;
}

QLineEdit* PageTest::editOf(const QWidget* page, const char* name) {
  auto* e = page->findChild<QLineEdit*>(name);
  // EXPECT rather than ASSERT, so the test goes on and gets null back; textOf then gives an empty
  // string instead of dereferencing it.
  EXPECT_NE(e, nullptr) << "no edit " << name;
  return e;
}

QString PageTest::textOf(const QWidget* page, const char* name) {
  QLineEdit* e = editOf(page, name);
  return e ? e->text() : QString();
}

QString PageTest::labelOf(const QWidget* page, const char* name) {
  auto* l = page->findChild<QLabel*>(name);
  EXPECT_NE(l, nullptr) << "no label " << name;
  return l ? l->text() : QString();
}

void PageTest::click(const QWidget* page, const char* button) {
  auto* b = page->findChild<QToolButton*>(button);
  ASSERT_NE(b, nullptr) << "no button " << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

void FrameStandIn::onCommit(std::function<bool()> save, std::function<void()> show,
                            std::function<void()> rebuild) {
  save_ = std::move(save);
  show_ = std::move(show);
  rebuild_ = std::move(rebuild);
}

void FrameStandIn::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12) {
    // Showing and rebuilding happen only when the save reports success, so a refused commit leaves
    // the page and the list as they were.
    if (save_()) {
      show_();
      rebuild_();
    }
  } else if (event->key() == Qt::Key_F9) {
    show_();
  } else {
    QWidget::keyPressEvent(event);
  }
}
