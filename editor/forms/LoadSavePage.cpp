/*
 * Builds the Load/Save page: a wrapping list of order-of-battle file lines above a directory
 * browser and a column of buttons. Choosing a directory in the browser enters it as the process's
 * current directory and as DefaultDir, and SetList then refills the file list. Open, Save, Save As
 * and the CSV dump work on the editor's globals (CurrentNation, FileLoaded) and report through
 * statusChanged and fileOpened. The DirectoryTree model is made only after the browser's first
 * paint, so a ShowDirectory before then only records shownDirectory_, which buildDirectoryBrowser
 * reveals later. An event filter keeps the shown directory centred until the user handles the
 * browser, and refits the list's columns on each resize.
 */
#include "LoadSavePage.h"

#include <filesystem>
#include <system_error>

#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "CsvDump.h"
#include "Dialogs.h"
#include "DirectoryTree.h"
#include "EditorSettings.h"
#include "FileList.h"
#include "Globals.h"
#include "KeyEvents.h"
#include "PageControls.h"
#include "QtText.h"
#include "TibIO.h"

// CurrentPage's page numbers share their names with the page classes: the editor's globals
// are named one by one.
using tavrix::CurrentFormation;
using tavrix::CurrentNation;
using tavrix::CurrentUnit;
using tavrix::CurrentWeapon;
using tavrix::DataDirectory;
using tavrix::DefaultDir;
using tavrix::FileLoaded;
namespace fs = std::filesystem;

namespace {

// ExportBtnClick treats any other count returned by DumpCSV as a failure.
constexpr int kDumpFiles = 3;
constexpr int kFileListColumns = 3;  // at least; more when the lines would not all stand in view

// Converts between QString and the 8-bit file-name encoding of QFile, the form in which DefaultDir
// and the paths passed to std::filesystem are kept.
QString fromLocal8(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string toLocal8(const QString& path) { return QFile::encodeName(path).toStdString(); }

/// The data directory and a name as the caption and the status texts show them.
QString pathText(const QString& name) {
  QString dir = fromLocal8(DataDirectory());
  // A separator is added only when the directory lacks a trailing slash, so "/data" and "/data/"
  // both give "/data/name".
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir + name;
}

/// Opening a file over committed changes that were not saved asks first; true goes on. No is
/// the default, so that a reflex Enter keeps the work.
bool mayDiscardUnsavedChanges() {
  // Nothing is asked when no file is loaded or when the order of battle has no changes.
  if (!FileLoaded || !tavrix::OrderOfBattleChanged()) return true;
  const std::string question = "Discard the unsaved changes to " + tavrix::FileLabel(CurrentNation) + "?";
  return dialogs::current().messageBox(question, "Open File", dialogs::Buttons::YesNo,
                                       dialogs::Icon::Question, dialogs::Button::No) == dialogs::Button::Yes;
}

}  // namespace

// openDocument defaults to the desktop's URL handler, and shownDirectory_ starts at the process's
// current directory. directories_ stays null until the browser is first painted.
LoadSavePage::LoadSavePage(QWidget* parent)
    : QWidget(parent),
      openDocument([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      TibListBox(new QListWidget(this)),
      DirectoryListBox1(new QTreeView(this)),
      directories_(nullptr),
      shownDirectory_(QDir::currentPath()) {
  OpenBtn = addButton(QStringLiteral("Open"),
                      QStringLiteral("Load the selected tib (Or, double-click on a tib to open it)"));
  SaveBtn = addButton(QStringLiteral("Save"),
                      QStringLiteral("Save your edits to disk, overwriting the selected tib"));
  SaveAsBtn =
      addButton(QStringLiteral("Save As.."),
                QStringLiteral("Save your edits to disk, overwriting the selected tav as another filename"));
  ExportBtn = addButton(QStringLiteral("Dump CSV"),
                        QStringLiteral("Print data from currently loaded kvob as 3 csv files"));
  Button1 = addButton(QStringLiteral("Help"), {});
  ExitButton = addButton(QStringLiteral("Exit"), {});
  // Every button is auto-default, so Enter presses the focused button and otherwise Open.
  OpenBtn->setDefault(true);

  TibListBox->setObjectName(QStringLiteral("TibListBox"));
  // Items run top to bottom and wrap into further columns; uniform sizes let the grid size set by
  // fitFileColumns apply to every line.
  TibListBox->setFlow(QListView::TopToBottom);
  TibListBox->setWrapping(true);
  TibListBox->setResizeMode(QListView::Adjust);
  TibListBox->setUniformItemSizes(true);
  QPalette grey = TibListBox->palette();
  grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
  TibListBox->setPalette(grey);
  TibListBox->viewport()->installEventFilter(this);  // keeps the three columns as wide as the list
  DirectoryListBox1->setHeaderHidden(true);
  DirectoryListBox1->setUniformRowHeights(true);  // a directory of thousands lays out at once
  DirectoryListBox1->setToolTip(QStringLiteral("Navigate to the directory you wis to load from, or save to"));
  DirectoryListBox1->installEventFilter(this);
  DirectoryListBox1->viewport()->installEventFilter(this);  // its first paint starts reading the directories
  // Presses and wheel turns on the scroll bar also end keepShownInView_.
  DirectoryListBox1->verticalScrollBar()->installEventFilter(this);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {OpenBtn, SaveBtn, SaveAsBtn, ExportBtn, Button1, ExitButton}) buttons->addWidget(b);
  buttons->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(DirectoryListBox1, 1);
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  // The stretch factors give the file list three fifths of the height and the browser with its
  // buttons two fifths.
  layout->addWidget(TibListBox, 3);
  layout->addLayout(bottom, 2);

  connect(TibListBox, &QListWidget::itemDoubleClicked, this, [this] { TibListBoxDblClick(); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(SaveAsBtn, &QPushButton::clicked, this, [this] { SaveAsBtnClick(); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Exit is only forwarded; the page itself closes nothing.
  connect(ExitButton, &QPushButton::clicked, this, &LoadSavePage::exitRequested);
}

QPushButton* LoadSavePage::addButton(const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, this);
  button->setToolTip(hint);
  button->setAutoDefault(true);  // Enter on a focused button presses that button
  return button;
}

void LoadSavePage::buildDirectoryBrowser() {
  // Several paints can queue this call before it runs; the guard makes every call after the first
  // return at once.
  if (directories_) return;
  directories_ = new DirectoryTree(this);
  DirectoryListBox1->setModel(directories_);
  // A directory made current is opened: its subdirectories are read, as they are shown.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            directories_->open(current);
            directoryHighlighted(directories_->filePath(current));
          });
  connect(directories_, &DirectoryTree::revealed, this, &LoadSavePage::revealDirectory);
  // Directories are read in the background and may move the shown one about: keep it in view
  // until the user takes the browser in hand.
  connect(directories_, &DirectoryTree::directoryLoaded, this, &LoadSavePage::keepShownDirectoryInView);
  // The directory recorded so far, by ShowDirectory or the start-up current path, is revealed once
  // the model exists; the model's revealed signal then runs revealDirectory.
  directories_->reveal(shownDirectory_);
}

void LoadSavePage::keepShownDirectoryInView() {
  // Each directoryLoaded recentres the current index, but only while keepShownInView_ holds.
  if (keepShownInView_)
    DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void LoadSavePage::revealDirectory(const QModelIndex& index) {
  // Every ancestor is expanded, from the nearest parent up, so the index is visible before it
  // becomes current.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
    DirectoryListBox1->expand(parent);
  // Making it current fires currentChanged, which opens it; when its path equals shownDirectory_,
  // directoryHighlighted returns at once and the list is not rebuilt.
  DirectoryListBox1->setCurrentIndex(index);
  // Each reveal starts a new stretch of keeping the directory in view, even after the user had
  // taken over.
  keepShownInView_ = true;
  keepShownDirectoryInView();
}

bool LoadSavePage::ShowDirectory(const QString& dir) {
  // A relative name is made absolute first, so it compares with the absolute paths the browser
  // reports.
  const bool listed = directoryHighlighted(QDir(dir).absolutePath());
  // The browser moves to shownDirectory_ even when the directory could not be entered; in that
  // case it still names the previous directory.
  if (directories_) directories_->reveal(shownDirectory_);
  return listed;
}

bool LoadSavePage::directoryHighlighted(const QString& dir) {
  // An empty path, or the directory already shown, returns false without relisting.
  if (dir.isEmpty() || dir == shownDirectory_) return false;
  const QString previous = shownDirectory_;
  // shownDirectory_ is set first because DirectoryListBox1Change reads it; on failure the previous
  // value is restored, so the page keeps naming the directory it is really in.
  shownDirectory_ = dir;
  if (DirectoryListBox1Change()) return true;
  shownDirectory_ = previous;
  return false;
}

bool LoadSavePage::DirectoryListBox1Change() {
  const std::string dir = toLocal8(shownDirectory_);
  std::error_code ec;
  // The error_code form of current_path reports failure without throwing. On success the process's
  // current directory changes, and the Save As dialog later starts there.
  fs::current_path(dir, ec);
  if (ec) {
    dialogs::current().errorBox("Cannot open directory " + shownDirectory_.toStdString() + ": " +
                                ec.message());
    return false;
  }
  // DefaultDir changes only after the directory was entered.
  DefaultDir = dir;
  SetList();
  emit statusChanged(QStringLiteral("Searching in ") + fromLocal8(DefaultDir));
  return true;
}

void LoadSavePage::SetList() {
  TibListBox->clear();
  const tavrix::FileListing listing = tavrix::ListOrderOfBattleFiles();
  for (const std::string& line : listing.lines)
    TibListBox->addItem(qtext::fromCp1252(line));
  // firstExisting is negative when no listed file exists, and the current row is then left unset.
  if (listing.firstExisting >= 0) TibListBox->setCurrentRow(listing.firstExisting);
  fitFileColumns();
}

void LoadSavePage::fitFileColumns() {
  const QFontMetrics metrics = TibListBox->fontMetrics();
  const QSize room = TibListBox->maximumViewportSize();  // without a scroll bar
  const int rowHeight = metrics.height() + 2;
  // Example: a view 400 pixels high with 18-pixel rows holds 22 rows, so 44 lines need 2 columns.
  const int rows = std::max(1, room.height() / rowHeight);
  const int needed = (TibListBox->count() + rows - 1) / rows;
  // A column holds its longest line whole, with the room the list leaves around a text.
  const int textMargin = TibListBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TibListBox) + 1;
  int widest = 0;
  for (int row = 0; row < TibListBox->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(TibListBox->item(row)->text()));
  // Each line's room adds the style's focus-frame margin on both sides and one average character
  // as a gap.
  const int lineWidth = widest + 2 * textMargin + metrics.averageCharWidth();
  const int fitting = room.width() / std::max(1, lineWidth);
  // Example: a 600-pixel view with 150-pixel lines fits 4 columns; if 44 lines at 10 rows need 5,
  // min gives 4, and max with 3 keeps 4. With 2 needed, the result is still 3.
  const int columns = std::max(kFileListColumns, std::min(needed, fitting));
  // A list too narrow for three whole columns scrolls sideways rather than cutting its lines.
  TibListBox->setGridSize(QSize(std::max(room.width() / columns, lineWidth), rowHeight));
}

void LoadSavePage::TibListBoxDblClick() {
  // The row is used as the nation number for the existence check, the load and CurrentNation.
  const int nation = TibListBox->currentRow();
  // Nothing happens without a current row, or when the current row is not selected.
  if (nation < 0 || !TibListBox->currentItem()->isSelected()) return;
  const QString line = TibListBox->currentItem()->text();
  if (!tavrix::OBFileExists(nation)) {
    dialogs::current().messageBox("Try changing your current directory !", "File Not Found",
                                  dialogs::Buttons::Ok, dialogs::Icon::None);
    return;
  }
  // The question comes only after the file is known to exist. A non-zero LoadOB result leaves
  // CurrentNation, the current records and FileLoaded as they were.
  if (!mayDiscardUnsavedChanges()) return;
  if (tavrix::LoadOB(nation) != 0) return;
  // A newly loaded file starts at the first weapon, unit and formation.
  CurrentWeapon = CurrentUnit = CurrentFormation = 1;
  CurrentNation = static_cast<std::uint16_t>(nation);
  FileLoaded = 1;
  // The text sent with fileOpened is built from the list line, not from a file name.
  emit fileOpened(pathText(line));
}

void LoadSavePage::SaveBtnClick() {
  if (!FileLoaded) {
    dialogs::current().showMessage("Please load a file first!!");
    return;
  }
  if (tavrix::SaveOB(CurrentNation, DataDirectory()) != 0) return;  // the failure has been reported
  // The status names the data directory and the FileLabel of the saved nation.
  emit statusChanged(QStringLiteral("Saved ") +
                  pathText(QString::fromStdString(tavrix::FileLabel(CurrentNation))));
}

void LoadSavePage::SaveAsBtnClick() {
  if (!FileLoaded) {
    dialogs::current().messageBox("Load a Tav to overwrite first!", "NO FILE", dialogs::Buttons::Ok,
                                  dialogs::Icon::None);
    return;
  }
  dialogs::FileDialogOptions options;
  options.title = "Select file to SAVE AS";
  options.filters = {{"kvob Files", {"kvob*"}}, {"All Files", {"*"}}};
  // The dialog starts in the process's current directory, the one last entered from the browser.
  options.directory = toLocal8(QDir::currentPath());
  const auto chosen = dialogs::current().saveFile(options);
  if (!chosen) return;
  // The chosen path is split into a file name and its directory for SaveOBAs.
  const fs::path path(*chosen);
  tavrix::SaveOBAs(path.filename().string(), path.parent_path().string());
  // The file list is rebuilt from the current directory after the save.
  SetList();
  window()->update();
}

void LoadSavePage::ExportBtnClick() {
  if (!FileLoaded) {
    dialogs::current().messageBox("Load a Tav to report from first!", "NO FILE", dialogs::Buttons::Ok,
                                  dialogs::Icon::None);
    return;
  }
  const std::string dir = DataDirectory();
  if (tavrix::DumpCSV(CurrentNation, dir) != kDumpFiles) return;  // each failure has been reported
  emit statusChanged(QStringLiteral("Text files written to ") + fromLocal8(dir));
}

void LoadSavePage::Button1Click() {
  // The help file's path is decoded from the local 8-bit form and turned into a file URL.
  openDocument(QUrl::fromLocalFile(fromLocal8(tavrix::HelpFilePath().string())));
}

void LoadSavePage::keyPressEvent(QKeyEvent* event) {
  if (qkeys::isEnterKey(event)) {
    OpenBtnClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool LoadSavePage::eventFilter(QObject* watched, QEvent* event) {
  // Reading the file system's directories waits until the window is on screen.
  if (watched == DirectoryListBox1->viewport() && event->type() == QEvent::Paint && !directories_)
    QTimer::singleShot(0, this, &LoadSavePage::buildDirectoryBrowser);
  // Any click or wheel turn in the browser's view or on its scroll bar, and any key in the
  // browser, hands the browser to the user, so the shown directory is no longer recentred.
  if ((watched == DirectoryListBox1->viewport() || watched == DirectoryListBox1->verticalScrollBar()) &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
    keepShownInView_ = false;
  if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress) keepShownInView_ = false;
  if (watched == TibListBox->viewport() && event->type() == QEvent::Resize) fitFileColumns();
  // In the directory browser Enter opens or closes the directory instead of opening a file.
  if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress &&
      qkeys::isEnterKey(static_cast<QKeyEvent*>(event))) {
    const QModelIndex current = DirectoryListBox1->currentIndex();
    DirectoryListBox1->setExpanded(current, !DirectoryListBox1->isExpanded(current));
    // Returning true stops Enter from reaching the page's keyPressEvent, which would otherwise
    // open a file.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
