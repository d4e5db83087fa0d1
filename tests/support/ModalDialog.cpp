/*
 * Runs a test's step inside a modal dialog: a zero-delay timer queued before open() fires within
 * the dialog's own event loop, once the dialog is on screen.
 */
#include "ModalDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "QtDialogs.h"

namespace testsupport {

void withModalDialog(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& user,
                     AfterUser after) {
  // The dialog is the timer's context object, so a dialog destroyed before the event loop runs
  // drops the callback.
  QTimer::singleShot(0, dialog, [dialog, user, after] {
    if (!dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is not open";
      return;
    }
    user();
    if (dialog->isVisible()) {
      if (after == AfterUser::MustClose) ADD_FAILURE() << "the dialog is still open";
      dialog->reject();  // never leave a test waiting
    }
  });
  dialogs::QtDialogs real;
  dialogs::ScopedDialogs scope(real);
  open();
}

}  // namespace testsupport
