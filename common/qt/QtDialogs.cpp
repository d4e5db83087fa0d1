#include "QtDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QFontDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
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

/// Widens the size and date columns of the dialog's detail view to their texts ("186.6 KiB", a
/// date and time), and the dialog with them, so that no column is cut. The dialog restores its
/// columns and knows the room its side bar takes only once it is on screen, so this waits.
void fitDetailColumns(QFileDialog& dlg) {
  QTimer::singleShot(0, &dlg, [&dlg] {
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;  // a native dialog lays itself out
    QHeaderView* header = view->header();
    const QFontMetrics metrics = view->fontMetrics();
    const QStyle* style = view->style();
    const int padding = 2 * style->pixelMetric(QStyle::PM_HeaderMargin) +
                        style->pixelMetric(QStyle::PM_HeaderMarkSize) + metrics.averageCharWidth();
    const QString longestSize = QLocale().formattedDataSize(1023 * 1024 + 1000);
    const QString longestDate =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::LongFormat);
    constexpr int kSizeColumn = 1;
    constexpr int kDateColumn = 3;
    header->resizeSection(kSizeColumn, std::max(header->sectionSize(kSizeColumn),
                                                metrics.horizontalAdvance(longestSize) + padding));
    const int dateWidth = metrics.horizontalAdvance(longestDate) + padding;
    header->resizeSection(kDateColumn, std::max(header->sectionSize(kDateColumn), dateWidth));
    // Room for every column at its width and for the scroll bar a long listing brings.
    int needed = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + dateWidth;
    for (int column = 0; column < kDateColumn; ++column) needed += header->sectionSize(column);
    const int missing = needed - view->viewport()->width();
    if (missing > 0) dlg.resize(dlg.width() + missing, dlg.height());
  });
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
  fitDetailColumns(dlg);
}

}  // namespace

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
                  QApplication::activeWindow());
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
  QFileDialog dlg(QApplication::activeWindow());
  prepare(dlg, o);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return s(dlg.selectedFiles().first());
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogOptions& o) {
  QFileDialog dlg(QApplication::activeWindow());
  prepare(dlg, o);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !o.promptOverwrite);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return s(dlg.selectedFiles().first());
}

std::optional<std::string> QtDialogs::chooseDirectory(const std::string& title,
                                                      const std::string& start) {
  const QString dir =
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), q(title), q(start));
  if (dir.isEmpty()) return std::nullopt;
  return s(dir);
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
  const QFont chosen = QFontDialog::getFont(&ok, qtFontOf(initial), QApplication::activeWindow());
  if (!ok) return std::nullopt;
  return fontChoiceOf(chosen, initial.colour);
}

std::optional<FontChoice> QtDialogs::chooseFontWithColour(const FontChoice& initial) {
  FontColourDialog dlg(initial, QApplication::activeWindow());
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.choice();
}

std::optional<std::uint32_t> QtDialogs::chooseColour(std::uint32_t initial) {
  const QColor c = QColorDialog::getColor(QColor::fromRgb(initial), QApplication::activeWindow());
  if (!c.isValid()) return std::nullopt;
  return static_cast<std::uint32_t>(c.rgb() & 0xFFFFFF);
}

std::optional<PrinterChoice> QtDialogs::choosePrinter(const std::string& title) {
  QPrinter printer;
  QPrintDialog dlg(&printer, QApplication::activeWindow());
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
