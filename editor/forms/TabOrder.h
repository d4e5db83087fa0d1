// The Tab order of a record page: the order in which the page is read, not the order in which
// its fields are stored or its controls were made.
#pragma once

#include <QList>

class QLayout;
class QWidget;

namespace pages {

/// The widgets under `layout` that Tab stops at, in reading order: a box layout's items in its
/// direction, a grid's cells row by row and left to right within a row, and a widget that has a
/// layout of its own (a group box) read through whole before the next item.
QList<QWidget*> ReadingOrder(const QLayout* layout);

/// Chains Tab through the page's controls in reading order. Run once, when the page has built
/// its controls.
void SetReadingTabOrder(QWidget* page);

}  // namespace pages
