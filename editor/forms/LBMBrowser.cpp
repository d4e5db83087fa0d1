/*
 * Implements a dialog for choosing a picture number. It shows nine thumbnails around the number in
 * the edit in a 3×3 grid, with the current number's picture in the framed centre, above a number
 * edit with up/down arrows, an increment edit, and OK and Cancel. RefreshThumbnails loads the nine
 * pictures, hides any that were not shown and reports each unreadable one in an error box.
 * Clicking a thumbnail chooses its number into the edit; OK stores the edit's number in
 * SelectedLBM and accepts. Every show that does not come from the window system centres the dialog
 * and selects the number; the first one also loads the thumbnails.
 */
#include "LBMBrowser.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <map>
#include <string>

#include "Dialogs.h"
#include "PageControls.h"
#include "PreviewImage.h"
#include "UnitPreview.h"

using namespace tavrix;

namespace {

constexpr QSize kThumbnailSize(160, 120);
constexpr int kNumberMax = 32767;  // the arrows step within 0..32767
// This index is the centre cell, row 1 and column 1 in kThumbnails, and it is the only framed
// slot.
constexpr int kCentre = 4;         // images_[4] is the current number's

struct Thumbnail {
  const char* name;
  int row, column;
  void (TLBMBrowseForm::*click)();
};
/// Top row n - 4 .. n - 2, then n - 1, n and n + 1, bottom row n + 2 .. n + 4.
constexpr std::array<Thumbnail, 9> kThumbnails = {{
    {"LBMImageMinus4", 0, 0, &TLBMBrowseForm::LBMImageMinus4Click},
    {"LBMImageMinus3", 0, 1, &TLBMBrowseForm::LBMImageMinus3Click},
    {"LBMImageMinus2", 0, 2, &TLBMBrowseForm::LBMImageMinus2Click},
    {"LBMImageMinus1", 1, 0, &TLBMBrowseForm::LBMImageMinus1Click},
    {"TheLBMImage", 1, 1, &TLBMBrowseForm::TheLBMImageClick},
    {"LBMImagePlus1", 1, 2, &TLBMBrowseForm::LBMImagePlus1Click},
    {"LBMImagePlus2", 2, 0, &TLBMBrowseForm::LBMImagePlus2Click},
    {"LBMImagePlus3", 2, 1, &TLBMBrowseForm::LBMImagePlus3Click},
    {"LBMImagePlus4", 2, 2, &TLBMBrowseForm::LBMImagePlus4Click},
}};

/// A fixed-size place for an image, so a hidden picture leaves its gap. The middle one is
/// framed by a bevel.
QFrame* newSlot(bool framed, QWidget* parent) {
  auto* slot = new QFrame(parent);
  if (framed) {
    slot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    slot->setLineWidth(2);
  }
  // Twice the frame width is added, so the area inside the bevel is exactly the thumbnail size;
  // unframed slots add nothing.
  const int border = framed ? 2 * slot->frameWidth() : 0;
  slot->setFixedSize(kThumbnailSize + QSize(border, border));
  return slot;
}

}  // namespace

TLBMBrowseForm::TLBMBrowseForm(QWidget* parent) : QDialog(parent) {
  setObjectName("LBMBrowseForm");
  setWindowTitle(QStringLiteral("LBM Browser"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildThumbnails());
  layout->addWidget(new QLabel(QStringLiteral("(Click on an LBM to select)"), this), 0, Qt::AlignHCenter);
  layout->addWidget(buildControls());
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

  // The arrows' step is set from the increment edit's initial text here, because the textChanged
  // connection below only reacts to later changes.
  LBMUpDown->setIncrement(BrowserIncrement(IncrementsEdit->text().toStdString()));
  connect(LBMIDEdit, &QLineEdit::textChanged, this, &TLBMBrowseForm::LBMIDEditChange);
  connect(IncrementsEdit, &QLineEdit::textChanged, this, &TLBMBrowseForm::IncrementsEditChange);
  connect(OKButton, &QPushButton::clicked, this, &TLBMBrowseForm::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TLBMBrowseForm::buildThumbnails() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < kThumbnails.size(); ++i) {
    const Thumbnail& t = kThumbnails[i];
    QFrame* slot = newSlot(i == kCentre, box);
    // The image is a child of the slot frame, outside any layout, so it is placed by hand at the
    // top-left of the frame's contents. It starts hidden until a refresh shows a picture.
    auto* image = new PreviewImage(t.name, PreviewImage::Placement::TopLeft, false, slot);
    image->setGeometry(slot->contentsRect().topLeft().x(), slot->contentsRect().top(), kThumbnailSize.width(),
                       kThumbnailSize.height());
    image->hide();
    // Each thumbnail connects its own member handler, taken from the table.
    connect(image, &PreviewImage::clicked, this, t.click);
    images_[i] = image;
    grid->addWidget(slot, t.row, t.column, Qt::AlignCenter);
  }
  return box;
}

QWidget* TLBMBrowseForm::buildControls() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  LBMIDEdit = new QLineEdit(QStringLiteral("5"), row);
  LBMIDEdit->setObjectName("LBMIDEdit");
  LBMIDEdit->setFixedWidth(pages::editWidthFor(LBMIDEdit, 7));
  // The arrows step the number in LBMIDEdit within 0 to kNumberMax.
  LBMUpDown = new pages::UpDown(LBMIDEdit, 0, kNumberMax, row);
  LBMUpDown->setObjectName("LBMUpDown");
  IncrementsEdit = new QLineEdit(QStringLiteral("5"), row);
  IncrementsEdit->setObjectName("IncrementsEdit");
  IncrementsEdit->setFixedWidth(pages::editWidthFor(IncrementsEdit, 5));
  OKButton = new QPushButton(QStringLiteral("OK"), row);
  OKButton->setObjectName("OKButton");
  OKButton->setToolTip(QStringLiteral("Click to select the current LBM"));
  // OK is the default button, so Enter selects the current number. Cancel has auto-default turned
  // off, so it never takes Enter.
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), row);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setToolTip(QStringLiteral("Ignore Changes"));
  CancelButton->setAutoDefault(false);

  layout->addWidget(new QLabel(QStringLiteral("LBM ID : "), row));
  layout->addWidget(LBMIDEdit);
  layout->addWidget(LBMUpDown);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(QStringLiteral("Increment :"), row));
  layout->addWidget(IncrementsEdit);
  layout->addStretch();
  layout->addWidget(OKButton);
  layout->addWidget(CancelButton);
  return row;
}

int TLBMBrowseForm::currentNumber() const { return BrowserNumber(LBMIDEdit->text().toStdString()); }

void TLBMBrowseForm::RefreshThumbnails() {
  // The flag is set first, so showEvent does not load the pictures again after any refresh.
  refreshed_ = true;
  const std::array<int, 9> numbers = ThumbnailNumbers(currentNumber());
  // Keying by number means a number that appears twice gets only one box. The boxes come after all
  // nine images are updated, so they do not interrupt the loop.
  std::map<int, std::string> unreadable;  // each picture's message once, in number order
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const PicturePreview p = LoadUnitPicture(numbers[i]);
    if (p.outcome == PicturePreview::Outcome::Shown) images_[i]->setPicture(p.bmp);
    else if (p.outcome == PicturePreview::Outcome::Unreadable) unreadable.emplace(numbers[i], p.message);
    // Every outcome other than Shown hides the image; a picture set earlier may stay set but stays
    // unseen.
    images_[i]->setVisible(p.outcome == PicturePreview::Outcome::Shown);
  }
  for (const auto& [number, message] : unreadable) dialogs::current().errorBox(message);
}

void TLBMBrowseForm::IncrementsEditChange() {
  const int increment = BrowserIncrement(IncrementsEdit->text().toStdString());
  LBMUpDown->setIncrement(increment);
  // The edit is set to the increment the arrows actually use.
  IncrementsEdit->setText(QString::number(increment));
}

void TLBMBrowseForm::OKButtonClick() {
  // OK reads the number from the edit, so a number typed after clicking a thumbnail wins.
  SelectedLBM = currentNumber();
  accept();
}

void TLBMBrowseForm::choose(int number) {
  SelectedLBM = number;
  // Choosing does not close the dialog; the user still confirms with OK.
  LBMIDEdit->setText(QString::number(number));
}

// The result is clamped at 0 below: from 2, an offset of -4 gives 0.
void TLBMBrowseForm::chooseNeighbour(int offset) { choose(std::max(0, currentNumber() + offset)); }

void TLBMBrowseForm::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, such as restoring the window. Only shows
  // made by the program refresh the pictures, recentre the dialog and select the number.
  if (!event->spontaneous()) {
    // The first opening shows the pictures of the number in the edit.
    if (!refreshed_) RefreshThumbnails();
    // Without a primary screen the dialog keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // The frame geometry includes the title bar, so the whole window is centred, not just its
      // contents.
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
    LBMIDEdit->setFocus(Qt::OtherFocusReason);
    LBMIDEdit->selectAll();
  }
  QDialog::showEvent(event);
}
