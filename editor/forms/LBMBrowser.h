// The picture browser: picks a unit picture by looking at it. The picture of the current
// number sits in the middle, the four before it and the four after it around it; a click on
// a picture moves it to the middle. One browser lives for the whole run, so every opening
// continues where the last one left off.
#pragma once

#include <QDialog>

#include <array>

class PreviewImage;
class QLineEdit;
class QPushButton;
namespace pages {
class UpDown;
}

class TLBMBrowseForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLBMBrowseForm(QWidget* parent = nullptr);

  /// The picture number chosen last (OK or a click on a picture); 5 at first.
  int GetSelectedLBM() const { return SelectedLBM; }
  /// Loads the nine pictures around the current number. A picture that cannot be read is
  /// hidden and its message shown once, after the others are loaded.
  void RefreshThumbnails();

  /// The nine images, from the current number - 4 to + 4.
  const std::array<PreviewImage*, 9>& images() const { return images_; }

 public slots:
  void LBMIDEditChange() { RefreshThumbnails(); }
  void IncrementsEditChange();
  void OKButtonClick();
  void TheLBMImageClick() { choose(currentNumber()); }
  void LBMImageMinus4Click() { chooseNeighbour(-4); }
  void LBMImageMinus3Click() { chooseNeighbour(-3); }
  void LBMImageMinus2Click() { chooseNeighbour(-2); }
  void LBMImageMinus1Click() { chooseNeighbour(-1); }
  void LBMImagePlus1Click() { chooseNeighbour(1); }
  void LBMImagePlus2Click() { chooseNeighbour(2); }
  void LBMImagePlus3Click() { chooseNeighbour(3); }
  void LBMImagePlus4Click() { chooseNeighbour(4); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildThumbnails();
  QWidget* buildControls();
  /// The number in LBMIDEdit, 0..99999.
  int currentNumber() const;
  /// Selects picture `number` and makes it the current one.
  void choose(int number);
  void chooseNeighbour(int offset);

  std::array<PreviewImage*, 9> images_{};
  QLineEdit* LBMIDEdit;
  pages::UpDown* LBMUpDown;
  QLineEdit* IncrementsEdit;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  int SelectedLBM = 5;
  bool refreshed_ = false;  // whether the pictures were ever loaded
};
