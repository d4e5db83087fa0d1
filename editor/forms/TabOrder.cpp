#include "TabOrder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace pages {
namespace {

void readLayout(const QLayout* layout, QList<QWidget*>& out);

void readItem(QLayoutItem* item, QList<QWidget*>& out) {
  if (const QLayout* inner = item->layout()) {
    readLayout(inner, out);
    return;
  }
  QWidget* widget = item->widget();
  if (!widget) return;
  if (widget->focusPolicy() & Qt::TabFocus) out << widget;
  if (const QLayout* own = widget->layout()) readLayout(own, out);
}

/// The layout's items in the order they are read.
std::vector<QLayoutItem*> itemsInReadingOrder(const QLayout* layout) {
  std::vector<QLayoutItem*> items;
  for (int i = 0; i < layout->count(); ++i) items.push_back(layout->itemAt(i));
  if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
    std::vector<std::tuple<int, int, int>> cells;  // row, column, index
    for (int i = 0; i < grid->count(); ++i) {
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
      cells.emplace_back(row, column, i);
    }
    std::sort(cells.begin(), cells.end());
    std::vector<QLayoutItem*> sorted;
    for (const auto& cell : cells) sorted.push_back(items[static_cast<std::size_t>(std::get<2>(cell))]);
    return sorted;
  }
  if (const auto* box = qobject_cast<const QBoxLayout*>(layout)) {
    if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
      std::reverse(items.begin(), items.end());
  }
  return items;
}

void readLayout(const QLayout* layout, QList<QWidget*>& out) {
  for (QLayoutItem* item : itemsInReadingOrder(layout)) readItem(item, out);
}

/// The widgets under `layout` that Tab stops at, in reading order: a box layout's items in its
/// direction, a grid's cells row by row and left to right within a row, and a widget that has a
/// layout of its own (a group box) read through whole before the next item.
QList<QWidget*> ReadingOrder(const QLayout* layout) {
  QList<QWidget*> out;
  if (layout) readLayout(layout, out);
  return out;
}

}  // namespace

void SetReadingTabOrder(QWidget* page) {
  const QList<QWidget*> order = ReadingOrder(page->layout());
  // Qt 6.4's setTabOrder puts the second widget after the run of widgets without focus that
  // follows the first, and that run can reach round to the page itself, which splits the page's
  // chain. With every widget of the page taking focus for the while, each control lands right
  // after the one before it.
  QList<QWidget*> all = page->findChildren<QWidget*>();
  all << page;
  QList<Qt::FocusPolicy> policies;
  for (QWidget* w : all) {
    policies << w->focusPolicy();
    w->setFocusPolicy(Qt::TabFocus);
  }
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (qsizetype i = 0; i < all.size(); ++i) all[i]->setFocusPolicy(policies[i]);
}

}  // namespace pages
