// The application's tooltips ("hints"): whether they show at all, how long the pointer rests
// before one shows, and their colour. One setting for the whole application, kept in the
// editor's globals (HintsShown, HintPauseMs).
#pragma once

class QColor;

namespace apphints {

/// Tooltips show only while this is on; off swallows every tooltip of the application.
void setShown(bool on);
bool shown();

/// The rest time before a tooltip shows, in milliseconds.
void setPause(int ms);
int pause();

void setColour(const QColor& background);

}  // namespace apphints
