// A CalcHost that remembers what the window would show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Calculator.h"

namespace vrktest {

class RecordingHost : public vrk::CalcHost {
 public:
  void SetStatusText(const std::string& text) override { statuses.push_back(text); }
  void SetFileNameText(const std::string& text) override { fileName = text; }
  void SetCommentText(const std::string& text) override { comment = text; }
  void ShowFileButtons() override { buttonsShown = true; }
  void ProcessMessages() override {
    ++messagesProcessed;
    if (onProcessMessages) onProcessMessages();
  }

  std::string status() const { return statuses.empty() ? std::string() : statuses.back(); }

  std::vector<std::string> statuses;
  std::string fileName = "No OB Loaded";
  std::string comment;
  bool buttonsShown = false;
  int messagesProcessed = 0;
  std::function<void()> onProcessMessages;  // what happens while the window takes messages
};

}  // namespace vrktest
