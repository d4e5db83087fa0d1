#include "Unitmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "GridModel.h"
#include "KeyEvents.h"
#include "NumberText.h"
#include "Scales.h"

namespace {

constexpr int kFormWidth = 930;
constexpr int kScreenMargin = 80;

std::string s(const QString& q) { return q.toStdString(); }

QPushButton* button(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(true);  // Enter on a focused button presses that button
  return b;
}

using qkeys::isEnterKey;

/// The scale grid: Enter edits the current row's scale, and Tab or Shift+Tab in a scale's
/// editor keeps the scale and moves the focus to the next or previous control, as it does from
/// the grid itself. Enter never leaves the grid, so it cannot reach the default "Load OB",
/// whose load would set every scale back to 40.
class ScaleGrid : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!isEnterKey(event)) {
      QTableView::keyPressEvent(event);
      return;
    }
    event->accept();
    // While a scale is edited its editor takes Enter and the key comes on here: nothing to do.
    if (state() != EditingState) editScaleOfCurrentRow();
  }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    const bool tab = hint == QAbstractItemDelegate::EditNextItem;
    const bool backTab = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tab || backTab ? QAbstractItemDelegate::NoHint : hint);
    if (tab || backTab) focusNextPrevChild(tab);
  }

 private:
  void editScaleOfCurrentRow() {
    if (!currentIndex().isValid()) return;
    const QModelIndex scale = model()->index(currentIndex().row(), vrk::scalecol::Scale);
    setCurrentIndex(scale);
    if (state() != EditingState && (scale.flags() & Qt::ItemIsEditable)) edit(scale);
  }
};

/// Keeps the controls that change what a batch reads or writes out of reach while it runs,
/// and gives them back as they were. The focus waits on `parking`, where Enter reaches none of
/// them: left on a control that is disabled, it would move on to the next one, "Exit".
class BatchInputLock {
 public:
  BatchInputLock(std::initializer_list<QWidget*> controls, GridModel* scales, QWidget* parking)
      : scales_(scales), scalesEditable_(scales->isEditable()), parking_(parking) {
    focus_ = parking->window()->focusWidget();
    parking->setFocus(Qt::OtherFocusReason);
    for (QWidget* c : controls) {
      controls_.emplace_back(c, c->isEnabled());
      c->setEnabled(false);
    }
    scales_->setEditable(false);
  }
  ~BatchInputLock() {
    for (const auto& [control, enabled] : controls_)
      if (control) control->setEnabled(enabled);
    scales_->setEditable(scalesEditable_);
    // The focus goes back unless the user has put it elsewhere meanwhile.
    QWidget* now = parking_ ? parking_->window()->focusWidget() : nullptr;
    const bool parked = now && (now == parking_ || now == parking_->focusProxy());
    if (parked && focus_ && focus_->isEnabled() && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
  }
  BatchInputLock(const BatchInputLock&) = delete;
  BatchInputLock& operator=(const BatchInputLock&) = delete;

 private:
  std::vector<std::pair<QPointer<QWidget>, bool>> controls_;
  GridModel* scales_;
  bool scalesEditable_;
  QPointer<QWidget> parking_;
  QPointer<QWidget> focus_;
};

QLineEdit* readOnlyEdit(const QString& text, QWidget* parent) {
  auto* e = new QLineEdit(text, parent);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

/// Sets `view` up to show `model` with the given column widths. Tab leaves the grid for the
/// next control; the arrow keys move between its cells.
QTableView* gridView(QTableView* view, GridModel* model, const std::vector<int>& widths) {
  view->setModel(model);
  view->setTabKeyNavigation(false);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->verticalHeader()->setVisible(false);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->setWordWrap(false);
  for (std::size_t c = 0; c < widths.size(); ++c) view->setColumnWidth(static_cast<int>(c), widths[c]);
  return view;
}

/// Patterns in the cases a file name is usually written in, since names are not case-sensitive.
std::vector<std::string> anyCase(const std::string& lower, const std::string& capital,
                                 const std::string& upper) {
  return {lower, capital, upper};
}

dialogs::FileDialogOptions obFileOptions(const std::string& programDir) {
  dialogs::FileDialogOptions o;
  o.title = "Select an OB File:";
  o.directory = programDir;
  o.defaultExtension = "obf";
  o.filters = {{"KVM OB Files", anyCase("obat*.obf", "Obat*.obf", "OBAT*.OBF")},
               {"WW2 OB Files", anyCase("kvob*.obf", "Kvob*.obf", "KVOB*.OBF")}};
  return o;
}

dialogs::FileDialogOptions scaleSetOptions(const std::string& title, const std::string& programDir,
                                           const std::string& textPattern) {
  dialogs::FileDialogOptions o;
  o.title = title;
  o.directory = programDir;
  o.defaultExtension = "sss";
  o.filters = {{"Scale Files", {"*.sss"}}, {"Text Files", {textPattern}}, {"All Files", {"*"}}};
  return o;
}

}  // namespace

void SetApplicationTitle() { QCoreApplication::setApplicationName("KV Points Calc"); }

TFormMain::TFormMain(const QString& executable, QWidget* parent)
    : QMainWindow(parent), calc_(std::make_unique<vrk::Calculator>(*this)) {
  setWindowTitle("KV Calculator (V 16 Feb 2004 - 999 Units + New Classes)");
  costsModel_ = new GridModel(calc_->StringGridCosts, true, {}, -1, this);
  weaponsModel_ = new GridModel(calc_->StringGridWpns, true, {}, -1, this);
  scalesModel_ = new GridModel(calc_->StringGridScales, false, {"Class ID", "Class Name", ""},
                               vrk::scalecol::Scale, this);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildTopPanel());

  PageControl1 = new QTabWidget(central);
  PageControl1->setDocumentMode(true);
  StringGridCosts =
      gridView(new QTableView(PageControl1), costsModel_, {40, 120, 60, 60, 60, 60, 60, 95, 105, 150, 55});
  TabSheetCost = StringGridCosts;
  StringGridWpns =
      gridView(new QTableView(PageControl1), weaponsModel_, {40, 120, 90, 90, 90, 90, 90, 70, 50});
  TabSheetWeapons = StringGridWpns;
  TabSheetScales = buildScalesPage();
  PageControl1->addTab(TabSheetCost, "Calculated Cost");
  PageControl1->addTab(TabSheetWeapons, "Weapons Values");
  PageControl1->addTab(TabSheetScales, "Scalings");
  layout->addWidget(PageControl1, 1);
  setCentralWidget(central);

  StatusBar1 = new QLabel(this);
  statusBar()->addPermanentWidget(StatusBar1, 1);

  connect(BitBtnReCalc, &QPushButton::clicked, this, &TFormMain::BitBtnReCalcClick);
  connect(BitBtnWriteOOB, &QPushButton::clicked, this, &TFormMain::BitBtnWriteOOBClick);
  connect(BitBtnLoadOB, &QPushButton::clicked, this, &TFormMain::BitBtnLoadOBClick);
  connect(BitBtnBatchCalc, &QPushButton::clicked, this, &TFormMain::BitBtnBatchCalcClick);
  connect(BitBtnExit, &QPushButton::clicked, this, &TFormMain::BitBtnExitClick);
  connect(BitBtnLoadScales, &QPushButton::clicked, this, &TFormMain::BitBtnLoadScalesClick);
  connect(BitBtnsavescales, &QPushButton::clicked, this, &TFormMain::BitBtnsavescalesClick);

  FormCreate(executable);
}

// The views read the calculator's grids until they are gone, so they go first.
TFormMain::~TFormMain() { delete takeCentralWidget(); }

QWidget* TFormMain::buildTopPanel() {
  auto* panel1 = new QWidget(this);
  auto* rows = new QVBoxLayout(panel1);
  auto* row = new QHBoxLayout;
  rows->addLayout(row);
  row->addWidget(new QLabel("Currently loaded OB File :", panel1));
  EditOBFileName = readOnlyEdit("No OB Loaded", panel1);
  EditOBFileName->setMinimumWidth(150);
  EditOBInfo = readOnlyEdit("", panel1);
  EditOBInfo->setObjectName("EditOBInfo");
  row->addWidget(EditOBFileName, 1);
  // The file's comment (80 characters) has the whole width below, where the buttons leave it be.
  rows->addWidget(EditOBInfo);

  auto* panel2 = new QWidget(panel1);
  auto* buttons = new QHBoxLayout(panel2);
  buttons->setContentsMargins(0, 0, 0, 0);
  BitBtnReCalc = button("Recalculate", panel2);
  BitBtnWriteOOB = button("SAVE OOB", panel2);
  BitBtnLoadOB = button("Load OB", panel2);
  BitBtnLoadOB->setDefault(true);
  BitBtnBatchCalc = button("Batch Calc", panel2);
  BitBtnExit = button("Exit", panel2);
  for (QPushButton* b : {BitBtnReCalc, BitBtnWriteOOB, BitBtnLoadOB, BitBtnBatchCalc, BitBtnExit})
    buttons->addWidget(b);
  BitBtnReCalc->hide();
  BitBtnWriteOOB->hide();
  BitBtnBatchCalc->hide();
  BitBtnBatchCalc->setEnabled(false);
  row->addWidget(panel2);
  return panel1;
}

QWidget* TFormMain::buildScalesPage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  StringGridScales = gridView(new ScaleGrid(page), scalesModel_, {70, 220, 70});
  StringGridScales->setEditTriggers(QAbstractItemView::AllEditTriggers);
  column->addWidget(StringGridScales, 1);
  auto* buttons = new QHBoxLayout();
  BitBtnLoadScales = button("Load Scaleset", page);
  BitBtnsavescales = button("Save Scaleset", page);
  buttons->addWidget(BitBtnLoadScales);
  buttons->addWidget(BitBtnsavescales);
  buttons->addStretch(1);
  column->addLayout(buttons);
  BitBtnLoadScales->hide();
  BitBtnsavescales->hide();
  return page;
}

void TFormMain::FormCreate(const QString& executable) {
  calc_->ReadSettings(s(QFileInfo(executable).absoluteFilePath()));
  PageControl1->setCurrentWidget(TabSheetCost);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->size() : QSize(1280, 1024);
  resize(kFormWidth, desktop.height() - kScreenMargin);
  move((desktop.width() - kFormWidth) / 2, (desktop.height() - height()) / 2);
}

void TFormMain::refreshGrids() {
  costsModel_->refresh();
  weaponsModel_->refresh();
  scalesModel_->refresh();
}

void TFormMain::BitBtnLoadOBClick() {
  const auto chosen = dialogs::current().openFile(obFileOptions(calc_->ProgramDir));
  if (!chosen) return;
  const bool loaded = calc_->LoadChosenFile(*chosen);
  refreshGrids();
  if (!loaded) return;
  BitBtnBatchCalc->setEnabled(true);
  BitBtnBatchCalc->show();
}

void TFormMain::BitBtnReCalcClick() {
  calc_->Recalculate();
  refreshGrids();
}

void TFormMain::BitBtnWriteOOBClick() {
  if (dialogs::current().messageDlg("Overwrite this OOB?", dialogs::DlgType::Confirmation,
                                    dialogs::Buttons::YesNo) != dialogs::Button::Yes)
    return;
  try {
    const bool written = calc_->WriteOOB();
    refreshGrids();
    if (!written)
      dialogs::current().messageDlg("FILE WRITE ERROR!!", dialogs::DlgType::Error, dialogs::Buttons::Ok);
    else
      SetStatusText("OB File Written OK");
  } catch (const vrk::ConversionError& e) {
    refreshGrids();
    dialogs::current().errorBox(e.what());
  }
}

void TFormMain::BitBtnExitClick() { close(); }

void TFormMain::BitBtnBatchCalcClick() {
  const char* question =
      calc_->IsWW2 ? "Calculate and save entire WW2 OOB set?" : "Calculate and save entire KVM OOB set?";
  if (dialogs::current().messageDlg(question, dialogs::DlgType::Confirmation,
                                    dialogs::Buttons::YesNo) != dialogs::Button::Yes)
    return;
  {
    // The window repaints while the batch runs; the tab bar keeps the focus and nothing that
    // would change the files, the edition or the scales can be used.
    const BatchInputLock lock({BitBtnLoadOB, BitBtnBatchCalc, BitBtnWriteOOB, BitBtnReCalc, BitBtnLoadScales,
                               BitBtnsavescales},
                              scalesModel_, PageControl1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      calc_->RunBatch();
    } catch (const vrk::ConversionError& e) {
      dialogs::current().errorBox(e.what());
    }
    QApplication::restoreOverrideCursor();
  }
  refreshGrids();
  if (std::exchange(closeAfterBatch_, false)) {
    dialogs::current().showMessage(vrk::BatchStoppedText(calc_->LastBatch().written));
    close();
  }
}

void TFormMain::BitBtnLoadScalesClick() {
  const auto chosen =
      dialogs::current().openFile(scaleSetOptions("Select a ScaleSet file", calc_->ProgramDir, "*.Txt"));
  if (!chosen) return;
  calc_->LoadScaleSetFile(*chosen);
  scalesModel_->refresh();
}

void TFormMain::BitBtnsavescalesClick() {
  const auto chosen =
      dialogs::current().saveFile(scaleSetOptions("Save ScaleSet file", calc_->ProgramDir, "*.txt"));
  if (!chosen) return;
  calc_->SaveScaleSetFile(*chosen);
}

void TFormMain::SetStatusText(const std::string& text) { StatusBar1->setText(QString::fromStdString(text)); }

void TFormMain::SetFileNameText(const std::string& text) {
  EditOBFileName->setText(QString::fromStdString(text));
}

void TFormMain::SetCommentText(const std::string& text) {
  EditOBInfo->setText(QString::fromStdString(text));
  EditOBInfo->setToolTip(EditOBInfo->text());
  EditOBInfo->setCursorPosition(0);
}

void TFormMain::ShowFileButtons() {
  for (QPushButton* b : {BitBtnReCalc, BitBtnLoadScales, BitBtnsavescales, BitBtnWriteOOB}) b->show();
}

void TFormMain::ProcessMessages() {
  refreshGrids();
  QCoreApplication::processEvents();
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
  // A main window has no default or cancel button of its own: Enter that no focused button
  // took loads, Esc exits.
  if (isEnterKey(event) && BitBtnLoadOB->isVisible() && BitBtnLoadOB->isEnabled()) {
    BitBtnLoadOB->click();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    BitBtnExit->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!calc_->BatchRunning()) {
    QMainWindow::closeEvent(event);
    return;
  }
  calc_->StopBatch();
  closeAfterBatch_ = true;
  event->ignore();
}
