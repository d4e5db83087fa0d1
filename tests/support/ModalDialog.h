// A program's own modal dialog driven in a window test: opened for real under the program's
// real dialogs, acted on once it is on screen, and never left open for the test to wait in.
#pragma once

#include <functional>

class QDialog;

namespace testsupport {

/// Whether the user's step must close the dialog itself.
enum class AfterUser { MustClose, MayStayOpen };

/// Runs `open`, which shows `dialog` modally, with the program's real dialogs installed; `user`
/// acts on the dialog once it is open. A dialog still open after `user` is rejected; with
/// MustClose that fails the test too.
void withModalDialog(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& user,
                     AfterUser after = AfterUser::MustClose);

}  // namespace testsupport
