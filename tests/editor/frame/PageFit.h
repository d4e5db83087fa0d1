// What a record page shows of itself in the room the main window gives it: which fields lie in
// view, and how much room is left over.
#pragma once

#include <QRect>
#include <QSize>

#include <map>
#include <string>

class QScrollArea;
class QWidget;

namespace frametest {

/// The edits, labels and buttons of `page` that are not hidden and not inside `leaveOut`, by a
/// name unique on the page (the object name, else a label's text, else a number).
std::map<std::string, QWidget*> pageFields(const QWidget* page, const QWidget* leaveOut = nullptr);

/// Where each of `fields` stands in `area`'s coordinates.
std::map<std::string, QRect> placesIn(const QWidget* area, const std::map<std::string, QWidget*>& fields);

/// The scroll area the main window shows `page` in.
QScrollArea* roomOf(const QWidget* page);

/// The room left in `room` beside and below its page at its least size, without scroll bars.
/// Negative when the page needs more than the room has.
QSize spareRoom(const QScrollArea* room);

/// Expects every field of the page in `room` to lie wholly inside its viewport, with the page
/// not scrolled and no scroll bar shown.
void expectEveryFieldInView(const QScrollArea* room, const QWidget* leaveOut = nullptr);

}  // namespace frametest
