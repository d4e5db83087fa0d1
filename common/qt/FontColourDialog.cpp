#include "FontColourDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "KeyEvents.h"
#include "QtDialogs.h"

namespace dialogs {
namespace {

QIcon swatch(std::uint32_t rgb) {
  QPixmap square(16, 16);
  square.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
  return QIcon(square);
}

}  // namespace

FontColourDialog::FontColourDialog(const FontChoice& initial, QWidget* parent)
    : QDialog(parent), initial_(initial), colour_(0), fonts_(new QFontDialog(this)),
      colourButton_(new QPushButton(QStringLiteral("Colour..."), this)) {
  setWindowTitle(QStringLiteral("Font"));
  // Qt's font dialog, made a part of this one.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  QFont start = qtFontOf(initial);
  // The lists show the family the font is drawn with: a name the system replaces (an alias or
  // a missing family) would open on the replacement's first style, not on bold, say.
  start.setFamily(QFontInfo(start).family());
  fonts_->setCurrentFont(start);
  opened_ = fonts_->currentFont();
  openedPoints_ = QFontInfo(start).pointSize();
  connect(fonts_, &QDialog::finished, this, &QDialog::done);  // Esc in the lists closes the whole
  fonts_->installEventFilter(this);

  colourButton_->setObjectName(QStringLiteral("ColourButton"));
  setColour(initial.colour);
  connect(colourButton_, &QPushButton::clicked, this, &FontColourDialog::chooseColour);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK takes Enter wherever the focus is, but on a button: that button takes it.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(colourButton_);
  bottom->addStretch();
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_, 1);
  layout->addLayout(bottom);
}

bool FontColourDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fonts_ && event->type() == QEvent::KeyPress) {
    if (qkeys::isEnterKey(static_cast<QKeyEvent*>(event))) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QListView* FontColourDialog::familyList() const {
  // Qt's font dialog makes its lists in the order family, style, size.
  const QList<QListView*> lists = fonts_->findChildren<QListView*>();
  return lists.isEmpty() ? nullptr : lists.front();
}

void FontColourDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (QListView* families = familyList()) families->setFocus(Qt::OtherFocusReason);
}

void FontColourDialog::setColour(std::uint32_t rgb) {
  colour_ = rgb & 0xFFFFFF;
  colourButton_->setIcon(swatch(colour_));
}

void FontColourDialog::chooseColour() {
  const QColor c = QColorDialog::getColor(QColor::fromRgb(static_cast<QRgb>(colour_)), this);
  if (c.isValid()) setColour(static_cast<std::uint32_t>(c.rgb()));
}

FontChoice FontColourDialog::choice() const {
  const QFont chosen = fonts_->currentFont();
  FontChoice out = initial_;
  if (chosen != opened_) {
    out = fontChoiceOf(chosen, colour_);
    // The lists show a pixel size as points; a size left as it was stays in pixels.
    if (initial_.pixelSize > 0 && chosen.pointSize() == openedPoints_) out.pixelSize = initial_.pixelSize;
  }
  out.colour = colour_;
  return out;
}

}  // namespace dialogs
