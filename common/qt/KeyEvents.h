// Key tests the windows share.
#pragma once

#include <QKeyEvent>

namespace qkeys {

/// Return and the keypad's Enter both count as Enter.
inline bool isEnterKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace qkeys
