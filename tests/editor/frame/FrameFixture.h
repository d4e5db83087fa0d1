// A main window started on a settings file and data directory of the test's own, with the
// dialog seam scripted.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <QString>
#include <QStringList>

#include "RecordBuilders.h"
#include "ScriptedDialogs.h"
#include "Sdimain.h"
#include "TempDir.h"
#include "Types.h"

class QLineEdit;

/// Failed comparisons of texts print the text itself.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace frametest {

/// The tabs of the main window's page control, in their order.
enum Tab { UnitsTab, WeaponsTab, FormationsTab, InfoTab, LoadTab };

class Frame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes TXKRV.ini beside the "program": the given [Tavrix] lines and nation names
  /// "Nation 0" .. "Nation 43".
  void writeSettings(const std::string& tavrixLines);
  /// Settings whose DefaultDir is the data directory.
  void useDataDirectory();
  /// Writes the order-of-battle file of `nation` into `dir` (the data directory by default).
  void writeObFile(int nation, const tavrix::OrderOfBattleData& oob, const std::filesystem::path& dir = {});
  /// Starts the editor.
  TSDIAppForm& start();
  /// Starts on the data directory and opens the file of `nation`, written from `oob`.
  TSDIAppForm& startWithFile(int nation, const tavrix::OrderOfBattleData& oob);

  QStringList fileLines() const;
  QString dataDirText() const;
  /// Clicks the tab of `tab` as a user does.
  void clickTab(Tab tab);
  /// The name edit of the page a record kind is shown on.
  QLineEdit* nameEdit(tavrix::RecordKind kind) const;

  testsupport::TempDir editorDir;
  testsupport::TempDir startDir;
  testsupport::TempDir dataDir;
  testsupport::CurrentDir here{startDir.path()};
  testsupport::ScriptedDialogs dialogs;
  std::unique_ptr<TSDIAppForm> form;
};

}  // namespace frametest
