/*
 * Implements the scripted dialog double. The constructor passes itself to install() and keeps what
 * install() returns; the destructor passes that back. Each dialog method builds a Question with
 * ask() and hands it to button(), askFont() or take(), which append it to asked_ and pop the front
 * of answers_. Answers must therefore be queued in the order the questions come. A missing or
 * mismatched answer adds a test failure and returns a fallback instead of blocking.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testsupport {
using namespace dialogs;

// Gives the names used in log() lines and failure messages; a value outside the listed enumerators
// gives "?".
const char* toString(Asked kind) {
  switch (kind) {
    case Asked::MessageBox: return "messageBox";
    case Asked::MessageDlg: return "messageDlg";
    case Asked::ShowMessage: return "showMessage";
    case Asked::ErrorBox: return "errorBox";
    case Asked::OpenFile: return "openFile";
    case Asked::SaveFile: return "saveFile";
    case Asked::ChooseDirectory: return "chooseDirectory";
    case Asked::ChooseFont: return "chooseFont";
    case Asked::ChooseFontWithColour: return "chooseFontWithColour";
    case Asked::ChooseColour: return "chooseColour";
    case Asked::ChoosePrinter: return "choosePrinter";
    case Asked::RunDialog: return "runDialog";
  }
  return "?";
}

namespace {
Question ask(Asked kind, std::string caption, std::string text, Buttons buttons = Buttons::Ok,
             Icon icon = Icon::None) {
  Question q;
  q.kind = kind;
  q.caption = std::move(caption);
  q.text = std::move(text);
  q.buttons = buttons;
  q.icon = icon;
  return q;
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(install(this)) {}

// Restores the previous dialogs before checking, so a failing check still leaves them in place;
// leftover answers mean the code asked fewer questions than the test scripted.
ScriptedDialogs::~ScriptedDialogs() {
  install(previous_);
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never asked for";
}

// Each answer method queues its value as the matching Answer alternative and returns *this so
// calls chain, e.g. answer(Button::Yes).answerFile("a.txt").
ScriptedDialogs& ScriptedDialogs::answer(Button b) { answers_.emplace_back(b); return *this; }
ScriptedDialogs& ScriptedDialogs::answerFile(std::optional<std::string> p) {
  answers_.emplace_back(std::move(p));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answerFont(std::optional<FontChoice> f) {
  answers_.emplace_back(std::move(f));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answerFontAsOpened() {
  answers_.emplace_back(FontAsOpened{});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answerColour(std::optional<std::uint32_t> c) {
  answers_.emplace_back(c);
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answerPrinter(std::optional<PrinterChoice> p) {
  answers_.emplace_back(std::move(p));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answerDialog(int result) { answers_.emplace_back(result); return *this; }
ScriptedDialogs& ScriptedDialogs::acknowledgeMessages(bool on) { acknowledge_ = on; return *this; }

std::vector<std::string> ScriptedDialogs::log() const {
  std::vector<std::string> out;
  for (const Question& q : asked_)
    out.push_back(std::string(toString(q.kind)) + "|" + q.caption + "|" + q.text);
  return out;
}

// The question is recorded before the queue is looked at, so asked_ holds it even when unscripted.
// A front answer of another alternative is still popped: if answerFile is queued but a messageBox
// comes, the file answer is lost, a failure is added and the fallback returned.
template <typename T>
T ScriptedDialogs::take(const Question& q, T fallback) {
  asked_.push_back(q);
  if (answers_.empty()) {
    ADD_FAILURE() << "Unscripted " << toString(q.kind) << ": caption \"" << q.caption
                  << "\", text \"" << q.text << "\"";
    return fallback;
  }
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (T* v = std::get_if<T>(&a)) return std::move(*v);
  ADD_FAILURE() << "Scripted answer of the wrong kind for " << toString(q.kind) << " \""
                << q.text << "\"";
  return fallback;
}

// With acknowledging on, a one-button question is answered Ok by itself only when the front answer
// is not a Button. With the queue [answerFile(...)], a showMessage gets Ok and the file answer
// waits for the file dialog; a queued Button is still taken by the next Ok question.
Button ScriptedDialogs::button(Question q) {
  if (acknowledge_ && q.buttons == Buttons::Ok &&
      (answers_.empty() || !std::holds_alternative<Button>(answers_.front()))) {
    asked_.push_back(std::move(q));
    return Button::Ok;
  }
  // An unscripted question gets Ok when Ok is its only button, otherwise Cancel.
  const Button fallback = q.buttons == Buttons::Ok ? Button::Ok : Button::Cancel;
  return take<Button>(q, fallback);
}

Button ScriptedDialogs::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                                   Icon icon, Button defaultButton) {
  Question q = ask(Asked::MessageBox, caption, text, buttons, icon);
  q.defaultButton = defaultButton;
  return button(std::move(q));
}

Button ScriptedDialogs::messageDlg(const std::string& text, DlgType type, Buttons buttons) {
  Question q = ask(Asked::MessageDlg, captionOf(type), text, buttons);
  q.type = type;
  return button(std::move(q));
}

void ScriptedDialogs::showMessage(const std::string& text) {
  // The button is ignored, since these dialogs only inform.
  button(ask(Asked::ShowMessage, "", text, Buttons::Ok));
}

void ScriptedDialogs::errorBox(const std::string& text) {
  button(ask(Asked::ErrorBox, "", text, Buttons::Ok, Icon::Error));
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogOptions& o) {
  // File dialogs record the title as caption and the proposed file name as text; the fallback
  // nullopt means cancelled.
  Question q = ask(Asked::OpenFile, o.title, o.fileName);
  q.file = o;
  return take<std::optional<std::string>>(q, std::nullopt);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogOptions& o) {
  Question q = ask(Asked::SaveFile, o.title, o.fileName);
  q.file = o;
  return take<std::optional<std::string>>(q, std::nullopt);
}

std::optional<std::string> ScriptedDialogs::chooseDirectory(const std::string& title,
                                                            const std::string& start) {
  return take<std::optional<std::string>>(ask(Asked::ChooseDirectory, title, start), std::nullopt);
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice& initial) {
  return askFont(Asked::ChooseFont, initial);
}

std::optional<FontChoice> ScriptedDialogs::chooseFontWithColour(const FontChoice& initial) {
  return askFont(Asked::ChooseFontWithColour, initial);
}

// A FontAsOpened at the front is consumed and returns the initial font unchanged; any other answer
// goes through take() as an optional FontChoice.
std::optional<FontChoice> ScriptedDialogs::askFont(Asked kind, const FontChoice& initial) {
  Question q = ask(kind, "", initial.family);
  q.font = initial;
  if (!answers_.empty() && std::holds_alternative<FontAsOpened>(answers_.front())) {
    asked_.push_back(q);
    answers_.pop_front();
    return initial;
  }
  return take<std::optional<FontChoice>>(q, std::nullopt);
}

// The initial colour is neither recorded nor returned; only a scripted answer or nullopt comes
// back.
std::optional<std::uint32_t> ScriptedDialogs::chooseColour(std::uint32_t) {
  return take<std::optional<std::uint32_t>>(ask(Asked::ChooseColour, "", ""), std::nullopt);
}

std::optional<PrinterChoice> ScriptedDialogs::choosePrinter(const std::string& title) {
  return take<std::optional<PrinterChoice>>(ask(Asked::ChoosePrinter, title, ""), std::nullopt);
}

// The show callback is never run; the result comes only from the queue, or -2 when unscripted.
int ScriptedDialogs::runDialog(const std::string& caption, const std::function<int()>&) {
  return take<int>(ask(Asked::RunDialog, caption, ""), -2);
}

}  // namespace testsupport
