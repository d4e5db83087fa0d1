/*
 * Edits the loaded order of battle's comment in a single length-limited line edit, shown under a
 * bold title and above a note. ShowInfo converts the stored comment from CP1252 for display.
 * SaveInfo converts the edit back, keeps at most kMaxComment bytes and shows the stored result
 * again, so the edit always shows exactly what was kept.
 */
#include "InfoPage.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Globals.h"
#include "PageControls.h"
#include "QtText.h"

using namespace tavrix;

InfoPage::InfoPage(QWidget* parent)
    : QWidget(parent), TavCommentEdit(new pages::LimitedEdit(static_cast<int>(kMaxComment), this)) {
  TavCommentEdit->setObjectName("TavCommentEdit");
  auto* title =
      new QLabel(QStringLiteral("OB file Comments - use for copyright and version info etc."), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* note = new QLabel(
      QStringLiteral("(This string appears at the foot of the Encyclopaedia page for the ob)"), this);
  // Under a large font the texts wrap rather than making the page wider than the window.
  for (QLabel* label : {title, note}) label->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(TavCommentEdit);
  layout->addWidget(note);
  layout->addStretch();
}

void InfoPage::ShowInfo() {
  TavCommentEdit->setText(qtext::fromCp1252(OrderOfBattle.Comment));
  TavCommentEdit->setFocus();
}

void InfoPage::SaveInfo() {
  // The cut is made after the conversion, so the limit counts CP1252 bytes; anything beyond
  // kMaxComment is dropped.
  OrderOfBattle.Comment = qtext::toCp1252(TavCommentEdit->text()).substr(0, kMaxComment);
  ShowInfo();
}
