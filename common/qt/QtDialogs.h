// The Qt implementation of the dialog seam, installed by every program at start-up.
#pragma once

#include <QFont>
#include <QString>

#include "Dialogs.h"

class QWidget;

namespace dialogs {

class QtDialogs final : public Dialogs {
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

/// The Qt font a choice describes (its colour aside).
QFont qtFontOf(const FontChoice& choice);
/// A Qt font and a colour (0xRRGGBB) as a choice.
FontChoice fontChoiceOf(const QFont& font, std::uint32_t colour);

/// "Description (*.a *.b);;..." as QFileDialog wants it.
QString qtFilterString(const std::vector<FileFilter>& filters);

}  // namespace dialogs
