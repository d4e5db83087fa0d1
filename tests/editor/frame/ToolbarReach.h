// The main window's toolbar as a user reaches it: a control for which the row has no room is
// shown by a click on the toolbar's extension button.
#pragma once

#include <QList>

class QWidget;
class TSDIAppForm;

namespace frametest {

/// The toolbar's controls, in their order along the row.
QList<QWidget*> toolbarControls(const TSDIAppForm& form);

/// Whether `control` is shown whole inside its window.
bool shownWhole(const QWidget* control);

/// Brings a toolbar control into reach as a user does: when the row has no room for it, by a
/// click on the extension button. True when it is then shown whole inside the window.
bool bringIntoReach(const TSDIAppForm& form, QWidget* control);

/// Uses every toolbar control through the window, each brought into reach first, and expects
/// each to answer: every enabled button is clicked, the find box takes typing and Enter, the
/// disabled Print button is shown. The window must be active, a file loaded and the Info page
/// current, where the buttons change nothing.
void expectEveryToolbarControlUsable(TSDIAppForm& form);

}  // namespace frametest
