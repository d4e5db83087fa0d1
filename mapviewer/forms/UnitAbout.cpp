/*
 * Builds a fixed-size about dialog with a title, credit lines and four link labels, each opening
 * one section of the help page. Each link label stores its section twice, in its href and in a
 * dynamic property; opening reads only the property, builds a file URL to helpFile_ with that
 * section as its fragment and passes it to OpenLink. OpenLink defaults to the desktop's handler
 * for the URL and may be replaced after construction.
 */
#include "UnitAbout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Property name under which AddLink stores each label's section for LinkOf to read back.
constexpr const char* kSectionProperty = "helpSection";
}

TFormAbout::TFormAbout(const std::filesystem::path& helpFile, QWidget* parent)
    : QDialog(parent), OpenLink([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      helpFile_(helpFile) {
  setObjectName("FormAbout");
  setWindowTitle("About KV Varn Map Viewer Ver 1.02");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* title = new QLabel("<b>KV Varn Map Viewer</b> &nbsp;Version 1.02", this);
  auto* credits = new QLabel(
      "Part of the Korvane data tools.\n"
      "Lists the scenario maps, reads the game's map files and draws them.\n"
      "Written by the Korvane data tools team.",
      this);
  auto* note = new QLabel("(click link to open in Explorer)", this);
  layout->addWidget(title);
  layout->addWidget(credits);
  layout->addSpacing(8);
  layout->addWidget(note);
  Label3 = AddLink("Using the map viewer", "using");
  Label10 = AddLink("Map files and descriptions", "maps");
  Label11 = AddLink("Zoom levels and layers", "view");
  Label13 = AddLink("Saving map pictures", "pictures");
  // The href passed by linkActivated is ignored; the label itself chooses the section through its
  // property.
  connect(Label3, &QLabel::linkActivated, this, [this] { Label3Click(); });
  connect(Label10, &QLabel::linkActivated, this, [this] { Label10Click(); });
  connect(Label11, &QLabel::linkActivated, this, [this] { Label11Click(); });
  connect(Label13, &QLabel::linkActivated, this, [this] { Label13Click(); });
  for (QLabel* link : {Label3, Label10, Label11, Label13}) layout->addWidget(link);
  layout->addSpacing(8);
  BitBtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
  BitBtnOK->setDefault(true);
  layout->addWidget(BitBtnOK, 0, Qt::AlignHCenter);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
}

QLabel* TFormAbout::AddLink(const QString& text, const char* section) {
  // The section goes in as the fragment and the escaped text as the visible words; for example
  // "pictures" and "Saving map pictures" give an anchor with href "#pictures" showing that text.
  auto* link = new QLabel(QString("<a href=\"#%1\" style=\"color: blue; text-decoration: underline\">%2</a>")
                              .arg(section, text.toHtmlEscaped()),
                          this);
  link->setProperty(kSectionProperty, QString(section));
  // Lets the link be followed with the mouse and reached and followed from the keyboard.
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  return link;
}

QUrl TFormAbout::LinkOf(const QLabel* label) const {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(helpFile_.string()));
  url.setFragment(label->property(kSectionProperty).toString());
  return url;
}

void TFormAbout::Open(const QLabel* label) { OpenLink(LinkOf(label)); }

void TFormAbout::Label3Click() { Open(Label3); }
void TFormAbout::Label10Click() { Open(Label10); }
void TFormAbout::Label11Click() { Open(Label11); }
void TFormAbout::Label13Click() { Open(Label13); }
