// The database checks window: read-only checks and finders over the order of battle in
// memory, and a scratchpad that is loaded, saved and printed. It is shown beside the main
// window (not modal) and only hidden when closed; the main window watches it being shown and
// hidden to grey its menu entry, so this window knows nothing of the main window.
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

  QPushButton* Button1;
  QLabel* Label1;
  QTabWidget* PageControlMain;
  QTabWidget* PageControl1;
  QTabWidget* PageControlUnits;
  QTabWidget* PageControlwpns;
  QWidget* TabSheetFormationPage;
  QWidget* TabSheetUnitChecks;
  QWidget* TabSheetWpnCheck;
  QWidget* TabSheetScratchpad;
  QWidget* TabSheetUnitClass;
  QWidget* TabSheetBrokenLinks;
  QWidget* TabSheetUnitFinder;
  QWidget* TabSheetPlFinder;
  QWidget* TabSheetCompanyFinder;
  QWidget* TabSheetX3Check;
  QWidget* TabSheetUnitFind;
  QWidget* TabSheetForeignUnits;
  QWidget* TabSheetWpnUsers;
  QWidget* TabSheetWpnClass;
  QListWidget* ListBox1;
  QListWidget* ListBoxUnits;
  QListWidget* ListBoxPlatoons;
  QListWidget* ListBoxCompanies;
  QListWidget* ListBoxIndUnitFind;
  QListWidget* ListBoxWpns1;
  QListWidget* ListBoxWpnsClasses;
  TextMemo* Memo1;
  TextMemo* Memo2;
  TextMemo* Memo3;
  TextMemo* Memo4;
  TextMemo* Memo5;
  TextMemo* Memo6;
  TextMemo* Memo7;
  TextMemo* Memo8;
  TextMemo* Memo9;
  TextMemo* MemoFoundUnits;
  TextMemo* MemoScratch;
  TextMemo* Memotmp;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* Label2;
  QLabel* Label3;
  QToolButton* SpeedButtonload;
  QToolButton* SpeedButtonSave;
  QToolButton* SpeedButtonPrint;
  QToolButton* SpeedButtonprinterfont;

  /// The unit class last chosen on the Check Unit Class page.
  std::int32_t SelectedClass = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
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

  QLabel* status_;
  QFont printerFont_;
  std::string openFileName_;  // the file last chosen in the Load dialog
  struct PageEntry {
    const char* status;
    std::function<void()> refresh;
  };
  std::vector<std::pair<QWidget*, PageEntry>> pageEntries_;
};
