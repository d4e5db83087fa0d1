#include "FormationsPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "Globals.h"
#include "Win1252.h"

using namespace tavrix;

FormationsPage::FormationsPage(QWidget* parent)
    : QWidget(parent), numberLabel_(new QLabel(this)), nameEdit_(new QLineEdit(this)) {
  auto* layout = new QFormLayout(this);
  layout->addRow(numberLabel_);
  layout->addRow(QStringLiteral("Name"), nameEdit_);
}

void FormationsPage::ShowFormation() {
  numberLabel_->setText(QString::number(CurrentFormation));
  nameEdit_->setText(QString::fromStdString(cp1252::toUtf8(OrderOfBattle.Formations[CurrentFormation].Name)));
}

bool FormationsPage::SaveFormation() {
  OrderOfBattle.Formations[CurrentFormation].Name = cp1252::fromUtf8(nameEdit_->text().toStdString()).substr(0, kMaxName);
  return true;
}

void FormationsPage::ClearFormationForm() { nameEdit_->clear(); }
