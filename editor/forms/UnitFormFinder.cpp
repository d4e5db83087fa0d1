/*
 * The database checks window: tabs of formation, unit and weapon finders plus a scratchpad, built
 * on its first show rather than when it is made. A finder page is either a list whose picked line
 * runs a lookup, or a Run Search button, and its result lines come back from the tavrix functions
 * as Windows-1252 text and fill a grey read-only memo. pageEntries_ ties each inner tab to a
 * status text and an optional refresh that runs when the tab becomes current, and every show from
 * code refills every list from the order of battle as it is then. The scratchpad loads and saves
 * text files and prints through a hidden staging memo, either to a printer or to a PDF that
 * replaces its target whole.
 */
#include "UnitFormFinder.h"

#include <QBuffer>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "Finders.h"
#include "FormationChecks.h"
#include "Globals.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "Scratchpad.h"
#include "TextMemo.h"

namespace {

using tavrix::CurrentNation;
using tavrix::OrderOfBattle;
using tavrix::ReportLines;

// Where the window is first placed, in pixels from the screen's top-left corner.
constexpr int kLeft = 16;
constexpr int kTop = 16;
// Every candidate list has this fixed width, so the result memo beside it takes the rest of the
// row.
constexpr int kListWidth = 300;

/// Runs `chosen` when the user picks a line with the keyboard or the left mouse button, also
/// a click on the line already selected, as a list box does. Lines selected by code under a
/// QSignalBlocker run nothing. A right click selects nothing.
class LineChoice : public QObject {
 public:
  // Parented to the list, so the filter lives exactly as long as the list does.
  LineChoice(QListWidget* list, std::function<void()> chosen) : QObject(list), chosen_(std::move(chosen)) {
    list->viewport()->installEventFilter(this);
    // A mouse press that changes the selection runs `chosen_` here and sets the flag, so the
    // itemClicked that follows on release does not run it a second time.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
      changedByPress_ = true;
      chosen_();
    });
    connect(list, &QListWidget::itemClicked, this, [this] {
      if (!changedByPress_) chosen_();
      changedByPress_ = false;
    });
  }

 protected:
  // Watches the list's viewport, where the mouse events arrive, before the list itself sees them.
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
      return false;
    // A press, release or double click of any other button is swallowed here, so it never reaches
    // the list and never selects a line.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
    // The flag is cleared at each left press so that a flag left set by an earlier keyboard change
    // cannot suppress this click.
    if (type == QEvent::MouseButtonPress) changedByPress_ = false;
    return false;
  }

 private:
  std::function<void()> chosen_;
  bool changedByPress_ = false;  // the selection change of this press has already run `chosen_`
};

/// The row of the selected line, or -1.
int selectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  // Single selection, so the first selected item is the only one.
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

/// The formation of the selected line of a platoon or company list; 0 when no line is
/// selected or the line is marked invalid.
int chosenFormation(const QListWidget* list) {
  const int row = selectedRow(list);
  // The list's rows are formations in order from 1, so row r stands for formation r + 1. Zero is
  // the value callers treat as nothing chosen.
  if (row < 0 || tavrix::IsInvalidLine(qtext::toCp1252(list->item(row)->text()))) return 0;
  return row + 1;
}

// Each report line is Windows-1252 and becomes one display string.
QStringList shownLines(const ReportLines& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) out << qtext::fromCp1252(line);
  return out;
}

/// Replaces a list's lines; no line is selected afterwards and nothing is run.
void fillList(QListWidget* list, const ReportLines& lines) {
  // Blocking the list's signals keeps the clear and the new rows from raising
  // itemSelectionChanged, which LineChoice would take for a pick.
  const QSignalBlocker quiet(list);
  list->clear();
  list->addItems(shownLines(lines));
}

void showLines(TextMemo* memo, const ReportLines& lines) {
  // The whole report becomes the memo's text at once, one report line per memo line.
  memo->setPlainText(shownLines(lines).join(QLatin1Char('\n')));
}

/// A read-only result memo: grey, both scroll bars, the standard copy and select-all menu,
/// selectable with the keyboard; Tab moves on to the next control.
TextMemo* resultMemo(QWidget* parent) {
  auto* memo = new TextMemo(parent);
  memo->setReadOnly(true);
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setTabChangesFocus(true);
  // The grey comes from giving the text area (Base) the button colour of the current palette.
  QPalette grey = memo->palette();
  grey.setColor(QPalette::Base, grey.color(QPalette::Button));
  memo->setPalette(grey);
  return memo;
}

QListWidget* candidateList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every line is one line of text in the list's font: measuring the first line is enough,
  // where measuring each of a thousand lines takes most of a fill's time.
  list->setUniformItemSizes(true);
  list->setFixedWidth(kListWidth);
  return list;
}

/// A push button that Enter and Return press while it has the focus, as Space does.
QPushButton* pressButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  // An auto-default button is pressed by Enter while it has the focus, not only by Space.
  button->setAutoDefault(true);
  return button;
}

QWidget* tab(QTabWidget* pages, QWidget* page, const char* caption) {
  pages->addTab(page, QString::fromLatin1(caption));
  return page;
}

/// Makes `page` current without running the page-change handler.
void setPageQuietly(QTabWidget* pages, QWidget* page) {
  // Without the blocker, currentChanged would reach the page-change handlers and run the new
  // page's refresh.
  const QSignalBlocker quiet(pages);
  pages->setCurrentWidget(page);
}

QString startedAtText() {
  // The system locale's short date and long time; the text is passed to the broken links check
  // with the other inputs.
  const QLocale locale = QLocale::system();
  return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(QTime::currentTime(), QLocale::LongFormat);
}

dialogs::FileDialogOptions textFileOptions(const char* title, const std::string& fileName) {
  dialogs::FileDialogOptions options;
  options.title = title;
  // File dialogs open in the editor's directory and suggest the last name opened, or an empty name
  // at first.
  options.directory = tavrix::EditorDir;
  options.fileName = fileName;
  options.filters = {{"Text Files", {"*.txt"}}};
  options.defaultExtension = "txt";
  return options;
}

}  // namespace

// Only the title, size and place are set here; the contents wait until the window is first shown.
TFormFormSearch::TFormFormSearch(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Database Checking Utilities"));
  resize(780, 560);
  move(kLeft, kTop);
}

void TFormFormSearch::setVisible(bool visible) {
  // PageControlMain is null until buildWindow has run, so the contents are built once, on the
  // first show.
  if (visible && !PageControlMain) buildWindow();
  QMainWindow::setVisible(visible);
}

void TFormFormSearch::buildWindow() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* panel1 = new QHBoxLayout;
  Button1 = pressButton("Close", central);
  Label1 = new QLabel(
      QStringLiteral("Grey list panels are read-only memo components - right click for actions"), central);
  panel1->addWidget(Button1);
  panel1->addWidget(Label1, 1);
  layout->addLayout(panel1);

  PageControlMain = new QTabWidget(central);
  TabSheetFormationPage = tab(PageControlMain, buildFormationPages(), "Formation Checks");
  TabSheetUnitChecks = tab(PageControlMain, buildUnitPages(), "Unit Checks");
  TabSheetWpnCheck = tab(PageControlMain, buildWeaponPages(), "Weapons Check");
  TabSheetScratchpad = tab(PageControlMain, buildScratchpadPage(), "Scratchpad");
  layout->addWidget(PageControlMain, 1);
  setCentralWidget(central);

  status_ = new QLabel(this);
  statusBar()->addPermanentWidget(status_, 1);
  statusBar()->setSizeGripEnabled(true);

  // These connections are made after all the tabs are added, so switching tabs while the window is
  // built runs no page handler.
  connect(Button1, &QPushButton::clicked, this, &TFormFormSearch::Button1Click);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControl1Change);
  connect(PageControlUnits, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlUnitsChange);
  connect(PageControlwpns, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlwpnsChange);
  connect(PageControlMain, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlMainChange);

  // The keys are page widgets, so this map can only be filled once the pages exist. Of the main
  // tabs only the scratchpad has an entry; entering one of the others leaves the status text as it
  // was.
  pageEntries_ = {
      {TabSheetUnitClass, {"Find formations using a particular unit class", {}}},
      {TabSheetBrokenLinks, {"Find Formations with broken links (unit or sub-formation)", {}}},
      {TabSheetUnitFinder,
       {"Find any Formations which use the specified unit as a template unit",
        [this] { FillTemplateUnitList(); }}},
      {TabSheetPlFinder,
       {"Find any Coy type Formations which use the specified platoon as a subordinate formation",
        [this] { FillPlatoonList(); }}},
      {TabSheetCompanyFinder, {"Find All Coys and list subordinate platoons", [this] { FillCompanyList(); }}},
      {TabSheetX3Check,
       {"Find all formations with an X3 template unit where dates conflict", [this] { RunX3DatesCheck(); }}},
      {TabSheetUnitFind, {"Find all units of this class in the Unit database", {}}},
      {TabSheetForeignUnits,
       {"list all units which are not assigned to the current nationality", [this] { ShowForeignUnits(); }}},
      {TabSheetWpnUsers, {"Find all users of a particular weapon ID", [this] { FillWeaponList(); }}},
      {TabSheetWpnClass,
       {"Find all Weapons of a specified Weapon Class in the weapons D/B",
        [this] { FillWeaponClassList(); }}},
      {TabSheetScratchpad, {"Use as you like - e.g. for a to-do list", {}}},
  };
  // FormCreate needs pageEntries_ filled, because it enters the Unit Class page through it.
  FormCreate();
}

void TFormFormSearch::FormCreate() {
  setPageQuietly(PageControl1, TabSheetUnitClass);
  // Sets the Unit Class page's status text; that entry has no refresh, so no check runs.
  innerPageEntered(PageControl1);
  for (TextMemo* memo : {MemoScratch, MemoFoundUnits, Memo2, Memo3, Memo4, Memo1, Memo5, Memo8, Memo9})
    memo->clear();
  setPageQuietly(PageControlMain, TabSheetFormationPage);
  setPageQuietly(PageControlUnits, TabSheetUnitFind);
  setPageQuietly(PageControlwpns, TabSheetWpnUsers);
  // The printer font starts as the scratchpad's own font until the user chooses another.
  printerFont_ = MemoScratch->font();
  showPrinterFontCaption();
}

// ---- building the pages ----

QWidget* TFormFormSearch::listPage(QListWidget*& list, TextMemo*& memo, void (TFormFormSearch::*chosen)()) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  list = candidateList(page);
  memo = resultMemo(page);
  layout->addWidget(list);
  layout->addWidget(memo, 1);
  // The member pointer is called on this window whenever LineChoice sees a line picked.
  new LineChoice(list, [this, chosen] { (this->*chosen)(); });
  return page;
}

QWidget* TFormFormSearch::searchPage(QPushButton*& button, TextMemo*& memo, void (TFormFormSearch::*run)(),
                                     std::initializer_list<QLabel*> labels) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  for (QLabel* label : labels) {
    label->setParent(page);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  button = pressButton("Run Search", page);
  memo = resultMemo(page);
  layout->addWidget(button, 0, Qt::AlignLeft);
  layout->addWidget(memo, 1);
  // The search runs only when the button is pressed, never on entering the page.
  connect(button, &QPushButton::clicked, this, run);
  return page;
}

QWidget* TFormFormSearch::buildFormationPages() {
  PageControl1 = new QTabWidget;
  TabSheetUnitClass =
      tab(PageControl1, listPage(ListBox1, Memo2, &TFormFormSearch::ListBox1Click), "Check Unit Class");
  TabSheetBrokenLinks =
      tab(PageControl1, searchPage(BitBtn1, Memo3, &TFormFormSearch::BitBtn1Click), "Broken Links");
  TabSheetUnitFinder = tab(PageControl1, listPage(ListBoxUnits, Memo4, &TFormFormSearch::ListBoxUnitsClick),
                           "Template Unit Finder");
  TabSheetPlFinder =
      tab(PageControl1, listPage(ListBoxPlatoons, Memo1, &TFormFormSearch::ListBoxPlatoonsClick),
          "Platoon Finder");
  TabSheetCompanyFinder =
      tab(PageControl1, listPage(ListBoxCompanies, Memo5, &TFormFormSearch::ListBoxCompaniesClick),
          "Company Finder");
  Label2 =
      new QLabel(QStringLiteral("Any formation which uses a template unit with an X3 radio code where that "
                                "tempalte unit is not available "));
  Label3 =
      new QLabel(QStringLiteral("100% of the formation's lifespan will cause severe problems - any formation "
                                "listed here has such a problem"));
  TabSheetX3Check =
      tab(PageControl1, searchPage(BitBtn2, Memo7, &TFormFormSearch::BitBtn2Click, {Label2, Label3}),
          "X3 Dates Check");
  return PageControl1;
}

QWidget* TFormFormSearch::buildUnitPages() {
  PageControlUnits = new QTabWidget;
  TabSheetUnitFind = tab(
      PageControlUnits,
      listPage(ListBoxIndUnitFind, MemoFoundUnits, &TFormFormSearch::ListBoxIndUnitFindClick), "Find Units");
  // The foreign units page has no list or button; its memo is filled by the refresh of the page's
  // entry each time the page becomes current.
  auto* foreign = new QWidget;
  auto* layout = new QVBoxLayout(foreign);
  Memo6 = resultMemo(foreign);
  layout->addWidget(Memo6);
  TabSheetForeignUnits = tab(PageControlUnits, foreign, "Find Foreign Units");
  return PageControlUnits;
}

QWidget* TFormFormSearch::buildWeaponPages() {
  PageControlwpns = new QTabWidget;
  TabSheetWpnUsers = tab(PageControlwpns, listPage(ListBoxWpns1, Memo8, &TFormFormSearch::ListBoxWpns1Click),
                         "Find Weapon Users");
  TabSheetWpnClass =
      tab(PageControlwpns, listPage(ListBoxWpnsClasses, Memo9, &TFormFormSearch::ListBoxWpnsClassesClick),
          "Weapons by Class");
  return PageControlwpns;
}

QWidget* TFormFormSearch::buildScratchpadPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* panel13 = new QHBoxLayout;
  const auto flatButton = [&](const char* caption, void (TFormFormSearch::*click)()) {
    auto* button = new QToolButton(page);
    button->setText(QString::fromLatin1(caption));
    button->setAutoRaise(true);
    // Without focus a flat button is left out of the Tab order.
    button->setFocusPolicy(Qt::NoFocus);  // flat buttons are clicked, never tabbed to
    panel13->addWidget(button);
    // The scratchpad's questions and error boxes are about this window and shown on it.
    connect(button, &QToolButton::clicked, this, [this, click] {
      // For the length of the click, dialogs opened through dialogs::current() belong to this
      // window.
      const dialogs::DialogOwner owner(this);
      (this->*click)();
    });
    return button;
  };
  SpeedButtonload = flatButton("Load", &TFormFormSearch::SpeedButtonloadClick);
  SpeedButtonSave = flatButton("Save", &TFormFormSearch::SpeedButtonSaveClick);
  SpeedButtonPrint = flatButton("Print", &TFormFormSearch::SpeedButtonPrintClick);
  SpeedButtonprinterfont = flatButton("Printer Font", &TFormFormSearch::SpeedButtonprinterfontClick);
  panel13->addStretch(1);
  layout->addLayout(panel13);

  MemoScratch = new TextMemo(page);
  MemoScratch->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoScratch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoScratch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoScratch->setTabChangesFocus(true);
  layout->addWidget(MemoScratch, 1);

  // Wrapping at the widget's width, this memo decides where printed lines break.
  Memotmp = new TextMemo(page);  // stages the text to print; never shown
  Memotmp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memotmp->hide();
  return page;
}

// ---- showing, pages and status ----

void TFormFormSearch::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A spontaneous show comes from the window system; only a show from code refills the lists.
  if (!event->spontaneous()) FillAllLists();  // a restore from minimised is no new show
}

void TFormFormSearch::FillAllLists() {
  const ReportLines classes = tavrix::UnitClassLines();
  // Both lists show the same unit classes; row 0 is selected with signals blocked, so no class
  // check runs yet.
  for (QListWidget* list : {ListBox1, ListBoxIndUnitFind}) {
    fillList(list, classes);
    const QSignalBlocker quiet(list);
    list->setCurrentRow(0);
  }
  Memo2->clear();
  // Matches the row just selected, so the class check runs on class 0 if it is run before a line
  // is picked.
  SelectedClass = 0;
  FillTemplateUnitList();
  FillPlatoonList();
  FillCompanyList();
  ShowForeignUnits();
  FillWeaponList();
  FillWeaponClassList();
}

void TFormFormSearch::innerPageEntered(QTabWidget* pages) {
  // The whole map is searched for the current page of `pages`; a page without an entry changes
  // nothing.
  for (const auto& [page, entry] : pageEntries_) {
    if (page != pages->currentWidget()) continue;
    setStatus(QString::fromLatin1(entry.status));
    // The status text is set before the refresh runs, so it shows for the page even while the
    // refresh is working.
    if (entry.refresh) entry.refresh();
  }
}

void TFormFormSearch::PageControl1Change() { innerPageEntered(PageControl1); }
void TFormFormSearch::PageControlUnitsChange() { innerPageEntered(PageControlUnits); }
void TFormFormSearch::PageControlwpnsChange() { innerPageEntered(PageControlwpns); }
void TFormFormSearch::PageControlMainChange() { innerPageEntered(PageControlMain); }

void TFormFormSearch::setStatus(const QString& text) { status_->setText(text); }
// Before the window is built status_ is null, and the text is empty.
QString TFormFormSearch::statusText() const { return status_ ? status_->text() : QString(); }

// ---- checks and finders ----

void TFormFormSearch::RunUnitClassCheck() {
  showLines(Memo2, tavrix::RunUnitClassCheck(OrderOfBattle, SelectedClass));
}

void TFormFormSearch::RunBrokenLinksCheck() {
  showLines(Memo3, tavrix::RunBrokenLinksCheck(OrderOfBattle, CurrentNation, startedAtText().toStdString()));
}

void TFormFormSearch::RunX3DatesCheck() { showLines(Memo7, tavrix::RunX3DatesCheck(OrderOfBattle)); }

void TFormFormSearch::FillTemplateUnitList() {
  // Refilling the list also clears the result memo, so no result stays beside a list it no longer
  // matches.
  fillList(ListBoxUnits, tavrix::FillTemplateUnitList(OrderOfBattle));
  Memo4->clear();
}

void TFormFormSearch::FillPlatoonList() {
  fillList(ListBoxPlatoons, tavrix::FillPlatoonList(OrderOfBattle, CurrentNation));
  Memo1->clear();
}

void TFormFormSearch::FillCompanyList() {
  fillList(ListBoxCompanies, tavrix::FillCompanyList(OrderOfBattle, CurrentNation));
  Memo5->clear();
}

void TFormFormSearch::ShowForeignUnits() {
  showLines(Memo6, tavrix::ShowForeignUnits(OrderOfBattle, CurrentNation));
}
void TFormFormSearch::FillWeaponList() { fillList(ListBoxWpns1, tavrix::FillWeaponList(OrderOfBattle)); }
void TFormFormSearch::FillWeaponClassList() { fillList(ListBoxWpnsClasses, tavrix::FillWeaponClassList()); }

void TFormFormSearch::ListBox1Click() {
  const int row = selectedRow(ListBox1);
  if (row < 0) return;
  // The row is the class index given to the check, with no offset.
  SelectedClass = row;
  RunUnitClassCheck();
}

void TFormFormSearch::ListBoxUnitsClick() {
  // Row r is unit r + 1; with no selection, -1 + 1 gives 0 and the pick is ignored, as is a unit
  // slot with an empty name.
  const int unit = selectedRow(ListBoxUnits) + 1;
  if (unit < 1 || tavrix::IsEmptyName(OrderOfBattle.Units[unit].Name)) return;
  showLines(Memo4, tavrix::ShowTemplateUnitUsers(OrderOfBattle, unit));
}

void TFormFormSearch::ListBoxPlatoonsClick() {
  if (const int platoon = chosenFormation(ListBoxPlatoons))
    showLines(Memo1, tavrix::ShowPlatoonUsers(OrderOfBattle, platoon));
}

void TFormFormSearch::ListBoxCompaniesClick() {
  if (const int company = chosenFormation(ListBoxCompanies))
    showLines(Memo5, tavrix::ShowCompanyMembers(OrderOfBattle, CurrentNation, company));
}

void TFormFormSearch::ListBoxIndUnitFindClick() {
  const int row = selectedRow(ListBoxIndUnitFind);
  if (row >= 0) showLines(MemoFoundUnits, tavrix::ShowUnitsOfClass(OrderOfBattle, row));
}

void TFormFormSearch::ListBoxWpns1Click() {
  // The same row-to-index rule as the unit list: row r is weapon r + 1, and 0 or an unnamed weapon
  // shows nothing.
  const int weapon = selectedRow(ListBoxWpns1) + 1;
  if (weapon < 1 || tavrix::IsEmptyName(OrderOfBattle.Weapons[weapon].Name)) return;
  showLines(Memo8, tavrix::ShowWeaponUsers(OrderOfBattle, weapon));
}

void TFormFormSearch::ListBoxWpnsClassesClick() {
  const int row = selectedRow(ListBoxWpnsClasses);
  // Here the class number passed on is row + 1, where the unit class finder above passes the row
  // itself.
  if (row >= 0) showLines(Memo9, tavrix::ShowWeaponsOfClass(OrderOfBattle, row + 1));
}

// ---- the scratchpad ----

void TFormFormSearch::SpeedButtonloadClick() {
  const auto path = dialogs::current().openFile(textFileOptions("Load text File", openFileName_));
  if (!path) return;
  // The name is kept even if reading fails, so the next dialog offers the same file again.
  openFileName_ = *path;
  // Read before touching the scratchpad, so a file that cannot be read loses no notes.
  const auto lines = tavrix::ReadScratchpadFile(*path);
  if (!lines) {
    dialogs::current().errorBox(tavrix::ScratchpadOpenError(*path));
    return;
  }
  showLines(MemoScratch, *lines);
}

void TFormFormSearch::SpeedButtonSaveClick() {
  const auto path = dialogs::current().saveFile(textFileOptions("SaveText File", openFileName_));
  if (!path) return;
  const files::WriteResult saved =
      tavrix::WriteScratchpadFile(*path, tavrix::SplitTextLines(qtext::toCp1252(MemoScratch->text())));
  if (!saved) {
    dialogs::current().errorBox(saved.error);
    return;
  }
  setStatus(QStringLiteral("Text file saved"));
}

void TFormFormSearch::SpeedButtonPrintClick() {
  Memotmp->clear();
  const QTextCursor cursor = MemoScratch->textCursor();
  // The question is asked only when something is selected; answering No prints the whole
  // scratchpad.
  const bool selectionOnly =
      cursor.hasSelection() &&
      dialogs::current().messageBox("Print Selected text Only?", "Print Selection", dialogs::Buttons::YesNo,
                                    dialogs::Icon::None) == dialogs::Button::Yes;
  // The staging memo is filled before the printer is chosen; a cancelled choice leaves it filled
  // and prints nothing.
  Memotmp->setPlainText(selectionOnly ? MemoScratch->selectedText() : MemoScratch->text());
  const auto printer = dialogs::current().choosePrinter("Print");
  if (!printer) return;
  printStagedText(*printer);
}

QStringList TFormFormSearch::stagedPrintLines() const {
  // The staging memo has the scratchpad's size; its lines wrap at word boundaries, and a word
  // longer than a line is broken where the line ends.
  const qreal width = MemoScratch->viewport()->width() - 2 * Memotmp->document()->documentMargin();
  QStringList paragraphs = Memotmp->text().split(QLatin1Char('\n'));
  // A text ending in a newline splits into a last empty string; dropping it avoids printing one
  // extra blank line. Example: "a\nb\n" gives "a", "b" and "", so two paragraphs are laid out.
  if (!paragraphs.isEmpty() && paragraphs.last().isEmpty()) paragraphs.removeLast();
  QTextOption wrap;
  wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  for (const QString& paragraph : paragraphs) {
    QTextLayout layout(paragraph, Memotmp->font());
    layout.setTextOption(wrap);
    layout.beginLayout();
    // Each line the layout makes is as wide as the scratchpad's text area, and its text is cut
    // from the paragraph by its start and length.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return lines;
}

void TFormFormSearch::printStagedText(const dialogs::PrinterChoice& choice) {
  // An empty output file name means the choice names a real printer to send the pages to.
  if (choice.outputFile.empty()) {
    QPrinter printer;
    printer.setPrinterName(QString::fromStdString(choice.printerName));
    printer.setCopyCount(choice.copies);
    if (!drawStagedText(printer)) dialogs::current().errorBox("Cannot print to " + choice.printerName);
    return;
  }
  // The PDF is made in memory, then written beside its target and renamed over it, so a print
  // that fails half-way never leaves a broken file nor replaces an old one.
  QPrinter pdfPrinter;
  pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // The PDF takes the page size and resolution of a default QPrinter set to PDF output.
  writer.setPageLayout(pdfPrinter.pageLayout());
  writer.setResolution(pdfPrinter.resolution());
  if (!drawStagedText(writer)) {
    dialogs::current().errorBox("Cannot print to " + choice.outputFile);
    return;
  }
  const files::WriteResult written = files::writeFileAtomic(
      choice.outputFile, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  if (!written) dialogs::current().errorBox(written.error);
}

bool TFormFormSearch::drawStagedText(QPagedPaintDevice& device) const {
  QPainter painter;
  // begin fails when the device cannot be painted on; the caller then shows its error box.
  if (!painter.begin(&device)) return false;
  painter.setFont(printerFont_);
  const QFontMetrics metrics = painter.fontMetrics();
  const int pageHeight = device.height();
  // The first baseline sits one ascent below the top, so the first line's tops touch the page
  // edge.
  int baseline = metrics.ascent();
  for (const QString& line : stagedPrintLines()) {
    // A page break comes before a line whose descent would pass the page's bottom. Example: ascent
    // 12, descent 3, line spacing 16 and page height 100 give baselines 12, 28, 44, 60, 76 and 92;
    // the next, 108, needs 111, so it moves to a new page at 12.
    if (baseline + metrics.descent() > pageHeight) {
      if (!device.newPage()) {
        painter.end();
        return false;
      }
      baseline = metrics.ascent();
    }
    // Every line starts at the left edge of the device's paintable area, in device pixels.
    painter.drawText(0, baseline, line);
    baseline += metrics.lineSpacing();
  }
  // end finishes the device's output; its result tells whether the last page was written.
  return painter.end();
}

void TFormFormSearch::SpeedButtonprinterfontClick() {
  const auto chosen = dialogs::current().chooseFont(dialogs::fontChoiceOf(printerFont_, 0));
  // A cancelled font dialog keeps the old font and caption.
  if (!chosen) return;
  printerFont_ = dialogs::qtFontOf(*chosen);
  showPrinterFontCaption();
}

void TFormFormSearch::showPrinterFontCaption() {
  // pointSize is -1 for a font given in pixels; QFontInfo then reports the point size the font
  // actually resolves to.
  const int points =
      printerFont_.pointSize() > 0 ? printerFont_.pointSize() : QFontInfo(printerFont_).pointSize();
  // The flat button's caption shows the printer font's family, size and style.
  SpeedButtonprinterfont->setText(QString::fromStdString(tavrix::PrinterFontCaption(
      printerFont_.family().toStdString(), points, printerFont_.bold(), printerFont_.italic())));
}
