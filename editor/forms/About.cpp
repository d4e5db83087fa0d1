/*
 * Builds the about dialog: a hex picture painted in code, three text lines, two link labels
 * reachable by Tab and an OK button, all in a fixed-size layout. Both links call openDocument with
 * a local file URL of the help page; the second adds a fragment for the tools section. OK takes
 * the focus each time the dialog shows.
 */
#include "About.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "EditorSettings.h"
#include "PageControls.h"

using pages::newNamedLabel;

namespace {

// The side of the square picture in pixels; the initial is drawn at half this height.
constexpr int kPictureSize = 72;
/// The section of the help page on the File menu tools.
const QString kToolsSection = QStringLiteral("tools");

/// The program's picture: a hex of the game's maps with the program's initial.
QPixmap hexPicture() {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(kPictureSize / 2.0, kPictureSize / 2.0);
  // The radius leaves 3 pixels of margin, so the 3-pixel outline stays inside the pixmap.
  const double radius = kPictureSize / 2.0 - 3;
  QPainterPath hex;
  for (int corner = 0; corner < 6; ++corner) {
    // Corners lie 60 degrees apart, starting to the right of the centre, so the hex has flat top
    // and bottom edges.
    const double angle = std::numbers::pi / 3 * corner;
    const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (corner == 0)
      hex.moveTo(point);
    else
      hex.lineTo(point);
  }
  hex.closeSubpath();
  painter.setPen(QPen(QColor(0x3B, 0x44, 0x22), 3));
  painter.setBrush(QColor(0x8A, 0x93, 0x5B));
  painter.drawPath(hex);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(kPictureSize / 2);
  painter.setFont(font);
  painter.setPen(QColor(0xF4, 0xEF, 0xD8));
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("T"));
  return picture;
}

/// A label whose whole text is a link: a click follows it, and so do Enter and Space once Tab
/// has brought the focus to it.
class LinkLabel final : public QLabel {
 public:
  LinkLabel(const char* name, const QString& text, QWidget* parent)
      : QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent) {
    setObjectName(name);
    setTextFormat(Qt::RichText);
    // Only the mouse is enabled here; the keyboard is handled in keyPressEvent instead.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::TabFocus);
    // The transparent border takes the same space as the focus frame, so the label does not change
    // size when it gains focus.
    setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                 "QLabel:focus { border: 1px dotted palette(text); }"));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        // Emits the same signal as a click, so the dialog's slots work the same for keys and
        // mouse.
        emit linkActivated(QStringLiteral("#"));
        break;
      default:
        QLabel::keyPressEvent(event);
    }
  }
};

/// The help page beside the program, at `section` when one is given.
QUrl helpPage(const QString& section = {}) {
  // The path goes through QFile::decodeName so it is read in the local 8-bit file-name encoding.
  const QByteArray path = QByteArray::fromStdString(tavrix::HelpFilePath().string());
  QUrl url = QUrl::fromLocalFile(QFile::decodeName(path));
  // The fragment is set without '#'; QUrl adds the separator.
  if (!section.isEmpty()) url.setFragment(section);
  return url;
}

}  // namespace

TmyAboutBox::TmyAboutBox(QWidget* parent)
    : QDialog(parent),
      openDocument([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      ProgramIcon(newNamedLabel("ProgramIcon", {}, this)),
      ProductName(newNamedLabel("ProductName", QStringLiteral("Tavrix For KORVN"), this)),
      Version(newNamedLabel("Version", QStringLiteral("The order-of-battle editor of the Korvane data tools"),
                            this)),
      Copyright(newNamedLabel("Copyright", QStringLiteral("Made by the Korvane data tools project"), this)),
      Label4(new LinkLabel("Label4", QStringLiteral("Tavrix help"), this)),
      Label5(new LinkLabel("Label5", QStringLiteral("Help on the File menu tools"), this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName("myAboutBox");
  setWindowTitle(QStringLiteral("About Tavrix For KORVN"));
  // Removes the title-bar help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  ProgramIcon->setPixmap(hexPicture());
  QFont bold = ProductName->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  ProductName->setFont(bold);

  auto* texts = new QVBoxLayout;
  for (QLabel* label : {ProductName, Version, Copyright}) texts->addWidget(label);
  texts->addSpacing(8);
  texts->addWidget(Label4, 0, Qt::AlignLeft);  // the focus frame hugs the link
  texts->addWidget(Label5, 0, Qt::AlignLeft);
  auto* top = new QHBoxLayout;
  top->addWidget(ProgramIcon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // linkActivated carries the link text; the slots take no arguments, so Qt drops it.
  connect(Label4, &QLabel::linkActivated, this, &TmyAboutBox::Label4Click);
  connect(Label5, &QLabel::linkActivated, this, &TmyAboutBox::Label5Click);
}

void TmyAboutBox::Label4Click() { openDocument(helpPage()); }
void TmyAboutBox::Label5Click() { openDocument(helpPage(kToolsSection)); }

void TmyAboutBox::showEvent(QShowEvent* event) {
  // The base class runs first. Then focus returns to OK on every show, even when the user had
  // tabbed to a link before.
  QDialog::showEvent(event);
  OKButton->setFocus();
}
