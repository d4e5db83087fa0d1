/*
 * Provides shared widgets and helpers for the editor pages: length-limited name edits, an up-down
 * spinner bound to a line edit, labels that cut long text, pick buttons, and functions that run a
 * picker or report conversion errors. A LimitedEdit raises a flag while it handles user events,
 * and its TypingLimitValidator cuts only text entered while the flag is set, so setText from code
 * keeps its full length. UpDown keeps its value in the buddy edit's text. It reads that text back
 * in Position and writes it in setPosition, so typed text and arrow steps act on the same number.
 */
#include "PageControls.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <tuple>

#include "Dialogs.h"
#include "Globals.h"
#include "PickLists.h"
#include "Picker.h"
#include "QtText.h"
#include "RecordFields.h"

namespace pages {
namespace {

constexpr int kPickButtonPadding = 10;  // beside the dots of a pick button, both sides together

/// Refuses what the user types beyond the limit, as a Windows edit does: an insertion is
/// cut to the room left, a deletion is always allowed. Texts the program sets stay whole.
class TypingLimitValidator : public QValidator {
 public:
  TypingLimitValidator(QLineEdit* edit, int limit, const bool* userInput)
      : QValidator(edit), limit_(limit), userInput_(userInput), last_(edit->text()) {
    // last_ follows every change, including those made by code, so each validation compares
    // against the text last shown.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  }

  State validate(QString& input, int& pos) const override {
    // The text is accepted as it is when it was not entered by the user, when it fits, or when it
    // did not grow, so deletions and texts set by code pass whole.
    if (!*userInput_ || input.size() <= limit_ || input.size() <= last_.size()) return Acceptable;
    // The edit replaced the middle of `last_` with a typed or pasted piece; keep as much of
    // that piece as fits.
    const qsizetype common = std::min(input.size(), last_.size());
    qsizetype prefix = 0;
    while (prefix < common && input[prefix] == last_[prefix]) ++prefix;
    qsizetype suffix = 0;
    // The suffix is bounded by common minus prefix, so prefix and suffix never overlap within the
    // shorter text.
    while (suffix < common - prefix && input[input.size() - 1 - suffix] == last_[last_.size() - 1 - suffix])
      ++suffix;
    const qsizetype kept = prefix + suffix;  // what is left of the old text
    const qsizetype room = std::max<qsizetype>(0, limit_ - kept);
    // Example: limit 5, last_ "abcd", typing "xy" after "ab" gives "abxycd"; prefix 2, suffix 2,
    // kept 4, room 1, so "x" is kept, input becomes "abxcd" and the cursor goes to 3.
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix).left(room);
    input = last_.left(prefix) + inserted + last_.right(suffix);
    pos = static_cast<int>(prefix + inserted.size());
    return Acceptable;
  }

 private:
  int limit_;
  const bool* userInput_;
  QString last_;
};

}  // namespace

LimitedEdit::LimitedEdit(int typingLimit, QWidget* parent) : QLineEdit(parent), typingLimit_(typingLimit) {
  // A limit of zero or less sets no validator, so typing is unlimited.
  if (typingLimit_ > 0) setValidator(new TypingLimitValidator(this, typingLimit_, &userInput_));
}

bool LimitedEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu: {
      // The flag is saved and restored rather than cleared, so an event handled inside another
      // does not end the outer event's user input early.
      const bool outer = userInput_;
      userInput_ = true;
      const bool handled = QLineEdit::event(event);
      userInput_ = outer;
      return handled;
    }
    default:
      return QLineEdit::event(event);
  }
}

UpDown::UpDown(QLineEdit* buddy, int lo, int hi, QWidget* parent)
    : QWidget(parent), buddy_(buddy), lo_(lo), hi_(hi), position_(lo),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Up steps by +1 and down by -1 times the increment. Auto-repeat keeps stepping while a button
  // is held, and neither button takes focus from the buddy.
  for (auto [button, arrow, direction] :
       {std::tuple{up_, Qt::UpArrow, 1}, std::tuple{down_, Qt::DownArrow, -1}}) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, d = direction] { step(d); });
  }
  up_->setObjectName("Up");
  down_->setObjectName("Down");
  // The filter on the buddy lets the arrow keys step as well.
  buddy_->installEventFilter(this);
}

int UpDown::Position() const {
  // position_ is updated from this const method each time it is read. A number beyond int32 is
  // clamped by ClampValue to the int32 bounds, not to lo..hi.
  try {
    position_ = tavrix::ClampValue(std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(), utf8Of(buddy_));
  } catch (const tavrix::ConversionError&) {
    // keeps the last position, as the arrows do with a text that is no number
  }
  return position_;
}

void UpDown::setPosition(int position) {
  position_ = std::clamp(position, lo_, hi_);
  buddy_->setText(QString::number(position_));
}

void UpDown::step(int direction) {
  // A disabled spinner ignores auto-repeated clicks and arrow keys.
  if (!isEnabled()) return;
  // The sum is taken in long long so it cannot overflow before the clamp; example: hi 99999,
  // position 99998, increment 10 steps up to 100008, which is clamped to 99999.
  const long long next = static_cast<long long>(Position()) + static_cast<long long>(direction) * increment_;
  setPosition(static_cast<int>(std::clamp<long long>(next, lo_, hi_)));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      step(key == Qt::Key_Up ? 1 : -1);
      // Up and Down are consumed, so the edit does not act on them too.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    up_->setEnabled(isEnabled());
    down_->setEnabled(isEnabled());
  }
  QWidget::changeEvent(event);
}


std::string utf8Of(const QLineEdit* edit) { return edit->text().toStdString(); }

// A ConversionError becomes an error box and a false result; other exceptions pass through.
bool commitReportingErrors(const std::function<void()>& commit) {
  try {
    commit();
    return true;
  } catch (const tavrix::ConversionError& e) {
    dialogs::current().errorBox(e.what());
    return false;
  }
}

int editWidthFor(const QWidget* edit, int characters) {
  // The result is `characters` zeros plus 6 pixels; at 7 pixels per zero, 10 characters give 76.
  return edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 6;
}

QLabel* newNumberLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

LimitedEdit* newNameEdit(const char* name, QWidget* parent) {
  auto* e = new LimitedEdit(tavrix::kNameTypingLimit, parent);
  e->setObjectName(name);
  e->setFixedWidth(editWidthFor(e, tavrix::kNameTypingLimit + 2));
  return e;
}

bool pickCode(std::uint8_t kind, QLineEdit* edit, QLabel* label,
              const std::function<std::string(std::int32_t)>& textOf) {
  const std::int32_t v = Pick(kind);
  // A negative Pick result means nothing was picked, so the edit and label stay as they were.
  if (v < 0) return false;
  edit->setText(QString::number(v));
  // The label shows textOf's Windows-1252 text for the picked number.
  label->setText(qtext::fromCp1252(textOf(v)));
  return true;
}

bool pickNation(QLineEdit* edit, QLabel* label) {
  return pickCode(tavrix::PickNationality, edit, label,
                  [](std::int32_t v) { return tavrix::NationName(static_cast<std::uint16_t>(v)); });
}

namespace {

/// A label whose text never widens its layout: it takes the room the layout gives and cuts
/// a longer text with an ellipsis. Its text stays whole.
class ClippedLabel : public QLabel {
 public:
  explicit ClippedLabel(QWidget* parent) : QLabel(parent) {
    // The Ignored horizontal policy lets the layout give the label any width, whatever its text's
    // size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    // Only the elided form is painted, cut to the contents width with a trailing ellipsis.
    painter.drawText(room, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
  }
};

}  // namespace

QLabel* newClippedLabel(const char* name, QWidget* parent) {
  auto* label = new ClippedLabel(parent);
  label->setObjectName(name);
  // It is still kept at least 14 average characters wide, since the Ignored policy would otherwise
  // let the layout narrow it further.
  label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 14);
  return label;
}

QLabel* newCaption(const char* text, QWidget* parent) {
  return new QLabel(QString::fromLatin1(text), parent);
}

QGridLayout* newCompactGrid(QWidget* box) {
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(2);
  grid->setHorizontalSpacing(4);
  return grid;
}

QPushButton* newNamedButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QLabel* newNamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QToolButton* newPickButton(const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QStringLiteral("..."));
  // Clicking the button leaves keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  // As narrow as its dots allow: the style's own margins would give them the width of an edit.
  b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + kPickButtonPadding);
  return b;
}

}  // namespace pages
