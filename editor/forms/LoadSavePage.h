// The Load/Save page of the main window: the data directory, the list of its 44
// order-of-battle files, and opening, saving, saving under another name and dumping the
// loaded file. What the frame shows afterwards (caption, status, page) it learns from the
// signals.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class DirectoryTree;
class QListWidget;
class QModelIndex;
class QPushButton;
class QTreeView;
class QUrl;

class LoadSavePage : public QWidget {
  Q_OBJECT
 public:
  explicit LoadSavePage(QWidget* parent = nullptr);

  /// Rebuilds the file list from the current directory and selects the first existing file.
  void SetList();
  /// Opens the file of the selected line (double click, Open, Enter).
  void TibListBoxDblClick();
  void OpenBtnClick() { TibListBoxDblClick(); }
  /// Writes the loaded file back (Save button, File > Save Current File).
  void SaveBtnClick();
  /// Writes the loaded order of battle under a name chosen in the file dialog.
  void SaveAsBtnClick();
  /// Writes the three CSV dump files of the loaded file.
  void ExportBtnClick();
  /// Takes the directory the browser now shows as the data directory, enters it and lists its
  /// files. False (and the user told) when it cannot be entered.
  bool DirectoryListBox1Change();
  /// Opens the help file beside the program.
  void Button1Click();

  /// Moves the directory browser to `dir`; a directory other than the one shown runs
  /// DirectoryListBox1Change. True when that listed the directory's files.
  bool ShowDirectory(const QString& dir);
  QString shownDirectory() const { return shownDirectory_; }

  /// Opens a document in the desktop's viewer; tests replace it.
  std::function<bool(const QUrl&)> openDocument;

  QListWidget* TibListBox;
  QPushButton* OpenBtn;
  QPushButton* SaveBtn;
  QPushButton* SaveAsBtn;
  QPushButton* ExportBtn;
  QPushButton* Button1;
  QPushButton* ExitButton;
  QTreeView* DirectoryListBox1;

 signals:
  /// The page did something the status bar reports.
  void statusChanged(const QString& text);
  /// A file was loaded; `pathText` is the data directory, "/" and the file's list line.
  void fileOpened(const QString& pathText);
  void exitRequested();

 protected:
  /// Enter anywhere on the page but on a button or in the directory browser opens the file.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Three columns as wide as the list, or more when the lines would otherwise run on beyond
  /// the list's width, as long as each column still shows its longest line whole; never a
  /// column narrower than its longest line.
  void fitFileColumns();
  QPushButton* addButton(const QString& caption, const QString& hint);
  void buildDirectoryBrowser();
  /// Opens the way down to `index` in the browser, makes it current and brings it into view.
  void revealDirectory(const QModelIndex& index);
  void keepShownDirectoryInView();
  bool directoryHighlighted(const QString& dir);

  DirectoryTree* directories_;  // made once the browser is first drawn
  QString shownDirectory_;
  bool keepShownInView_ = false;  // until the user scrolls, clicks or types in the browser
};
