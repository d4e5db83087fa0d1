// VRK's one window: the loaded file's name and comment, the buttons, and three pages with the
// cost breakdown, the weapon values and the editable scales. The window holds the calculator
// and shows what it reports; every question goes through the dialog seam.
#pragma once

#include <QMainWindow>
#include <memory>

#include "Calculator.h"

class GridModel;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

/// Gives the program its title, "KV Points Calc", which captions its plain messages and error
/// boxes. The title is the application's name, not a display name: the X11 platform would add a
/// display name to every window caption.
void SetApplicationTitle();

class TFormMain : public QMainWindow, public vrk::CalcHost {
  Q_OBJECT

 public:
  /// `executable`: the program's own path; its directory is ProgramDir and its settings file
  /// is named after it.
  explicit TFormMain(const QString& executable, QWidget* parent = nullptr);
  ~TFormMain() override;

  vrk::Calculator& Calc() { return *calc_; }

  // The controls, named as the window's code refers to them.
  QLineEdit* EditOBFileName;
  QLineEdit* EditOBInfo;
  QPushButton* BitBtnReCalc;
  QPushButton* BitBtnWriteOOB;
  QPushButton* BitBtnLoadOB;
  QPushButton* BitBtnBatchCalc;
  QPushButton* BitBtnExit;
  QPushButton* BitBtnLoadScales;
  QPushButton* BitBtnsavescales;
  QLabel* StatusBar1;
  QTabWidget* PageControl1;
  QWidget* TabSheetCost;
  QWidget* TabSheetWeapons;
  QWidget* TabSheetScales;
  QTableView* StringGridCosts;
  QTableView* StringGridWpns;
  QTableView* StringGridScales;

 public slots:
  void BitBtnLoadOBClick();
  void BitBtnReCalcClick();
  void BitBtnWriteOOBClick();
  void BitBtnExitClick();
  void BitBtnBatchCalcClick();
  void BitBtnLoadScalesClick();
  void BitBtnsavescalesClick();

  // What the calculator shows.
  void SetStatusText(const std::string& text) override;
  void SetFileNameText(const std::string& text) override;
  void SetCommentText(const std::string& text) override;
  void ShowFileButtons() override;
  void ProcessMessages() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  /// During a batch, closing stops the batch once the file being written is whole; the window
  /// closes when the batch has ended.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate(const QString& executable);
  QWidget* buildTopPanel();
  QWidget* buildScalesPage();
  void refreshGrids();

  std::unique_ptr<vrk::Calculator> calc_;
  GridModel* costsModel_;
  GridModel* weaponsModel_;
  GridModel* scalesModel_;
  bool closeAfterBatch_ = false;  // the window was closed while a batch ran
};
