// A plain-text memo whose text, copies and drags hold every character as shown.
// QPlainTextEdit::toPlainText() and its copies turn each no-break space (U+00A0, the byte 0xA0
// of a Windows-1252 text) into a plain space; this memo keeps it, so a text loaded, copied or
// saved keeps every byte.
#pragma once

#include <QPlainTextEdit>

class TextMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  using QPlainTextEdit::QPlainTextEdit;

  /// The whole text, lines joined by '\n'.
  QString text() const;
  /// The selected text, lines joined by '\n'; empty without a selection.
  QString selectedText() const;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};
