// The database checks window: read-only checks and finders over the order of battle in
// memory, and a scratchpad that is loaded, saved and printed. It is shown beside the main
// window (not modal) and only hidden when closed; the main window watches it being shown and
// hidden to grey its menu entry, so this window knows nothing of the main window.
// The program creates it at start, hidden; its controls are built when it is first shown, so
// that a run that never opens it does not pay for them. Until then its control members are null.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QFont>
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QToolButton;
class TextMemo;

namespace dialogs {
struct PrinterChoice;
}

class TFormFormSearch : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormFormSearch(QWidget* parent = nullptr);

  /// Builds the controls before the first show.
  void setVisible(bool visible) override;

  /// Refills every candidate list from the order of battle in memory (run at every show).
  void FillAllLists();
  void FillTemplateUnitList();
  void FillPlatoonList();
  void FillCompanyList();
  void ShowForeignUnits();
  void FillWeaponList();
  void FillWeaponClassList();

  void RunUnitClassCheck();
  void RunBrokenLinksCheck();
  void RunX3DatesCheck();

  void Button1Click() { close(); }
  void BitBtn1Click() { RunBrokenLinksCheck(); }
  void BitBtn2Click() { RunX3DatesCheck(); }

  // A line chosen by the user in a list, with the mouse or the keyboard.
  void ListBox1Click();
  void ListBoxUnitsClick();
  void ListBoxPlatoonsClick();
  void ListBoxCompaniesClick();
  void ListBoxIndUnitFindClick();
  void ListBoxWpns1Click();
  void ListBoxWpnsClassesClick();

  // The user switched pages (a page set by code runs none of these).
  void PageControl1Change();
  void PageControlUnitsChange();
  void PageControlwpnsChange();
  /// Only the Scratchpad has a status text; the other outer pages keep the text and lists.
  void PageControlMainChange();

  void SpeedButtonloadClick();
  void SpeedButtonSaveClick();
  void SpeedButtonPrintClick();
  void SpeedButtonprinterfontClick();

  QString statusText() const;
  const QFont& printerFont() const { return printerFont_; }

  QPushButton* Button1 = nullptr;
  QLabel* Label1 = nullptr;
  QTabWidget* PageControlMain = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTabWidget* PageControlUnits = nullptr;
  QTabWidget* PageControlwpns = nullptr;
  QWidget* TabSheetFormationPage = nullptr;
  QWidget* TabSheetUnitChecks = nullptr;
  QWidget* TabSheetWpnCheck = nullptr;
  QWidget* TabSheetScratchpad = nullptr;
  QWidget* TabSheetUnitClass = nullptr;
  QWidget* TabSheetBrokenLinks = nullptr;
  QWidget* TabSheetUnitFinder = nullptr;
  QWidget* TabSheetPlFinder = nullptr;
  QWidget* TabSheetCompanyFinder = nullptr;
  QWidget* TabSheetX3Check = nullptr;
  QWidget* TabSheetUnitFind = nullptr;
  QWidget* TabSheetForeignUnits = nullptr;
  QWidget* TabSheetWpnUsers = nullptr;
  QWidget* TabSheetWpnClass = nullptr;
  QListWidget* ListBox1 = nullptr;
  QListWidget* ListBoxUnits = nullptr;
  QListWidget* ListBoxPlatoons = nullptr;
  QListWidget* ListBoxCompanies = nullptr;
  QListWidget* ListBoxIndUnitFind = nullptr;
  QListWidget* ListBoxWpns1 = nullptr;
  QListWidget* ListBoxWpnsClasses = nullptr;
  TextMemo* Memo1 = nullptr;
  TextMemo* Memo2 = nullptr;
  TextMemo* Memo3 = nullptr;
  TextMemo* Memo4 = nullptr;
  TextMemo* Memo5 = nullptr;
  TextMemo* Memo6 = nullptr;
  TextMemo* Memo7 = nullptr;
  TextMemo* Memo8 = nullptr;
  TextMemo* Memo9 = nullptr;
  TextMemo* MemoFoundUnits = nullptr;
  TextMemo* MemoScratch = nullptr;
  TextMemo* Memotmp = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QToolButton* SpeedButtonload = nullptr;
  QToolButton* SpeedButtonSave = nullptr;
  QToolButton* SpeedButtonPrint = nullptr;
  QToolButton* SpeedButtonprinterfont = nullptr;

  /// The unit class last chosen on the Check Unit Class page.
  std::int32_t SelectedClass = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  /// The controls, then the start state (FormCreate).
  void buildWindow();
  void FormCreate();
  QWidget* buildFormationPages();
  QWidget* buildUnitPages();
  QWidget* buildWeaponPages();
  QWidget* buildScratchpadPage();
  /// A page of a candidate list beside its result memo; `chosen` runs when a line is chosen.
  QWidget* listPage(QListWidget*& list, TextMemo*& memo, void (TFormFormSearch::*chosen)());
  /// A page of a "Run Search" button above its result memo, with `labels` between them.
  QWidget* searchPage(QPushButton*& button, TextMemo*& memo, void (TFormFormSearch::*run)(),
                      std::initializer_list<QLabel*> labels = {});
  /// Status text and refresh of the inner page that has just become current in `pages`.
  void innerPageEntered(QTabWidget* pages);
  void setStatus(const QString& text);
  void showPrinterFontCaption();
  /// The scratchpad text to print, broken into lines as the staging memo wraps them.
  QStringList stagedPrintLines() const;
  void printStagedText(const dialogs::PrinterChoice& choice);
  /// Draws the staged lines in the printer font, page after page; false when the device fails.
  bool drawStagedText(QPagedPaintDevice& device) const;

  QLabel* status_ = nullptr;
  QFont printerFont_;
  std::string openFileName_;  // the file last chosen in the Load dialog
  struct PageEntry {
    const char* status;
    std::function<void()> refresh;
  };
  std::vector<std::pair<QWidget*, PageEntry>> pageEntries_;
};
