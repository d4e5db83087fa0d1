// The Qt implementation of the dialog seam, installed by every program at start-up.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>

#include "Dialogs.h"

class QWidget;

namespace dialogs {

class QtDialogs : public Dialogs {
 public:
  Button messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                    Button defaultButton = Button::None) override;
  Button messageDlg(const std::string& text, DlgType type, Buttons buttons) override;
  void showMessage(const std::string& text) override;
  void errorBox(const std::string& text) override;
  std::optional<std::string> openFile(const FileDialogOptions& options) override;
  std::optional<std::string> saveFile(const FileDialogOptions& options) override;
  std::optional<std::string> chooseDirectory(const std::string& title,
                                             const std::string& start) override;
  std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
  std::optional<FontChoice> chooseFontWithColour(const FontChoice& initial) override;
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;
  std::optional<PrinterChoice> choosePrinter(const std::string& title) override;
  int runDialog(const std::string& caption, const std::function<int()>& show) override;
};

/// While it lives, the dialogs asked are shown on `window` (parented to it, centred on it)
/// rather than on the active window: a tool window beside the main window asks about its own
/// work on itself, also when the window manager has just made another window active (as it may
/// when a print dialog closes).
class DialogOwner {
 public:
  explicit DialogOwner(QWidget* window);
  ~DialogOwner();
  DialogOwner(const DialogOwner&) = delete;
  DialogOwner& operator=(const DialogOwner&) = delete;

 private:
  QPointer<QWidget> previous_;
};

/// The window the next dialog is shown on: the innermost DialogOwner's, else the active one.
QWidget* dialogParent();

/// The Qt font a choice describes (its colour aside).
QFont qtFontOf(const FontChoice& choice);
/// A Qt font and a colour (0xRRGGBB) as a choice.
FontChoice fontChoiceOf(const QFont& font, std::uint32_t colour);

/// "Description (*.a *.b);;..." as QFileDialog wants it.
QString qtFilterString(const std::vector<FileFilter>& filters);

}  // namespace dialogs
