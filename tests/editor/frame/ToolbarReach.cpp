/*
 * Checks the main window's toolbar the way a user reaches it. `shownWhole` decides whether a
 * control is visible and lies entirely inside its top-level window. `bringIntoReach` falls back to
 * Qt's toolbar extension button, found by its Qt-internal object name, to pop a hidden control
 * into view. `expectEveryToolbarControlUsable` walks `toolbarControls` in row order, brings each
 * control into reach, then works it through real window input.
 */
#include "ToolbarReach.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "Sdimain.h"
#include "WindowEvents.h"

namespace frametest {

namespace {
QToolBar* toolbarOf(const TSDIAppForm& form) { return form.findChild<QToolBar*>("SpeedPanel"); }
}  // namespace

QList<QWidget*> toolbarControls(const TSDIAppForm& form) {
  return {form.EraseButton, form.CopyButton,    form.PasteButton,  form.PrintButton, form.Back1Btn,
          form.Fwd1Btn,     form.RestoreButton, form.CommitButton, form.EditFind,    form.SpeedButtonFind};
}

// The control's origin is mapped into window coordinates, so a control clipped even partly by the
// window's edge counts as not shown.
bool shownWhole(const QWidget* control) {
  const QWidget* top = control->window();
  return control->isVisible() && top->rect().contains(QRect(control->mapTo(top, QPoint()), control->size()));
}

bool bringIntoReach(const TSDIAppForm& form, QWidget* control) {
  if (shownWhole(control)) return true;
  // Without a visible extension button there is no way for a user to reach a hidden control, so
  // the answer is false.
  auto* extension = toolbarOf(form)->findChild<QToolButton*>("qt_toolbar_ext_button");
  if (!extension || !shownWhole(extension)) return false;
  testsupport::clickThroughWindow(extension);
  // The extension popup opens asynchronously, so this polls for up to 2000 ms for the control to
  // appear whole.
  return QTest::qWaitFor([control] { return shownWhole(control); }, 2000);
}

void expectEveryToolbarControlUsable(TSDIAppForm& form) {
  for (QWidget* control : toolbarControls(form)) {
    // The find box carries no tooltip of its own, so it gets a fixed name for the trace.
    const std::string name = control == form.EditFind ? "the find box" : control->toolTip().toStdString();
    SCOPED_TRACE(name);
    ASSERT_TRUE(bringIntoReach(form, control)) << "out of reach";
    if (control == form.PrintButton) {
      EXPECT_FALSE(control->isEnabled());
    } else if (control == form.EditFind) {
      testsupport::clickThroughWindow(control);
      QTest::keyClicks(form.EditFind->lineEdit(), "tiger");
      // The search puts the typed text into the combo's history, so it is expected at index 0.
      testsupport::pressKeyInWindow(&form, Qt::Key_Return);  // searches: the history keeps the text
      EXPECT_EQ(form.EditFind->findText("tiger"), 0);
    } else {
      // Every remaining control in `toolbarControls` is a `QToolButton`, which is what makes this
      // cast hold.
      auto* button = static_cast<QToolButton*>(control);
      QSignalSpy clicked(button, &QToolButton::clicked);
      testsupport::clickThroughWindow(button);
      EXPECT_EQ(clicked.count(), 1);
    }
  }
}

}  // namespace frametest
