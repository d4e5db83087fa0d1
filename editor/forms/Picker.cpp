/*
 * Builds the pick-list dialog and runs one pick on it. Pick stores the kind, fills the list with
 * that kind's lines from the order of battle, runs the dialog through the dialog seam and turns
 * the answered row position into a value with PickedValue. OK and a double click on a line both
 * accept, and Cancel rejects, so runModal answers either the current row or kPickCancelled.
 * PickKind and PickResult keep the running or last pick between these calls. The free Pick uses
 * the program's PickForm when it is set, else a dialog that lives only for that one pick.
 */
#include "Picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "Globals.h"
#include "PickLists.h"
#include "QtText.h"

using namespace tavrix;

TPickForm::TPickForm(QWidget* parent)
    : QDialog(parent), Panel1(new QFrame(this)), ListBox1(new QListWidget(Panel1)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      BitBtn1(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName("PickForm");
  setWindowTitle(QStringLiteral("Pick List"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Panel1->setObjectName("Panel1");
  ListBox1->setObjectName("ListBox1");
  OKBtn->setObjectName("OKBtn");
  BitBtn1->setObjectName("BitBtn1");

  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);  // a thousand lines fill at once
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(ListBox1);

  OKBtn->setDefault(true);
  OKBtn->setAutoDefault(true);
  // OK is the default button and Cancel is not auto-default, so Enter in the list accepts the
  // current line rather than cancelling.
  BitBtn1->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(BitBtn1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->addLayout(buttons);
  setFixedSize(360, 440);

  connect(OKBtn, &QPushButton::clicked, this, &TPickForm::OKBtnClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TPickForm::ListBox1DblClick);
}

void TPickForm::OKBtnClick() { accept(); }

void TPickForm::ListBox1DblClick() { accept(); }

std::int32_t TPickForm::Pick(std::uint8_t kind) {
  PickKind = kind;
  PickResult = -1;
  FillPickList();
  // The seam passes on runModal's answer: the current row, or kPickCancelled.
  const int position = dialogs::current().runDialog(PickCaption(kind), [this] { return runModal(); });
  // A position outside the list leaves PickResult at -1. An example is row -1 when an empty list
  // had no current line.
  if (position == kPickCancelled)
    PickResult = kPickCancelled;
  else if (position >= 0 && position < ListBox1->count())
    PickResult = PickedValue(PickKind, position);
  return PickResult;  // -1: the dialog closed with no line selected
}

void TPickForm::FillPickList() {
  ListBox1->clear();
  // Replaces the constructor's generic title with the caption of the kind being picked.
  setWindowTitle(QString::fromStdString(PickCaption(PickKind)));
  QStringList lines;
  // The pick lines are Windows-1252 bytes and are converted line by line before they are added in
  // one call.
  for (const std::string& line : PickLines(OrderOfBattle, PickKind)) lines << qtext::fromCp1252(line);
  ListBox1->addItems(lines);
  // Opening on the first line lets OK or Enter pick it without a click; on an empty list no row
  // becomes current.
  ListBox1->setCurrentRow(0);
  ListBox1->scrollToTop();
}

int TPickForm::runModal() {
  ListBox1->setFocus();
  if (exec() != QDialog::Accepted) return kPickCancelled;
  return ListBox1->currentRow();
}

std::int32_t Pick(std::uint8_t kind) {
  // When no program-wide dialog exists, the local one is built, used and destroyed within this
  // call.
  if (PickForm) return PickForm->Pick(kind);
  TPickForm ownList;  // pages working without the program's windows
  return ownList.Pick(kind);
}
