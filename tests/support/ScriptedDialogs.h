// A test double of the dialog seam: records every question (kind, caption, text) and answers
// from a queue. A question with no scripted answer, or an answer of the wrong kind, fails the
// test and gets a cancelling answer, so a test never hangs on a modal window.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Dialogs.h"

namespace testsupport {

enum class Asked { MessageBox, MessageDlg, ShowMessage, ErrorBox, OpenFile, SaveFile,
                   ChooseDirectory, ChooseFont, ChooseFontWithColour, ChooseColour, ChoosePrinter,
                   RunDialog };

const char* toString(Asked kind);

struct Question {
  Asked kind;
  std::string caption;  // the caption, or the file dialog's title
  std::string text;     // the message, or the proposed file name
  dialogs::Buttons buttons = dialogs::Buttons::Ok;
  dialogs::Icon icon = dialogs::Icon::None;
  dialogs::Button defaultButton = dialogs::Button::None;  // the button Enter answers
  dialogs::DlgType type = dialogs::DlgType::Custom;
  dialogs::FileDialogOptions file;  // for file dialogs
  dialogs::FontChoice font;         // for font dialogs: the font and colour they open on
};

/// A font dialog's OK with nothing changed: it answers the font it opened on.
struct FontAsOpened {};

/// An answer: a button, a file or directory name (nullopt = cancelled), a font, a colour,
/// a printer, or a dialog result.
using Answer = std::variant<dialogs::Button, std::optional<std::string>,
                            std::optional<dialogs::FontChoice>, FontAsOpened, std::optional<std::uint32_t>,
                            std::optional<dialogs::PrinterChoice>, int>;

class ScriptedDialogs final : public dialogs::Dialogs {
 public:
  ScriptedDialogs();   // installs itself
  ~ScriptedDialogs() override;  // restores the previous one; fails on unused answers

  /// Queues answers in the order the questions will come.
  ScriptedDialogs& answer(dialogs::Button b);
  ScriptedDialogs& answerFile(std::optional<std::string> path);
  ScriptedDialogs& answerFont(std::optional<dialogs::FontChoice> f);
  /// The next font dialog is left as it opened and closed with OK.
  ScriptedDialogs& answerFontAsOpened();
  ScriptedDialogs& answerColour(std::optional<std::uint32_t> c);
  ScriptedDialogs& answerPrinter(std::optional<dialogs::PrinterChoice> p);
  ScriptedDialogs& answerDialog(int result);
  /// Messages that only inform (one OK button) are answered OK by themselves when this is on.
  ScriptedDialogs& acknowledgeMessages(bool on = true);

  const std::vector<Question>& asked() const { return asked_; }
  /// "kind|caption|text" per question, handy in EXPECT_THAT.
  std::vector<std::string> log() const;
  void clear() { asked_.clear(); }

  dialogs::Button messageBox(const std::string& text, const std::string& caption, dialogs::Buttons buttons,
                             dialogs::Icon icon,
                             dialogs::Button defaultButton = dialogs::Button::None) override;
  dialogs::Button messageDlg(const std::string& text, dialogs::DlgType type,
                             dialogs::Buttons buttons) override;
  void showMessage(const std::string& text) override;
  void errorBox(const std::string& text) override;
  std::optional<std::string> openFile(const dialogs::FileDialogOptions& options) override;
  std::optional<std::string> saveFile(const dialogs::FileDialogOptions& options) override;
  std::optional<std::string> chooseDirectory(const std::string& title,
                                             const std::string& start) override;
  std::optional<dialogs::FontChoice> chooseFont(const dialogs::FontChoice& initial) override;
  std::optional<dialogs::FontChoice> chooseFontWithColour(const dialogs::FontChoice& initial) override;
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;
  std::optional<dialogs::PrinterChoice> choosePrinter(const std::string& title) override;
  int runDialog(const std::string& caption, const std::function<int()>& show) override;

 private:
  template <typename T>
  T take(const Question& q, T fallback);
  dialogs::Button button(Question q);
  std::optional<dialogs::FontChoice> askFont(Asked kind, const dialogs::FontChoice& initial);

  dialogs::Dialogs* previous_;
  std::deque<Answer> answers_;
  std::vector<Question> asked_;
  bool acknowledge_ = false;
};

}  // namespace testsupport
