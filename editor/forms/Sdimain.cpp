#include "Sdimain.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include "AppHints.h"
#include "About.h"
#include "Dialogs.h"
#include "EditorSettings.h"
#include "EditorWindows.h"
#include "FormationsPage.h"
#include "Globals.h"
#include "InfoPage.h"
#include "KeyEvents.h"
#include "LoadSavePage.h"
#include "PageControls.h"
#include "QtText.h"
#include "UnitsPage.h"
#include "WeaponsPage.h"
#include "WholeFileTools.h"
#include "Win1252.h"
#include "renationalise.h"

// The page numbers of CurrentPage share their names with the page classes, so the editor's
// globals are named one by one rather than through the whole namespace.
using tavrix::CurrentFormation;
using tavrix::CurrentNation;
using tavrix::CurrentPage;
using tavrix::CurrentUnit;
using tavrix::CurrentWeapon;
using tavrix::FileLoaded;
using tavrix::RecordKind;
using tavrix::StartHeight;
using tavrix::StartWidth;

namespace {

constexpr int kStartWidth = 781;
constexpr int kStartHeight = 586;
constexpr int kFindLength = 15;
constexpr int kLeastFindCharacters = 6;  // the find box narrows to this many before the row overflows
constexpr int kFindHistoryLines = 24;
const QColor kHintColour(0xFF, 0xFF, 0x00);

const QString kCaption = QStringLiteral("Tavrix for KORVN : ");

// Tab positions in the page control.
enum Tab { UnitsTab, WeaponsTab, FormationsTab, InfoTab, LoadTab };


QToolButton* toolButton(QToolBar* bar, const QString& caption, const QString& hint) {
  auto* button = new QToolButton(bar);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  bar->addWidget(button);
  return button;
}

/// Hands the function keys pressed in the main window to its FormKeyDown before the control
/// with the focus sees them.
class KeyPreview final : public QObject {
 public:
  explicit KeyPreview(TSDIAppForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == form_ || form_->isAncestorOf(widget)) &&
           form_->FormKeyDown(static_cast<QKeyEvent*>(event)->key());
  }

 private:
  TSDIAppForm* form_;
};

QListWidget* recordList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setUniformItemSizes(true);
  // Room for the number, the two blanks and a name of average letters.
  const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  list->setFixedWidth(list->fontMetrics().averageCharWidth() * 24 + scrollBar + 2 * list->frameWidth());
  return list;
}

/// Room for a page that scrolls over it when the window is smaller than the page, so that no
/// page, under however large a font, makes the window wider.
QScrollArea* pageRoom(QWidget* page = nullptr) {
  auto* room = new QScrollArea;
  room->setWidgetResizable(true);
  room->setFrameShape(QFrame::NoFrame);
  room->setFocusPolicy(Qt::NoFocus);  // Tab goes from the page's last field on, not to its room
  if (page) room->setWidget(page);
  return room;
}

/// A record list with room beside it for its page.
QWidget* recordSheet(QListWidget* list, QScrollArea*& room) {
  auto* sheet = new QWidget;
  room = pageRoom();
  auto* layout = new QHBoxLayout(sheet);
  // The tab's frame already sets the sheet off; every pixel beyond it is the page's.
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  layout->addWidget(list);
  layout->addWidget(room, 1);
  list->setParent(sheet);
  return sheet;
}

}  // namespace

std::string ProgramDirectory() {
  return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
}

TSDIAppForm::TSDIAppForm(const std::string& editorDir, QWidget* parent) : QMainWindow(parent) {
  QToolBar* toolbar = buildToolbar();
  buildPages();
  buildMenu();
  // A long status text is cut short rather than widening the window.
  status_ = pages::newClippedLabel("StatusText", this);
  statusBar()->addPermanentWidget(status_, 1);
  letToolbarGiveWay(toolbar);
  resize(kStartWidth, kStartHeight);
  centreOnScreen();
  // The window's keys come first, whichever of its controls has the focus.
  qApp->installEventFilter(new KeyPreview(this));
  FormCreate(editorDir);
}

void TSDIAppForm::FormCreate(const std::string& editorDir) {
  EditFind->setCurrentText({});
  EditFind->setEnabled(false);
  ChecksWindowOpen = 0;
  SpeedButtonFind->setEnabled(false);

  apphints::setShown(true);
  apphints::setColour(kHintColour);
  apphints::setPause(tavrix::kStartHintPauseMs);

  setWindowTitle(kCaption + QStringLiteral("Initialising"));
  tavrix::InitPasteBuffers();

  CurrentPage = tavrix::PageNone;
  {
    const QSignalBlocker quiet(Viewer);
    Viewer->setCurrentIndex(LoadTab);
  }
  setWindowTitle(kCaption + QStringLiteral("No File Loaded"));
  LoadEnter();

  FileLoaded = 0;
  CurrentWeapon = CurrentUnit = CurrentFormation = 1;
  StartHeight = static_cast<std::uint16_t>(std::max(height(), kStartHeight));
  StartWidth = static_cast<std::uint16_t>(std::min(width(), kStartWidth));
  // The start height is the least height, the start width the greatest width.
  setMinimumHeight(StartHeight);
  setMaximumWidth(StartWidth);

  tavrix::AllocateObFileBuffer();
  tavrix::UnitClassArray.fill({});
  tavrix::EditorDir = editorDir;
  readinifile();

  bool listed = false;  // the list is built once: by moving to the data directory, or below
  if (!tavrix::DefaultDir.empty()) {
    listed = loadPage->ShowDirectory(QDir::currentPath());  // DefaultDir, entered by the settings reader
    setWindowTitle(kCaption + QStringLiteral("No File Loaded "));
  } else {
    std::error_code ec;
    setWindowTitle(kCaption + QStringLiteral("No File Loaded ") +
                   QFile::decodeName(QByteArray::fromStdString(std::filesystem::current_path(ec).string())) +
                   QLatin1Char(':'));
  }
  if (!listed) loadPage->SetList();
}

TSDIAppForm::~TSDIAppForm() {
  if (!recordPagesAttached_) {
    delete unitsPage;
    delete weaponsPage;
    delete formationsPage;
  }
  tavrix::ReleaseObFileBuffer();
  tavrix::UnitClassArray.fill({});
}

void TSDIAppForm::readinifile() {
  const tavrix::HintSettings hints = tavrix::ReadSettingsFile();
  apphints::setShown(hints.show);
  if (hints.pauseMs) apphints::setPause(*hints.pauseMs);
}

// ---- building the window ----

QToolBar* TSDIAppForm::buildToolbar() {
  QToolBar* bar = addToolBar(QStringLiteral("SpeedPanel"));
  bar->setObjectName(QStringLiteral("SpeedPanel"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->toggleViewAction()->setEnabled(false);
  // A right click on the bar or its buttons (the arrows step by ten) opens no menu.
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  EraseButton = toolButton(bar, QStringLiteral("Erase"), QStringLiteral("Cear this form"));
  CopyButton = toolButton(bar, QStringLiteral("Copy"), QStringLiteral("Copy to Paste Buffer"));
  PasteButton = toolButton(bar, QStringLiteral("Paste"), QStringLiteral("Paste from Buffer"));
  PrintButton = toolButton(bar, QStringLiteral("Print"), {});
  PrintButton->setEnabled(false);
  bar->addSeparator();
  Back1Btn = toolButton(bar, {}, QStringLiteral("Right click << 10 "));
  Back1Btn->setArrowType(Qt::LeftArrow);
  Fwd1Btn = toolButton(bar, {}, QStringLiteral("Right click >> 10"));
  Fwd1Btn->setArrowType(Qt::RightArrow);
  bar->addSeparator();
  RestoreButton =
      toolButton(bar, QStringLiteral("Restore"), QStringLiteral("Restore to last Commit action [F9]"));
  CommitButton = toolButton(bar, QStringLiteral("Commit"), QStringLiteral("Commit your changes [F12]"));
  bar->addSeparator();
  auto* findLabel = new QLabel(QStringLiteral("Find:"), bar);
  findLabel->setContentsMargins(4, 0, 4, 0);
  bar->addWidget(findLabel);
  EditFind = new QComboBox(bar);
  EditFind->setEditable(true);
  EditFind->setInsertPolicy(QComboBox::NoInsert);  // the history is kept by the search itself
  EditFind->setMaxVisibleItems(kFindHistoryLines);
  EditFind->lineEdit()->setMaxLength(kFindLength);
  // Short of room, the toolbar narrows the find box down to a few characters before the
  // controls at the end of its row go behind its extension button.
  EditFind->setMinimumContentsLength(kLeastFindCharacters);
  EditFind->setMinimumWidth(EditFind->minimumSizeHint().width());
  EditFind->setMinimumContentsLength(kFindLength);
  EditFind->installEventFilter(this);  // the box has the focus and hands keys on to its edit
  bar->addWidget(EditFind);
  SpeedButtonFind = toolButton(bar, QStringLiteral("Find"),
                               QStringLiteral("[F11] Find next item containing search sub-string"));

  Back1Btn->installEventFilter(this);
  Fwd1Btn->installEventFilter(this);
  connect(Fwd1Btn, &QToolButton::clicked, this, &TSDIAppForm::Fwd1BtnClick);
  connect(Back1Btn, &QToolButton::clicked, this, &TSDIAppForm::Back1BtnClick);
  connect(CommitButton, &QToolButton::clicked, this, &TSDIAppForm::CommitButtonClick);
  connect(RestoreButton, &QToolButton::clicked, this, &TSDIAppForm::RestoreButtonClick);
  connect(EraseButton, &QToolButton::clicked, this, &TSDIAppForm::EraseButtonClick);
  connect(CopyButton, &QToolButton::clicked, this, &TSDIAppForm::CopyButtonClick);
  connect(PasteButton, &QToolButton::clicked, this, &TSDIAppForm::PasteButtonClick);
  connect(SpeedButtonFind, &QToolButton::clicked, this, &TSDIAppForm::SpeedButtonFindClick);
  return bar;
}

/// The frame's hold on one record page: its list, its current number and its routines.
template <typename Page>
TSDIAppForm::RecordPage TSDIAppForm::bindRecordPage(RecordKind kind, QListWidget* list,
                                                    std::uint16_t* current, Page* page, void (Page::*show)(),
                                                    bool (Page::*save)(), void (Page::*clear)(),
                                                    const char* recordName) {
  return {kind,
          list,
          current,
          [page, show] { (page->*show)(); },
          [page, save] { return (page->*save)(); },
          [page, clear] { (page->*clear)(); },
          std::string("Could not find a ") + recordName + " name containing "};
}

void TSDIAppForm::buildPages() {
  Viewer = new QTabWidget(this);
  unitsPage = new UnitsPage;
  weaponsPage = new WeaponsPage;
  formationsPage = new FormationsPage;
  infoPage = new InfoPage;
  loadPage = new LoadSavePage;
  UnitListBox = recordList(this);
  wpnlistbox = recordList(this);
  FormationListBox = recordList(this);
  Viewer->addTab(recordSheet(UnitListBox, pageRooms_[0]), QStringLiteral("Units"));
  Viewer->addTab(recordSheet(wpnlistbox, pageRooms_[1]), QStringLiteral("Weapons"));
  Viewer->addTab(recordSheet(FormationListBox, pageRooms_[2]), QStringLiteral("Formations"));
  Viewer->installEventFilter(this);  // its first paint puts the record pages in
  Viewer->addTab(pageRoom(infoPage), QStringLiteral("Info"));
  Viewer->addTab(pageRoom(loadPage), QStringLiteral("Load/Save"));
  setCentralWidget(Viewer);

  pages_[static_cast<int>(RecordKind::Weapon)] =
      bindRecordPage(RecordKind::Weapon, wpnlistbox, &CurrentWeapon, weaponsPage, &WeaponsPage::ShowWeapon,
                     &WeaponsPage::SaveWeapon, &WeaponsPage::ClearWeaponForm, "weapon");
  pages_[static_cast<int>(RecordKind::Unit)] =
      bindRecordPage(RecordKind::Unit, UnitListBox, &CurrentUnit, unitsPage, &UnitsPage::ShowUnit,
                     &UnitsPage::SaveUnit, &UnitsPage::ClearUnitForm, "unit");
  pages_[static_cast<int>(RecordKind::Formation)] =
      bindRecordPage(RecordKind::Formation, FormationListBox, &CurrentFormation, formationsPage,
                     &FormationsPage::ShowFormation, &FormationsPage::SaveFormation,
                     &FormationsPage::ClearFormationForm, "formation");

  for (const RecordPage& page : pages_) {
    const RecordKind kind = page.kind;
    // A move to another line shows its record; a click or a double click shows the record of
    // the line even when it is the line already chosen, dropping what was not committed.
    connect(page.list, &QListWidget::currentRowChanged, this,
            [this, kind](int row) { listLineChosen(kind, row); });
    for (auto clicked : {&QListWidget::itemClicked, &QListWidget::itemDoubleClicked})
      connect(page.list, clicked, this,
              [this, kind, list = page.list] { listLineChosen(kind, list->currentRow()); });
  }
  connect(Viewer, &QTabWidget::currentChanged, this, &TSDIAppForm::pageChanged);
  connect(loadPage, &LoadSavePage::statusChanged, this, &TSDIAppForm::SetStatus);
  connect(loadPage, &LoadSavePage::fileOpened, this, &TSDIAppForm::onFileOpened);
  connect(loadPage, &LoadSavePage::exitRequested, this, &TSDIAppForm::ExitButtonClick);
}

void TSDIAppForm::buildMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  SaveCurrentFileItem =
      file->addAction(QStringLiteral("&Save Current File"), this, &TSDIAppForm::SaveAs1Click);
  SaveCurrentFileItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  file->addSeparator();
  ExportItem =
      file->addAction(QStringLiteral("Write CSV Files (Export)"), loadPage, &LoadSavePage::ExportBtnClick);
  ExportItem->setEnabled(false);
  Renationalise1 = file->addAction(
      QStringLiteral("Renationalise (Renumber units, formations to another nation's ID)"), this,
      &TSDIAppForm::Renationalise1Click);
  InitialiseIcons1 =
      file->addAction(QStringLiteral("Initialise Icons"), this, &TSDIAppForm::InitialiseIcons1Click);
  YearFixMenu = file->addAction(QStringLiteral("Fix years > 50"), this, &TSDIAppForm::YearFixMenuClick);
  SaveFileAsItem = file->addAction(QStringLiteral("Save File As.."), loadPage, &LoadSavePage::SaveAsBtnClick);
  Findform =
      file->addAction(QStringLiteral("Database Checking Utilities"), this, &TSDIAppForm::FindformClick);
  file->addSeparator();
  ExitItem = file->addAction(QStringLiteral("E&xit"), this, &TSDIAppForm::ExitItemClick);
  ExitItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpItem = help->addAction(QStringLiteral("Help"), loadPage, &LoadSavePage::Button1Click);
  help->addSeparator();
  About1 = help->addAction(QStringLiteral("&About..."), this, &TSDIAppForm::About1Click);
}

void TSDIAppForm::letToolbarGiveWay(QToolBar* toolbar) {
  // The controls that do not fit the row go behind the toolbar's extension button, which
  // shows them when pressed; Tab reaches that button too. The pages scroll, so nothing else
  // asks for more than the start width.
  if (auto* extension = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    extension->setFocusPolicy(Qt::TabFocus);
    setTabOrder(SpeedButtonFind, extension);  // after the row's last control, not before its first
    // The controls it showed go back once the focus leaves the toolbar, so that they do not
    // stay over the pages.
    connect(qApp, &QApplication::focusChanged, extension, [toolbar, extension](QWidget*, QWidget* now) {
      if (extension->isChecked() && now && !toolbar->isAncestorOf(now)) extension->click();
    });
  }
  setMinimumWidth(std::min(minimumSizeHint().width(), kStartWidth));
}

void TSDIAppForm::centreOnScreen() {
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// ---- pages ----

void TSDIAppForm::attachRecordPages() {
  if (recordPagesAttached_) return;
  recordPagesAttached_ = true;
  pageRooms_[0]->setWidget(unitsPage);
  pageRooms_[1]->setWidget(weaponsPage);
  pageRooms_[2]->setWidget(formationsPage);
}

void TSDIAppForm::pageChanged(int index) {
  attachRecordPages();
  switch (index) {
    case UnitsTab:
      UnitsEnter();
      break;
    case WeaponsTab:
      WeaponsEnter();
      break;
    case FormationsTab:
      FormationsEnter();
      break;
    case InfoTab:
      InfoEnter();
      break;
    case LoadTab:
      LoadEnter();
      break;
    default:
      break;
  }
}

void TSDIAppForm::UnitsEnter() { enterRecordPage(tavrix::PageUnits, RecordKind::Unit); }
void TSDIAppForm::WeaponsEnter() { enterRecordPage(tavrix::PageWeapons, RecordKind::Weapon); }
void TSDIAppForm::FormationsEnter() { enterRecordPage(tavrix::PageFormations, RecordKind::Formation); }

void TSDIAppForm::enterRecordPage(std::uint8_t number, RecordKind kind) {
  attachRecordPages();
  CurrentPage = number;
  const RecordPage& page = recordPage(kind);
  if (FileLoaded) {
    fillRecordList(page, *page.current);
    SetButtons(true);
  }
  page.show();
}

void TSDIAppForm::LoadEnter() {
  CurrentPage = tavrix::PageLoadSave;
  SetButtons(false);
  loadPage->TibListBox->setFocus();  // Enter opens the highlighted file
}

void TSDIAppForm::InfoEnter() {
  CurrentPage = tavrix::PageInfo;
  infoPage->ShowInfo();
}

void TSDIAppForm::SetButtons(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{Back1Btn, Fwd1Btn, EraseButton, CopyButton, PasteButton,
                                                    RestoreButton, CommitButton, EditFind, SpeedButtonFind})
    w->setEnabled(enabled);
}

const TSDIAppForm::RecordPage& TSDIAppForm::recordPage(RecordKind kind) const {
  return pages_[static_cast<int>(kind)];
}

const TSDIAppForm::RecordPage* TSDIAppForm::currentRecordPage() const {
  switch (CurrentPage) {
    case tavrix::PageWeapons:
      return &recordPage(RecordKind::Weapon);
    case tavrix::PageUnits:
      return &recordPage(RecordKind::Unit);
    case tavrix::PageFormations:
      return &recordPage(RecordKind::Formation);
    default:
      return nullptr;
  }
}

// ---- record lists ----

void TSDIAppForm::UnitlistboxInit(int n) { fillRecordList(recordPage(RecordKind::Unit), n); }
void TSDIAppForm::wpnlistboxInit(int n) { fillRecordList(recordPage(RecordKind::Weapon), n); }
void TSDIAppForm::FormationlistboxInit(int n) { fillRecordList(recordPage(RecordKind::Formation), n); }

void TSDIAppForm::fillRecordList(const RecordPage& page, int n) {
  const QSignalBlocker quiet(page.list);
  page.list->setUpdatesEnabled(false);
  page.list->clear();
  const int highest = tavrix::HighestRecord(page.kind);
  QStringList lines;
  lines.reserve(highest);
  for (int i = 1; i <= highest; ++i)
    lines << qtext::fromCp1252(tavrix::RecordListLine(i, tavrix::RecordName(page.kind, i)));
  page.list->addItems(lines);
  page.list->setCurrentRow(n - 1);
  page.list->setUpdatesEnabled(true);
}

void TSDIAppForm::selectListLine(const RecordPage& page) {
  const QSignalBlocker quiet(page.list);
  page.list->setCurrentRow(*page.current - 1);
}

void TSDIAppForm::listLineChosen(RecordKind kind, int row) {
  if (row < 0) return;
  const RecordPage& page = recordPage(kind);
  *page.current = static_cast<std::uint16_t>(row + 1);
  page.show();
}

// ---- navigation ----

void TSDIAppForm::moveRecord(const std::function<std::uint16_t(std::uint16_t, int)>& step) {
  if (const RecordPage* page = currentRecordPage()) {
    *page->current = step(*page->current, tavrix::HighestRecord(page->kind));
    selectListLine(*page);
    page->show();
  }
  update();
}

void TSDIAppForm::Fwd1BtnClick() { moveRecord(tavrix::NextRecord); }
void TSDIAppForm::Back1BtnClick() {
  moveRecord([](std::uint16_t current, int) { return tavrix::PreviousRecord(current); });
}

void TSDIAppForm::Fwd1BtnMouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton) moveRecord(tavrix::TenRecordsOn);
}

void TSDIAppForm::Back1BtnMouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton)
    moveRecord([](std::uint16_t current, int) { return tavrix::TenRecordsBack(current); });
}

// ---- Commit, Restore, Erase ----

void TSDIAppForm::CommitButtonClick() {
  if (const RecordPage* page = currentRecordPage()) {
    if (!page->save()) return;  // the conversion error has been shown; the page keeps its text
    page->show();
    fillRecordList(*page, *page->current);
  } else if (CurrentPage == tavrix::PageInfo) {
    infoPage->SaveInfo();
    infoPage->ShowInfo();
  } else {
    SetStatus(QStringLiteral("Unknown Page!"));
  }
}

void TSDIAppForm::RestoreButtonClick() {
  if (const RecordPage* page = currentRecordPage())
    page->show();
  else
    SetStatus(QStringLiteral("Wrong Page"));
}

void TSDIAppForm::EraseButtonClick() {
  if (const RecordPage* page = currentRecordPage()) page->clear();
}

// ---- Find ----

void TSDIAppForm::SpeedButtonFindClick() {
  const std::string typed = qtext::toCp1252(EditFind->currentText());
  const std::string remembered = tavrix::TrimText(tavrix::LowerText(typed));
  if (remembered.empty()) {
    dialogs::current().messageDlg("Please enter a search string!", dialogs::DlgType::Warning,
                                  dialogs::Buttons::Ok);
    return;
  }
  rememberSearch(qtext::fromCp1252(remembered));

  const std::string searchText =
      tavrix::TrimText(tavrix::UpperText(qtext::toCp1252(EditFind->currentText())));
  const RecordPage* page = currentRecordPage();
  if (!page) return;
  const int found = tavrix::FindRecordByName(page->kind, *page->current, searchText);
  if (found) *page->current = static_cast<std::uint16_t>(found);
  selectListLine(*page);
  page->show();
  if (!found)
    dialogs::current().messageDlg(page->notFoundText + cp1252::toUtf8(searchText),
                                  dialogs::DlgType::Information, dialogs::Buttons::Ok);
}

void TSDIAppForm::rememberSearch(const QString& text) {
  for (int i = 0; i < EditFind->count(); ++i)
    if (EditFind->itemText(i).trimmed() == text) return;
  const QString typed = EditFind->currentText();  // adding a line must not change the edit
  EditFind->insertItem(0, text);
  EditFind->setCurrentText(typed);
}

// ---- keys, closing, the checks window ----

bool TSDIAppForm::FormKeyDown(int key) {
  bool ours = false;
  if (key == Qt::Key_F12) {
    CommitButtonClick();
    ours = true;
  }
  if (key == Qt::Key_F11 || key == Qt::Key_F3) {
    if (EditFind->isEnabled()) SpeedButtonFindClick();
    ours = true;
  }
  if (key == Qt::Key_F9) {
    RestoreButtonClick();
    ours = true;
  }
  return ours;
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint:
      if (watched == Viewer && !recordPagesAttached_)
        QTimer::singleShot(0, this, &TSDIAppForm::attachRecordPages);
      break;
    case QEvent::KeyPress:
      if (watched == EditFind && qkeys::isEnterKey(static_cast<QKeyEvent*>(event))) findEnterPressed_ = true;
      break;
    case QEvent::KeyRelease:
      // Only the release of an Enter pressed in the box searches: the release of the Enter that
      // closed a message comes here too.
      if (watched == EditFind && qkeys::isEnterKey(static_cast<QKeyEvent*>(event)) &&
          std::exchange(findEnterPressed_, false))
        SpeedButtonFindClick();
      break;
    // A second press soon after the first arrives as a double click; it is a press all the same.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // A disabled button still passes its presses through this filter; only an enabled one acts.
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (watched == Fwd1Btn && Fwd1Btn->isEnabled()) Fwd1BtnMouseDown(button);
      if (watched == Back1Btn && Back1Btn->isEnabled()) Back1BtnMouseDown(button);
      break;
    }
    // Minimising and restoring the checks window sends spontaneous hides and shows; it stays open.
    case QEvent::Show:
      if (watched == checksWindow_ && !event->spontaneous()) SetChecksWindowOpen(true);
      break;
    case QEvent::Hide:
      if (watched == checksWindow_ && !event->spontaneous()) SetChecksWindowOpen(false);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TSDIAppForm::FormCloseQuery() {
  return dialogs::current().messageBox("Do you really want to quit?\n\n - Have you saved all your edits?",
                                       "Program Exit", dialogs::Buttons::YesNo,
                                       dialogs::Icon::None) == dialogs::Button::Yes;
}

void TSDIAppForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TSDIAppForm::SaveAs1Click() { loadPage->SaveBtnClick(); }

void TSDIAppForm::FindformClick() {
  if (!ChecksWindowOpen && checksWindow_) checksWindow_->show();
}

void TSDIAppForm::SetChecksWindowOpen(bool open) {
  ChecksWindowOpen = open ? 1 : 0;
  Findform->setEnabled(!open);
}

void TSDIAppForm::watchChecksWindow(QWidget* window) {
  checksWindow_ = window;
  window->installEventFilter(this);
}

// ---- the whole-file tools and the about box ----

void TSDIAppForm::Renationalise1Click() {
  if (!FileLoaded) {
    dialogs::current().showMessage("Please load a file first!!");
    return;
  }
  RenatDlg->init(CurrentNation);
  const QMetaObject::Connection copyToStatus =
      connect(RenatDlg, &TRenatDlg::renumbered, this, &TSDIAppForm::SetStatus);
  dialogs::current().runDialog(RenatDlg->windowTitle().toStdString(), [] { return RenatDlg->exec(); });
  disconnect(copyToStatus);
  update();
  unitsPage->ShowUnit();
  // The Formations page too shows nations: in use, it shows its record again, so that a Commit
  // there cannot store the old nation back.
  if (CurrentPage == tavrix::PageFormations) recordPage(RecordKind::Formation).show();
}

void TSDIAppForm::YearFixMenuClick() {
  if (!FileLoaded) {
    dialogs::current().messageBox("Load a Tav to overwrite first!", "NO FILE", dialogs::Buttons::Ok,
                                  dialogs::Icon::None);
    return;
  }
  const tavrix::SlotCounts counts = tavrix::FixYears(tavrix::OrderOfBattle);
  // The page in use starts again at its first record; its list keeps the line it had.
  if (const RecordPage* page = currentRecordPage()) {
    *page->current = 1;
    page->show();
  }
  update();
  SetStatus(QString::fromStdString(tavrix::YearFixText(counts)));
}

void TSDIAppForm::InitialiseIcons1Click() {
  if (dialogs::current().messageBox("Do you really want to set all Icons to Summer?", "Icon Initialise",
                                    dialogs::Buttons::YesNo, dialogs::Icon::None) != dialogs::Button::Yes)
    return;
  tavrix::InitialiseIcons(tavrix::OrderOfBattle);
  // The Units page shows the new icons, so that a Commit there cannot store the old ones back.
  unitsPage->ShowUnit();
  update();
}

void TSDIAppForm::About1Click() {
  dialogs::current().runDialog(myAboutBox->windowTitle().toStdString(), [] { return myAboutBox->exec(); });
}

// ---- status and opening ----

void TSDIAppForm::SetStatus(const QString& text) { status_->setText(text); }
QString TSDIAppForm::statusText() const { return status_->text(); }

void TSDIAppForm::onFileOpened(const QString& pathText) {
  setWindowTitle(kCaption + pathText);
  SetStatus(QStringLiteral("Loaded ") + pathText);
  if (Viewer->currentIndex() == UnitsTab)
    UnitsEnter();
  else
    Viewer->setCurrentIndex(UnitsTab);
  if (auto* nameEdit = unitsPage->findChild<QWidget*>(QStringLiteral("UnitnameEdit"))) nameEdit->setFocus();
}
