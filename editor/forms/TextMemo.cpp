#include "TextMemo.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/// `raw` (a document's or a cursor's raw text) with its paragraph and line separators and frame
/// marks turned into '\n', as QTextDocument::toPlainText() does, but every other character kept.
QString withNewlines(QString raw) {
  for (QChar& c : raw) {
    switch (c.unicode()) {
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
      case 0xfdd0:  // beginning of a frame
      case 0xfdd1:  // end of a frame
        c = QLatin1Char('\n');
        break;
      default:
        break;
    }
  }
  return raw;
}

}  // namespace

QString TextMemo::text() const { return withNewlines(document()->toRawText()); }

QString TextMemo::selectedText() const { return withNewlines(textCursor().selectedText()); }

QMimeData* TextMemo::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(selectedText());
  return data;
}
