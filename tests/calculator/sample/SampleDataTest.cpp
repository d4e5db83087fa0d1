// The invented sample files of both editions load, calculate and batch; the sample scale set
// loads.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "Calculator.h"
#include "CalcRun.h"
#include "ClassTables.h"
#include "SampleData.h"
#include "SampleFiles.h"
#include "Scales.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {
using namespace vrk;
namespace fs = std::filesystem;

// Keeps only the last status text; the other host callbacks do nothing.
class NullHost : public CalcHost {
 public:
  void SetStatusText(const std::string& text) override { status = text; }
  void SetFileNameText(const std::string&) override {}
  void SetCommentText(const std::string&) override {}
  void ShowFileButtons() override {}
  void ProcessMessages() override {}
  std::string status;
};

// Before each test, writes both editions' order-of-battle files and the sample scale set into a
// fresh temporary directory.
class SampleDataTest : public ::testing::Test {
 protected:
  SampleDataTest() {
    sample::writeOrderOfBattleFiles(dir.path());
    sample::writeScaleSet(dir.path());
  }
  /// Every used unit has a cost between the minimum and the cap (0 only for crews and boats).
  void expectSaneCosts(const Calculator& calc) {
    // Units are numbered from 1 to kUnitCount, inclusive.
    for (int u = 1; u <= kUnitCount; ++u) {
      if (UnitUnused(calc, u)) continue;
      const int cost = StrToIntForTest(calc.StringGridCosts.Cell(costcol::Scaled, u));
      const int cls = calc.UnitByte(ob::unit::ClassId, u);
      // Classes 42 and 54 must cost exactly 0; every other used unit must lie in 2..999,
      // inclusive.
      if (cls == 42 || cls == 54)
        EXPECT_EQ(cost, 0) << u;
      else
        EXPECT_TRUE(cost >= 2 && cost <= 999) << u << ": " << cost;
    }
  }
  // std::stoi throws on a non-numeric cell, and that fails the test.
  static int StrToIntForTest(const std::string& s) { return std::stoi(s); }
  /// Whether every used unit of a file stores the cost that a fresh calculation gives it.
  bool holdsCalculatedCosts(const std::string& name) {
    // A separate host, so that loading here does not overwrite the fixture host's status text that
    // the tests check.
    NullHost quiet;
    auto checker = std::make_unique<Calculator>(quiet);
    // A file that does not load counts as not holding calculated costs.
    if (!checker->LoadChosenFile((dir / name).string())) return false;
    // OldPoints is the cost stored in the file and Scaled is the one calculated on load; a single
    // mismatch in a used unit is enough to return false.
    for (int u = 1; u <= kUnitCount; ++u)
      if (!UnitUnused(*checker, u) && checker->StringGridCosts.Cell(costcol::OldPoints, u) !=
                                          checker->StringGridCosts.Cell(costcol::Scaled, u))
        return false;
    return true;
  }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  NullHost host;
};

// The sample is a whole game directory: the WW2 batch rewrites its 30 files and completes;
// the modern batch rewrites the run from 1 and stops with its message at the first gap.
TEST_F(SampleDataTest, EachEditionsBatchRunsThroughTheSample) {
  // Every WW2 batch number but the last; these are the files that the batch is expected to rewrite
  // in the sample.
  std::vector<int> ww2Set(WW2BatchNumbers.begin(), WW2BatchNumbers.end() - 1);
  std::vector<int> modernSet;
  for (int n = 1; n <= sample::kModernLastNumber; ++n) modernSet.push_back(n);
  // The first modern number past the sample, which the batch must fail to load.
  const std::string missingModern = BatchFileName(false, sample::kModernLastNumber + 1);
  const struct {
    const char* first;
    bool ww2;
    std::vector<int> rewritten;
    int lastFile;  // the highest number of the edition's sample files
    std::vector<std::string> messages;
  } editions[] = {
      {"kvob005.obf", true, ww2Set, sample::kWw2LastNation, {}},
      {"obat001.obf", false, modernSet, sample::kModernLastNumber,
       {"messageDlg|Error|Could not Load",
        "showMessage||Couldn't load " + dir.path().string() + "/" + missingModern +
            " - batch operation aborted"}},
  };
  for (const auto& edition : editions) {
    SCOPED_TRACE(edition.first);
    const auto fileName = [&](int n) { return sample::editionFileName(!edition.ww2, n); };
    // Snapshots the bytes of every edition file that exists, so that untouched files can be
    // compared byte for byte afterwards.
    std::map<int, std::vector<std::uint8_t>> before;
    for (int n = 0; n <= edition.lastFile; ++n)
      if (fs::exists(dir / fileName(n))) before[n] = testsupport::readBytes(dir / fileName(n));
    // A precondition: none of these files already holds calculated costs, so passing afterwards
    // proves that the batch wrote them.
    for (int n : edition.rewritten) ASSERT_FALSE(holdsCalculatedCosts(fileName(n))) << n;

    auto calc = std::make_unique<Calculator>(host);
    ASSERT_TRUE(calc->LoadChosenFile((dir / edition.first).string()));
    EXPECT_EQ(calc->IsWW2, edition.ww2);
    expectSaneCosts(*calc);
    // Queues one Ok for each expected message, since the scripted dialogs answer in order.
    for (std::size_t m = 0; m < edition.messages.size(); ++m) dialogs.answer(dialogs::Button::Ok);
    calc->RunBatch();

    EXPECT_EQ(dialogs.log(), edition.messages);
    EXPECT_EQ(host.status, "OOB Batch Calculation - Job Complete");
    // The batch leaves its last rewritten file loaded, not the file it started from.
    EXPECT_EQ(fs::path(calc->OBFilePath).filename(), fileName(edition.rewritten.back()))
        << "the last file of the set stays loaded";
    for (const auto& [n, bytes] : before) {
      if (std::find(edition.rewritten.begin(), edition.rewritten.end(), n) != edition.rewritten.end())
        EXPECT_TRUE(holdsCalculatedCosts(fileName(n))) << n << " rewritten";
      else
        EXPECT_EQ(testsupport::readBytes(dir / fileName(n)), bytes) << n << " never touched";
    }
    // Clears the log and the answers, so that the next edition's comparison sees only its own
    // dialogs.
    dialogs.clear();
  }
}

TEST_F(SampleDataTest, SampleScaleSetLoads) {
  auto calc = std::make_unique<Calculator>(host);
  InitScaleRows(*calc);
  calc->LoadScaleSetFile((dir / "sample.sss").string());
  std::string shown = (dir / "sample.sss").string();
  // The status text shows the path lower-cased, so the expected text is lower-cased in the same
  // way.
  for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(host.status, "ScaleSet " + shown + " loaded OK");
  // Scales are read back for class 13 and class 1 from the loaded set.
  EXPECT_EQ(GetScale(*calc, 13), 50);
  EXPECT_EQ(GetScale(*calc, 1), 40);
}

}  // namespace
