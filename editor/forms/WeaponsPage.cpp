#include "WeaponsPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "Globals.h"
#include "Win1252.h"

using namespace tavrix;

WeaponsPage::WeaponsPage(QWidget* parent)
    : QWidget(parent), numberLabel_(new QLabel(this)), nameEdit_(new QLineEdit(this)) {
  auto* layout = new QFormLayout(this);
  layout->addRow(numberLabel_);
  layout->addRow(QStringLiteral("Name"), nameEdit_);
}

void WeaponsPage::ShowWeapon() {
  numberLabel_->setText(QString::number(CurrentWeapon));
  nameEdit_->setText(QString::fromStdString(cp1252::toUtf8(OrderOfBattle.Weapons[CurrentWeapon].Name)));
}

bool WeaponsPage::SaveWeapon() {
  OrderOfBattle.Weapons[CurrentWeapon].Name = cp1252::fromUtf8(nameEdit_->text().toStdString()).substr(0, kMaxName);
  return true;
}

void WeaponsPage::ClearWeaponForm() { nameEdit_->clear(); }
