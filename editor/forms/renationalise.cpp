/*
 * Builds the renationalise dialog: two nation edits, each with a pick button and a name label,
 * above a progress line and the Renumber and Close buttons. init puts the loaded nation into both
 * edits and both labels. Each Renumber click renumbers the in-memory order of battle from the
 * from-edit's nation to the to-edit's, shows the counts and emits renumbered. The pick buttons
 * hand their edit and its name label to pickNation.
 */
#include "renationalise.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Globals.h"
#include "PageControls.h"
#include "QtText.h"
#include "WholeFileTools.h"

using namespace tavrix;
using namespace pages;

namespace {

// The typing limit given to each nation edit; the edit is also made two characters wider than it.
constexpr int kNationTypingLimit = 2;

LimitedEdit* nationEdit(const char* name, QWidget* parent) {
  auto* edit = new LimitedEdit(kNationTypingLimit, parent);
  edit->setObjectName(name);
  edit->setFixedWidth(editWidthFor(edit, kNationTypingLimit + 2));
  return edit;
}

}  // namespace

TRenatDlg::TRenatDlg(QWidget* parent)
    : QDialog(parent),
      Label1(newNamedLabel("Label1", {}, this)),
      Label2(newNamedLabel("Label2", QStringLiteral("Change any"), this)),
      Label3(newNamedLabel("Label3", QStringLiteral("To"), this)),
      RenatFromEdit(nationEdit("RenatFromEdit", this)),
      UnitWpn1PickBtn(newPickButton("UnitWpn1PickBtn", this)),
      Label4(newNamedLabel("Label4", {}, this)),
      RenatToEdit(nationEdit("RenatToEdit", this)),
      SpeedButton1(newPickButton("SpeedButton1", this)),
      Label5(newNamedLabel("Label5", {}, this)),
      Label6(newNamedLabel("Label6", {}, this)),
      BitBtn1(newNamedButton("BitBtn1", QStringLiteral("Renumber"), this)),
      BitBtn2(newNamedButton("BitBtn2", QStringLiteral("&Close"), this)) {
  setObjectName("RenatDlg");
  setWindowTitle(QStringLiteral("Renationalise Dialogue"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* grid = new QGridLayout;
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(RenatFromEdit, 0, 1);
  grid->addWidget(UnitWpn1PickBtn, 0, 2);
  grid->addWidget(Label4, 0, 3);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(RenatToEdit, 1, 1);
  grid->addWidget(SpeedButton1, 1, 2);
  grid->addWidget(Label5, 1, 3);
  grid->setColumnStretch(3, 1);
  // Column 3 holds the nation names, and the fixed-size layout sizes the dialog from its contents,
  // so this keeps room for about 24 characters of name.
  grid->setColumnMinimumWidth(3, fontMetrics().averageCharWidth() * 24);

  BitBtn1->setDefault(true);  // Enter renumbers
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(grid);
  layout->addWidget(Label6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BitBtn1, &QPushButton::clicked, this, &TRenatDlg::BitBtn1Click);
  // Close only accepts; a Renumber click leaves the dialog open for another run.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(UnitWpn1PickBtn, &QToolButton::clicked, this, &TRenatDlg::UnitWpn1PickBtnClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TRenatDlg::SpeedButton1Click);
}

void TRenatDlg::init(std::uint16_t nation) {
  Label1->setText(qtext::fromCp1252(CurrentTibText(nation)));
  const QString number = QString::number(nation);
  const QString name = qtext::fromCp1252(NationName(nation));
  RenatFromEdit->setText(number);
  Label4->setText(name);
  Label5->setText(name);
  RenatToEdit->setText(number);
}

void TRenatDlg::BitBtn1Click() {
  // If the renumbering fails, the line keeps this start text rather than the counts of an earlier
  // run.
  Label6->setText(QString::fromLatin1(kRenumberStartText));
  SlotCounts counts;
  const bool numbers = commitReportingErrors(
      [&] { counts = RenumberNation(OrderOfBattle, utf8Of(RenatFromEdit), utf8Of(RenatToEdit)); });
  // Here counts still holds its default, so nothing is reported or emitted.
  if (!numbers) return;  // the error box has been shown; no slot changed
  const QString text = QString::fromStdString(RenumberText(counts));
  Label6->setText(text);
  emit renumbered(text);
}

void TRenatDlg::UnitWpn1PickBtnClick() { pickNation(RenatFromEdit, Label4); }
void TRenatDlg::SpeedButton1Click() { pickNation(RenatToEdit, Label5); }

void TRenatDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Selecting the from-number means the first keystrokes replace it.
  RenatFromEdit->setFocus();
  RenatFromEdit->selectAll();
}
