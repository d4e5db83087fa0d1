// The dialog seam: every modal question a program asks goes through `Dialogs`. The programs
// install the Qt implementation (QtDialogs.h); tests install a scripted one that records each
// question and answers it from a queue. The interface is free of Qt so that core code (a load
// that reports a missing file, say) can ask too. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

enum class Button { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class Icon { None, Information, Warning, Error, Question };

/// The type of a message dialog; it gives the dialog its caption and icon.
enum class DlgType { Warning, Error, Information, Confirmation, Custom };

/// The caption a message dialog of that type carries.
const char* captionOf(DlgType type);

/// One filter line of a file dialog: "Order of battle files (*.obf)" with patterns {"*.obf"}.
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

struct FileDialogOptions {
  std::string title;
  std::string directory;    // where the dialog opens; empty: the current directory
  std::string fileName;     // proposed name
  std::vector<FileFilter> filters;
  int filterIndex = 0;      // 0-based index of the filter shown first
  std::string defaultExtension;  // added to a name typed without one (no dot)
  bool promptOverwrite = false;  // save dialogs: ask before replacing a file
};

struct FontChoice {
  std::string family;
  int pointSize = 10;
  int pixelSize = 0;  // above 0: the font's size is this many pixels and pointSize is unused
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint32_t colour = 0;  // 0xRRGGBB
};

/// What the print dialog answered: either a printer by name or a PDF file to print into.
struct PrinterChoice {
  std::string printerName;
  std::string outputFile;
  int copies = 1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  /// The system message box: a text, a caption, buttons and an icon. Enter answers
  /// `defaultButton`; with None, the box's first accepting button (OK, Yes, Retry).
  virtual Button messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                            Button defaultButton = Button::None) = 0;
  /// The framework's message dialog: its caption and icon follow from `type`.
  virtual Button messageDlg(const std::string& text, DlgType type, Buttons buttons) = 0;
  /// The framework's plain message (caption: the application's title, one OK button).
  virtual void showMessage(const std::string& text) = 0;
  /// The framework's error box for an operation that ended with an error.
  virtual void errorBox(const std::string& text) = 0;

  virtual std::optional<std::string> openFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> saveFile(const FileDialogOptions& options) = 0;
  /// A directory chooser starting at `start`.
  virtual std::optional<std::string> chooseDirectory(const std::string& title,
                                                     const std::string& start) = 0;
  virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
  /// The font dialog that lets the user choose the colour with the font; it opens on
  /// `initial`, and OK without a change answers `initial` as it was.
  virtual std::optional<FontChoice> chooseFontWithColour(const FontChoice& initial) = 0;
  virtual std::optional<std::uint32_t> chooseColour(std::uint32_t initial) = 0;
  virtual std::optional<PrinterChoice> choosePrinter(const std::string& title) = 0;

  /// A program's own modal dialog (a pick list, say): the Qt implementation runs `show` and
  /// returns its result; the scripted one returns the scripted answer instead.
  virtual int runDialog(const std::string& caption, const std::function<int()>& show) = 0;
};

/// The installed implementation. Programs install QtDialogs at start-up; tests a scripted one.
Dialogs& current();
/// Installs `d` (not owned); returns the one it replaces.
Dialogs* install(Dialogs* d);

/// Installs a dialog implementation for the lifetime of this object, then restores the old one.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(Dialogs& d) : previous_(install(&d)) {}
  ~ScopedDialogs() { install(previous_); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace dialogs
