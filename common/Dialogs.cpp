/*
 * Keeps one process-wide pointer to the installed dialog implementation, which current()
 * dereferences for every question. install() swaps it and returns the previous one, so
 * ScopedDialogs can put it back. A null argument falls back to NoDialogs, whose every method
 * prints the question to stderr and aborts, so current() never yields a null reference.
 */
#include "Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace dialogs {
namespace {

// Used when nothing is installed: a program always installs its own, so reaching this is a
// programming error that must not pass silently.
class NoDialogs final : public Dialogs {
 public:
  // Prints what was asked (a text, a title or a caption) and aborts; being [[noreturn]], it lets
  // each override below end without returning a value.
  [[noreturn]] static void fail(const std::string& what) {
    std::fprintf(stderr, "No dialog implementation installed; asked: %s\n", what.c_str());
    std::abort();
  }
  Button messageBox(const std::string& text, const std::string&, Buttons, Icon, Button) override {
    fail(text);
  }
  Button messageDlg(const std::string& text, DlgType, Buttons) override { fail(text); }
  void showMessage(const std::string& text) override { fail(text); }
  void errorBox(const std::string& text) override { fail(text); }
  std::optional<std::string> openFile(const FileDialogOptions& o) override { fail(o.title); }
  std::optional<std::string> saveFile(const FileDialogOptions& o) override { fail(o.title); }
  std::optional<std::string> chooseDirectory(const std::string& t, const std::string&) override { fail(t); }
  std::optional<FontChoice> chooseFont(const FontChoice&) override { fail("font"); }
  std::optional<FontChoice> chooseFontWithColour(const FontChoice&) override { fail("font and colour"); }
  std::optional<std::uint32_t> chooseColour(std::uint32_t) override { fail("colour"); }
  std::optional<PrinterChoice> choosePrinter(const std::string& t) override { fail(t); }
  int runDialog(const std::string& caption, const std::function<int()>&) override { fail(caption); }
};

NoDialogs noDialogs;
// Starts at noDialogs, so a question asked before any install aborts rather than dereferencing
// null.
Dialogs* installed = &noDialogs;

}  // namespace

// Custom has an empty caption; the return after the switch covers values outside the enum.
const char* captionOf(DlgType type) {
  switch (type) {
    case DlgType::Warning: return "Warning";
    case DlgType::Error: return "Error";
    case DlgType::Information: return "Information";
    case DlgType::Confirmation: return "Confirm";
    case DlgType::Custom: return "";
  }
  return "";
}

Dialogs& current() { return *installed; }

Dialogs* install(Dialogs* d) {
  Dialogs* previous = installed;
  installed = d ? d : &noDialogs;
  return previous;
}

}  // namespace dialogs
