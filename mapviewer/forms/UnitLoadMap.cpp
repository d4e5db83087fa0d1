/*
 * Builds the map chooser: a list of the map directory's files filling the dialog, a strip with the
 * file count and the Load and Cancel buttons, and a status bar naming the selection. Each showing
 * centres the dialog and relists the directory, which clears the choice; MapFileNames is kept
 * parallel to the list's rows so a row index gives a file name. A click, a key move, a
 * double-click or Load store that name in SelectedMapName, and GetFileName joins it to
 * MapDirectory after the dialog is accepted; Cancel only rejects.
 */
#include "UnitLoadMap.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "MapFiles.h"
#include "QtText.h"

namespace {
// Converts a listing line held as Windows-1252 bytes into a QString for display.
QString fromBytes(const std::string& cp1252Bytes) {
  return qtext::fromCp1252(cp1252Bytes);
}
}  // namespace

TFormFileLoad::TFormFileLoad(QWidget* parent) : QDialog(parent) {
  setObjectName("FormFileLoad");
  setWindowTitle("Load KV Varn Map");
  setWindowFlag(Qt::Tool);
  setSizeGripEnabled(true);
  resize(560, 360);

  ListBox1 = new QListWidget(this);
  Panel1 = new QWidget(this);
  Panel2 = new QWidget(Panel1);
  LabelFileCount = new QLabel("Files : 0", Panel1);
  BitBtn1 = new QPushButton("Load", Panel2);
  BitBtn2 = new QPushButton("Cancel", Panel2);
  StatusBar1 = new QStatusBar(this);
  statusText_ = new QLabel(StatusBar1);
  StatusBar1->addWidget(statusText_, 1);
  StatusBar1->setSizeGripEnabled(false);

  // Load stays disabled until a line is picked; ListBox1Click enables it.
  BitBtn1->setEnabled(false);
  BitBtn1->setDefault(true);
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

  auto* buttons = new QHBoxLayout(Panel2);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* strip = new QHBoxLayout(Panel1);
  strip->setContentsMargins(8, 4, 8, 4);
  strip->addWidget(LabelFileCount);
  strip->addStretch(1);
  strip->addWidget(Panel2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(Panel1);
  layout->addWidget(StatusBar1);

  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  // Clearing, refilling and highlighting row 0 in RefreshList also change the current row;
  // refreshing_ keeps those from counting as a choice that would set SelectedMapName and enable
  // Load.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!refreshing_) ListBox1Click();  // moving through the lines with the keys
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormFileLoad::SetDirectory(const std::filesystem::path& directory) { MapDirectory = directory; }

std::filesystem::path TFormFileLoad::GetFileName() const { return MapDirectory / SelectedMapName; }

void TFormFileLoad::RefreshList() {
  refreshing_ = true;
  // BitBtn1Click picks the highlighted line only when this is empty, so a name left from the last
  // showing would otherwise be handed back.
  SelectedMapName.clear();
  MapFileNames.clear();
  ListBox1->clear();
  const std::vector<vrkmap::MapFileEntry> entries = vrkmap::ListMapFiles(MapDirectory);
  for (const vrkmap::MapFileEntry& entry : entries) {
    MapFileNames.push_back(entry.FileName);
    ListBox1->addItem(fromBytes(entry.Line()));
  }
  LabelFileCount->setText(QString("Files : %1").arg(entries.size()));
  // On an empty list no row can be set, the current row stays -1, nothing gets picked and
  // GetFileName returns MapDirectory with an empty name appended.
  ListBox1->setCurrentRow(0);
  refreshing_ = false;
}

void TFormFileLoad::PickCurrentLine() {
  const int row = ListBox1->currentRow();
  // The bounds check covers the -1 of an empty list and any row without a matching name.
  if (row >= 0 && static_cast<std::size_t>(row) < MapFileNames.size())
    SelectedMapName = MapFileNames[static_cast<std::size_t>(row)];
}

void TFormFileLoad::ListBox1Click() {
  PickCurrentLine();
  statusText_->setText(QString::fromStdString("Selected - " + SelectedMapName));
  BitBtn1->setEnabled(true);
}

void TFormFileLoad::ListBox1DblClick() {
  PickCurrentLine();
  accept();
}

void TFormFileLoad::BitBtn1Click() {
  // The highlighted line counts as chosen even when it was never clicked.
  if (SelectedMapName.empty()) PickCurrentLine();
  accept();
}

void TFormFileLoad::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring comes before the relisting; the list's contents do not change the dialog's size.
  CentreOnDesktop();
  RefreshList();
}

void TFormFileLoad::CentreOnDesktop() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    // Using the frame centres the whole window with its title bar; a 576 x 400 frame on a 1920 x
    // 1040 work area gets its top-left at about (672, 320).
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}
