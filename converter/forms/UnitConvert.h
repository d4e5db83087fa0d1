// The converter's one window: two buttons that convert an edition's set of older-layout files
// found in the current directory into the subdirectory "out", a Quit button and the run's log.
#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "ConvertSetRun.h"
#include "OobConversion.h"

class QPlainTextEdit;
class QPushButton;

class TForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  QPushButton* ButtonConvertWW2 = nullptr;
  QPushButton* ButtonConvertModern = nullptr;
  QPushButton* ButtonQuit = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 public slots:
  void ButtonConvertWW2Click();
  void ButtonConvertModernClick();
  void ButtonQuitClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void runSet(const tallyconv::EditionSet& set);
  void showLog(const std::vector<std::string>& lines);
  void centreOnScreen();

  std::unique_ptr<tallyconv::OobConverter> converter_;  // both file images, reused by every run
  bool centred_ = false;
};
