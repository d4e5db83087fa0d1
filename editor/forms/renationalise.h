// The renationalise dialog: gives the units and formations of one nation another nation's
// number in the order of battle in memory, as often as the user likes before closing it.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QToolButton;
namespace pages {
class LimitedEdit;
}

class TRenatDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRenatDlg(QWidget* parent = nullptr);

  /// Prepares the dialog for the loaded file's `nation`: both edits and both names show it.
  /// The progress line keeps the text of the dialog's last use.
  void init(std::uint16_t nation);

  QLabel* Label1;  // the loaded file's nation
  QLabel* Label2;
  QLabel* Label3;
  pages::LimitedEdit* RenatFromEdit;
  QToolButton* UnitWpn1PickBtn;
  QLabel* Label4;  // name of the from-nation
  pages::LimitedEdit* RenatToEdit;
  QToolButton* SpeedButton1;
  QLabel* Label5;  // name of the to-nation
  QLabel* Label6;  // progress
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 public slots:
  /// Renumbers every unit and formation slot of the from-nation to the to-nation and reports
  /// the counts. A nation text that is no number shows the error box and changes nothing.
  void BitBtn1Click();
  void UnitWpn1PickBtnClick();
  void SpeedButton1Click();

 signals:
  /// A renumbering ended with `text` ("Processed : 12 Units, 3 Formations"), which the main
  /// window copies to its status bar.
  void renumbered(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
};
