#include "QtDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "FontColourDialog.h"

namespace dialogs {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

QMessageBox::StandardButtons standardButtons(Buttons b) {
  switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton toStandard(Button b) {
  switch (b) {
    case Button::None: return QMessageBox::NoButton;
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Ignore: return QMessageBox::Ignore;
  }
  return QMessageBox::NoButton;
}

Button fromStandard(int b) {
  switch (b) {
    case QMessageBox::Ok: return Button::Ok;
    case QMessageBox::Cancel: return Button::Cancel;
    case QMessageBox::Yes: return Button::Yes;
    case QMessageBox::No: return Button::No;
    case QMessageBox::Abort: return Button::Abort;
    case QMessageBox::Retry: return Button::Retry;
    case QMessageBox::Ignore: return Button::Ignore;
    default: return Button::Cancel;
  }
}

QMessageBox::Icon qtIcon(Icon i) {
  switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

Icon iconOf(DlgType t) {
  switch (t) {
    case DlgType::Warning: return Icon::Warning;
    case DlgType::Error: return Icon::Error;
    case DlgType::Information: return Icon::Information;
    case DlgType::Confirmation: return Icon::Question;
    case DlgType::Custom: return Icon::None;
  }
  return Icon::None;
}

QString applicationTitle() { return QApplication::applicationDisplayName(); }

/// The least width of the name column when the screen has no room for every name whole.
constexpr int kLeastNameCharacters = 24;

/// Widens the dialog by `grow` pixels and keeps it whole within `room`, moving it left where
/// its right edge would leave it: without a window manager nobody else would.
void widenWithin(QFileDialog& dlg, int grow, const QRect& room) {
  QRect frame = dlg.frameGeometry();
  frame.setWidth(frame.width() + grow);
  if (frame.right() > room.right()) frame.moveRight(room.right());
  if (frame.left() < room.left()) frame.moveLeft(room.left());
  dlg.resize(dlg.width() + grow, dlg.height());
  dlg.move(frame.topLeft());
}

/// Fits every shown column of the dialog's detail view to its texts in the view's font (names,
/// sizes, types such as "CSV document", dates), whatever widths the dialog restored from the
/// last one, and widens the dialog so that every column is in view, keeping it on its screen.
/// Where the screen is too narrow for that, the names give up the room that is missing (the
/// view elides them).
void fitColumnsNow(QFileDialog& dlg, QTreeView& view) {
  QHeaderView* header = view.header();
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) view.resizeColumnToContents(column);
  // Room for every column and for the scroll bar a long listing brings.
  int needed = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) needed += header->sectionSize(column);
  int missing = needed - view.viewport()->width();
  if (missing <= 0) return;
  const QScreen* screen = dlg.screen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  const int spare = screen ? std::max(room.width() - dlg.frameGeometry().width(), 0) : missing;
  if (screen) widenWithin(dlg, std::min(missing, spare), room);
  else dlg.resize(dlg.width() + missing, dlg.height());
  missing -= spare;
  constexpr int kNameColumn = 0;
  if (missing > 0 && !header->isSectionHidden(kNameColumn)) {
    const int least = view.fontMetrics().averageCharWidth() * kLeastNameCharacters;
    const int names = header->sectionSize(kNameColumn);
    header->resizeSection(kNameColumn, std::max(std::min(names, least), names - missing));
  }
}

/// Fits the columns once the dialog is on screen (it restores its columns and lays out its side
/// bar only then), and again whenever the listing changes: a folder entered or loaded, another
/// filter chosen, files appearing or learning their sizes, types and dates. The changes come in
/// bursts; they are fitted once, when the burst is over.
void fitColumnsToContents(QFileDialog& dlg) {
  auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;  // a native dialog lays itself out
  auto* refit = new QTimer(&dlg);
  refit->setSingleShot(true);
  refit->setInterval(0);
  QObject::connect(refit, &QTimer::timeout, &dlg, [&dlg, view] { fitColumnsNow(dlg, *view); });
  const auto fitAgain = [refit] { refit->start(); };
  refit->start();
  QObject::connect(&dlg, &QFileDialog::filterSelected, refit, fitAgain);
  QObject::connect(&dlg, &QFileDialog::directoryEntered, refit, fitAgain);
  if (auto* model = qobject_cast<QFileSystemModel*>(view->model())) {
    QObject::connect(model, &QFileSystemModel::directoryLoaded, refit, fitAgain);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, refit, fitAgain);
    QObject::connect(model, &QAbstractItemModel::dataChanged, refit, fitAgain);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, refit, fitAgain);
    QObject::connect(model, &QAbstractItemModel::modelReset, refit, fitAgain);
  }
}

void prepare(QFileDialog& dlg, const FileDialogOptions& o) {
  dlg.setWindowTitle(q(o.title));
  if (!o.directory.empty()) dlg.setDirectory(q(o.directory));
  if (!o.fileName.empty()) dlg.selectFile(q(o.fileName));
  const QString filters = qtFilterString(o.filters);
  if (!filters.isEmpty()) {
    dlg.setNameFilter(filters);
    const QStringList list = dlg.nameFilters();
    if (o.filterIndex >= 0 && o.filterIndex < list.size()) dlg.selectNameFilter(list[o.filterIndex]);
  }
  if (!o.defaultExtension.empty()) dlg.setDefaultSuffix(q(o.defaultExtension));
  fitColumnsToContents(dlg);
}

/// The window set by the innermost DialogOwner alive, if it still exists.
QPointer<QWidget>& ownerWindow() {
  static QPointer<QWidget> owner;
  return owner;
}

}  // namespace

DialogOwner::DialogOwner(QWidget* window) : previous_(ownerWindow()) { ownerWindow() = window; }

DialogOwner::~DialogOwner() { ownerWindow() = previous_; }

QWidget* dialogParent() { return ownerWindow() ? ownerWindow().data() : QApplication::activeWindow(); }

QString qtFilterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << q(p);
    parts << QStringLiteral("%1 (%2)").arg(q(f.description), patterns.join(' '));
  }
  return parts.join(QStringLiteral(";;"));
}

Button QtDialogs::messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                             Button defaultButton) {
  QMessageBox box(qtIcon(icon), q(caption), q(text), standardButtons(buttons),
                  dialogParent());
  if (defaultButton != Button::None) box.setDefaultButton(toStandard(defaultButton));
  return fromStandard(box.exec());
}

Button QtDialogs::messageDlg(const std::string& text, DlgType type, Buttons buttons) {
  const std::string caption =
      type == DlgType::Custom ? s(applicationTitle()) : std::string(captionOf(type));
  return messageBox(text, caption, buttons, iconOf(type));
}

void QtDialogs::showMessage(const std::string& text) {
  messageBox(text, s(applicationTitle()), Buttons::Ok, Icon::None);
}

void QtDialogs::errorBox(const std::string& text) {
  messageBox(text, s(applicationTitle()), Buttons::Ok, Icon::Error);
}

std::optional<std::string> QtDialogs::openFile(const FileDialogOptions& o) {
  QFileDialog dlg(dialogParent());
  prepare(dlg, o);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return s(dlg.selectedFiles().first());
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogOptions& o) {
  QFileDialog dlg(dialogParent());
  prepare(dlg, o);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !o.promptOverwrite);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return s(dlg.selectedFiles().first());
}

std::optional<std::string> QtDialogs::chooseDirectory(const std::string& title,
                                                      const std::string& start) {
  QFileDialog dlg(dialogParent(), q(title), q(start));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  fitColumnsToContents(dlg);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return s(dlg.selectedFiles().first());
}

/// The point size of a font choice that names none.
constexpr int kDefaultFontPointSize = 10;

QFont qtFontOf(const FontChoice& choice) {
  QFont font(QString::fromStdString(choice.family));
  if (choice.pixelSize > 0)
    font.setPixelSize(choice.pixelSize);
  else
    font.setPointSize(choice.pointSize > 0 ? choice.pointSize : kDefaultFontPointSize);
  font.setBold(choice.bold);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strikeOut);
  return font;
}

FontChoice fontChoiceOf(const QFont& font, std::uint32_t colour) {
  FontChoice choice;
  choice.family = font.family().toStdString();
  if (font.pixelSize() > 0)
    choice.pixelSize = font.pixelSize();
  else
    choice.pointSize = font.pointSize();
  choice.bold = font.bold();
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strikeOut = font.strikeOut();
  choice.colour = colour & 0xFFFFFF;
  return choice;
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& initial) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, qtFontOf(initial), dialogParent());
  if (!ok) return std::nullopt;
  return fontChoiceOf(chosen, initial.colour);
}

std::optional<FontChoice> QtDialogs::chooseFontWithColour(const FontChoice& initial) {
  FontColourDialog dlg(initial, dialogParent());
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.choice();
}

std::optional<std::uint32_t> QtDialogs::chooseColour(std::uint32_t initial) {
  const QColor c = QColorDialog::getColor(QColor::fromRgb(initial), dialogParent());
  if (!c.isValid()) return std::nullopt;
  return static_cast<std::uint32_t>(c.rgb() & 0xFFFFFF);
}

std::optional<PrinterChoice> QtDialogs::choosePrinter(const std::string& title) {
  QPrinter printer;
  QPrintDialog dlg(&printer, dialogParent());
  dlg.setWindowTitle(q(title));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  PrinterChoice out;
  out.printerName = s(printer.printerName());
  out.outputFile = s(printer.outputFileName());
  out.copies = printer.copyCount();
  return out;
}

int QtDialogs::runDialog(const std::string&, const std::function<int()>& show) { return show(); }

}  // namespace dialogs
