// The editor's main window: one nation's order of battle on five pages (Units, Weapons,
// Formations, Info, Load/Save), the record toolbar with navigation and find, the function
// keys, the status bar and the menu. Creating it is the editor's start-up (settings, data
// directory, file list); closing it asks first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QMainWindow>

#include "RecordNavigation.h"

class FormationsPage;
class InfoPage;
class LoadSavePage;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;
class UnitsPage;
class WeaponsPage;

/// The program's own directory, with a trailing '/': where the settings and help files lie.
std::string ProgramDirectory();

class TSDIAppForm : public QMainWindow {
  Q_OBJECT
 public:
  /// Builds the window and starts the editor: settings from `editorDir`, the data directory,
  /// the file list.
  explicit TSDIAppForm(const std::string& editorDir = ProgramDirectory(), QWidget* parent = nullptr);
  /// Releases the file buffer and the unit-class names.
  ~TSDIAppForm() override;

  /// Reads the settings file into the editor's globals and applies its hint settings.
  void readinifile();
  /// Asks before the window closes; true lets it close.
  bool FormCloseQuery();
  void ExitItemClick() { close(); }
  void ExitButtonClick() { close(); }

  // Entering a page (run when the page becomes current).
  void UnitsEnter();
  void WeaponsEnter();
  void FormationsEnter();
  void LoadEnter();
  void InfoEnter();

  /// Enables or disables the record toolbar and the find box together.
  void SetButtons(bool enabled);
  /// Rebuild a record list and select the line of record n.
  void UnitlistboxInit(int n);
  void wpnlistboxInit(int n);
  void FormationlistboxInit(int n);

  void Fwd1BtnClick();
  void Back1BtnClick();
  void Fwd1BtnMouseDown(Qt::MouseButton button);
  void Back1BtnMouseDown(Qt::MouseButton button);
  void CommitButtonClick();
  void RestoreButtonClick();
  void EraseButtonClick();
  void SpeedButtonFindClick();

  // Copy and paste through the paste buffers (SdimainCopyPaste.cpp).
  /// Copies the record page into its transfer record and lets the user store it in a slot of
  /// the paste buffer, or copy the whole table. Nothing on the other pages.
  void CopyButtonClick();
  /// Lets the user choose a slot to show on the record page (stored only by Commit), or
  /// replace the whole table with the buffer. Nothing on the other pages.
  void PasteButtonClick();
  /// Page controls to transfer record, clamped as a Commit clamps them; false (after the error
  /// box, with the transfer record unchanged) when a text is no number.
  bool FillXferBufferWpn();
  bool FillXferBufferUnit();
  bool FillXferBufferFormation();
  /// Transfer record to page controls.
  void PasteToWeapon();
  void PasteToUnit();
  void PasteToFormation();
  /// The window's own keys (F12 Commit, F11/F3 Find, F9 Restore), whichever control has
  /// the focus. True when the key was one of them.
  bool FormKeyDown(int key);
  void SaveAs1Click();

  // The whole-file tools of the File menu and the about box.
  /// Opens the renationalise dialog on the loaded file's nation, then shows the Units page's
  /// record again.
  void Renationalise1Click();
  /// Takes 50 from the years of 50 or more and shows record 1 of the record page in use.
  void YearFixMenuClick();
  /// After the user agrees, gives every unit its summer icon for winter and desert.
  void InitialiseIcons1Click();
  void About1Click();
  /// Shows the database checks window unless it is already on screen.
  void FindformClick();
  /// The checks window reports being on screen (the menu entry is greyed) or closed.
  void SetChecksWindowOpen(bool open);
  /// Follows `window` being shown and closed as the database checks window.
  void watchChecksWindow(QWidget* window);

  void SetStatus(const QString& text);
  /// The text the status bar shows.
  QString statusText() const;

  // Controls, named as the rest of the editor refers to them.
  QTabWidget* Viewer;
  // The record pages exist from the start; they are put into their tabs when the window is
  // first drawn or a record page is entered, whichever comes first.
  UnitsPage* unitsPage;
  WeaponsPage* weaponsPage;
  FormationsPage* formationsPage;
  InfoPage* infoPage;
  LoadSavePage* loadPage;
  QListWidget* UnitListBox;
  QListWidget* wpnlistbox;
  QListWidget* FormationListBox;
  QToolButton* EraseButton;
  QToolButton* CopyButton;
  QToolButton* PasteButton;
  QToolButton* PrintButton;
  QToolButton* Back1Btn;
  QToolButton* Fwd1Btn;
  QToolButton* RestoreButton;
  QToolButton* CommitButton;
  QComboBox* EditFind;
  QToolButton* SpeedButtonFind;
  QAction* SaveCurrentFileItem;
  QAction* ExportItem;
  QAction* Renationalise1;
  QAction* InitialiseIcons1;
  QAction* YearFixMenu;
  QAction* SaveFileAsItem;
  QAction* Findform;
  QAction* ExitItem;
  QAction* HelpItem;
  QAction* About1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// What the frame needs of one record page: its list, number, routines and texts.
  struct RecordPage {
    tavrix::RecordKind kind;
    QListWidget* list;
    std::uint16_t* current;
    std::function<void()> show;
    std::function<bool()> save;
    std::function<void()> clear;
    std::string notFoundText;
  };
  template <typename Page>
  static RecordPage bindRecordPage(tavrix::RecordKind kind, QListWidget* list, std::uint16_t* current,
                                   Page* page, void (Page::*show)(), bool (Page::*save)(),
                                   void (Page::*clear)(), const char* recordName);
  /// The record page `CurrentPage` names, or nullptr on the Info and Load/Save pages.
  const RecordPage* currentRecordPage() const;
  const RecordPage& recordPage(tavrix::RecordKind kind) const;

  QToolBar* buildToolbar();
  void buildPages();
  void buildMenu();
  /// Lets the toolbar's row be narrower than its controls, and the window with it.
  void letToolbarGiveWay(QToolBar* toolbar);
  void centreOnScreen();
  void FormCreate(const std::string& editorDir);

  void pageChanged(int index);
  void enterRecordPage(std::uint8_t pageNumber, tavrix::RecordKind kind);
  void fillRecordList(const RecordPage& page, int n);
  void selectListLine(const RecordPage& page);
  void listLineChosen(tavrix::RecordKind kind, int row);
  /// Moves the current record of the page in use by `step` and shows it.
  void moveRecord(const std::function<std::uint16_t(std::uint16_t, int)>& step);
  void rememberSearch(const QString& text);
  /// Shows the copy/paste dialog modally; its result.
  int runPasterDlg();
  /// The Load/Save page opened a file: caption, status and the Units page follow.
  void onFileOpened(const QString& pathText);

  RecordPage pages_[3];
  QLabel* status_;
  /// Puts the record pages into their tabs. Their controls are many, so this waits until the
  /// window is first drawn, or until a record page is needed sooner.
  void attachRecordPages();

  QScrollArea* pageRooms_[3] = {};  // where the Units, Weapons and Formations pages go
  bool recordPagesAttached_ = false;
  bool findEnterPressed_ = false;  // an Enter was pressed in the find box and not yet released
  QWidget* checksWindow_ = nullptr;
  std::uint8_t ChecksWindowOpen = 0;
};
