#include "UnitsPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "Globals.h"
#include "Win1252.h"

using namespace tavrix;

UnitsPage::UnitsPage(QWidget* parent)
    : QWidget(parent), numberLabel_(new QLabel(this)), nameEdit_(new QLineEdit(this)) {
  auto* layout = new QFormLayout(this);
  layout->addRow(numberLabel_);
  layout->addRow(QStringLiteral("Name"), nameEdit_);
}

void UnitsPage::ShowUnit() {
  numberLabel_->setText(QString::number(CurrentUnit));
  nameEdit_->setText(QString::fromStdString(cp1252::toUtf8(OrderOfBattle.Units[CurrentUnit].Name)));
}

bool UnitsPage::SaveUnit() {
  OrderOfBattle.Units[CurrentUnit].Name = cp1252::fromUtf8(nameEdit_->text().toStdString()).substr(0, kMaxName);
  return true;
}

void UnitsPage::ClearUnitForm() { nameEdit_->clear(); }
