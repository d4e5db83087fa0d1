/*
 * Measures a record page against the scroll area that shows it. pageFields gathers the page's
 * visible edits, labels and tool buttons under unique names, placesIn maps each into another
 * widget's coordinates, and roomOf finds the scroll area. expectEveryFieldInView combines these to
 * demand that every field lies inside the viewport with neither scroll bar shown.
 */
#include "PageFit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace frametest {

std::map<std::string, QWidget*> pageFields(const QWidget* page, const QWidget* leaveOut) {
  std::map<std::string, QWidget*> out;
  int unnamed = 0;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QToolButton*>(w)) continue;
    // Hidden widgets and those inside leaveOut are not counted, so an intentionally out-of-view
    // part of the page can be excluded.
    if ((leaveOut && leaveOut->isAncestorOf(w)) || w->isHidden()) continue;
    std::string name = w->objectName().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w); label && name.empty()) name = label->text().toStdString();
    // An empty or repeated name takes a suffix from one counter shared by the whole page, e.g. a
    // second label "Cost" becomes "Cost#1" and the next clash takes #2.
    if (name.empty() || out.contains(name)) name += "#" + std::to_string(++unnamed);
    out[name] = w;
  }
  return out;
}

std::map<std::string, QRect> placesIn(const QWidget* area, const std::map<std::string, QWidget*>& fields) {
  std::map<std::string, QRect> places;
  for (const auto& [name, w] : fields) places[name] = QRect(w->mapTo(area, QPoint()), w->size());
  return places;
}

QScrollArea* roomOf(const QWidget* page) {
  // The page's parent is the scroll area's viewport, and the viewport's parent is the scroll area;
  // anything else gives null.
  const QWidget* viewport = page->parentWidget();
  return qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
}

QSize spareRoom(const QScrollArea* room) {
  // maximumViewportSize is the room without scroll bars, so the difference is negative in a
  // dimension where the page needs more room.
  return room->maximumViewportSize() - room->widget()->minimumSizeHint();
}

void expectEveryFieldInView(const QScrollArea* room, const QWidget* leaveOut) {
  const QWidget* viewport = room->viewport();
  const QRect view = viewport->rect();
  const auto fields = pageFields(room->widget(), leaveOut);
  // More than 20 fields are required, so a page that was found empty cannot pass.
  ASSERT_GT(fields.size(), 20u);
  for (const auto& [name, place] : placesIn(viewport, fields))
    EXPECT_TRUE(view.contains(place)) << name << " at " << place.x() << "," << place.y() << " size "
                                      << place.width() << "x" << place.height() << " outside the view of "
                                      << view.width() << "x" << view.height();
  for (const QScrollBar* bar : {room->horizontalScrollBar(), room->verticalScrollBar()}) {
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
  }
}

}  // namespace frametest
