// The invented sample files of both editions load, calculate and batch; the sample scale set
// loads.
#include <gmock/gmock.h>

#include "Calculator.h"
#include "CalcRun.h"
#include "SampleData.h"
#include "Scales.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {
using namespace vrk;

class NullHost : public CalcHost {
 public:
  void SetStatusText(const std::string& text) override { status = text; }
  void SetFileNameText(const std::string&) override {}
  void SetCommentText(const std::string&) override {}
  void ShowFileButtons() override {}
  void ProcessMessages() override {}
  std::string status;
};

class SampleDataTest : public ::testing::Test {
 protected:
  SampleDataTest() {
    sample::writeOrderOfBattleFiles(dir.path());
    sample::writeScaleSet(dir.path());
  }
  int storedCost(const std::string& name, int unit) {
    const auto bytes = testsupport::readBytes(dir / name);
    return ob::ImageReader(bytes, ob::kBigLayout).u16(ob::unit::Cost, static_cast<std::size_t>(unit));
  }
  /// Every used unit has a cost between the minimum and the cap (0 only for crews and boats).
  void expectSaneCosts(const Calculator& calc) {
    for (int u = 1; u <= kUnitCount; ++u) {
      if (UnitUnused(calc, u)) continue;
      const int cost = StrToIntForTest(calc.StringGridCosts.Cell(costcol::Scaled, u));
      const int cls = calc.UnitByte(ob::unit::ClassId, u);
      if (cls == 42 || cls == 54)
        EXPECT_EQ(cost, 0) << u;
      else
        EXPECT_TRUE(cost >= 2 && cost <= 999) << u << ": " << cost;
    }
  }
  static int StrToIntForTest(const std::string& s) { return std::stoi(s); }

  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  NullHost host;
};

TEST_F(SampleDataTest, BothEditionsLoadCalculateAndBatch) {
  const struct { const char* first; bool ww2; std::vector<const char*> rewritten; const char* missing; } sets[] = {
      {"kvob005.obf", true, {"kvob002.obf", "kvob005.obf"}, "Kvob006.obf"},
      {"obat001.obf", false, {"obat001.obf", "obat002.obf"}, "Obat003.obf"},
  };
  for (const auto& set : sets) {
    auto calc = std::make_unique<Calculator>(host);
    ASSERT_TRUE(calc->LoadChosenFile((dir / set.first).string()));
    EXPECT_EQ(calc->IsWW2, set.ww2);
    expectSaneCosts(*calc);
    dialogs.answer(dialogs::Button::Ok).answer(dialogs::Button::Ok);  // the load error, the abort
    calc->RunBatch();
    EXPECT_EQ(dialogs.log().back(), "showMessage||Couldn't load " + dir.path().string() + "/" +
                                        set.missing + " - batch operation aborted");
    for (const char* name : set.rewritten) {
      ASSERT_TRUE(calc->LoadFile(dir / name));
      RunCalc(*calc);
      EXPECT_EQ(storedCost(name, 1), std::stoi(calc->StringGridCosts.Cell(costcol::Scaled, 1))) << name;
      EXPECT_EQ(calc->StringGridCosts.Cell(costcol::OldPoints, 1), calc->StringGridCosts.Cell(costcol::Scaled, 1))
          << name << " holds the new costs";
    }
    dialogs.clear();
  }
}

TEST_F(SampleDataTest, SampleScaleSetLoads) {
  auto calc = std::make_unique<Calculator>(host);
  InitScaleRows(*calc);
  calc->LoadScaleSetFile((dir / "sample.sss").string());
  std::string shown = (dir / "sample.sss").string();
  for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(host.status, "ScaleSet " + shown + " loaded OK");
  EXPECT_EQ(GetScale(*calc, 13), 50);
  EXPECT_EQ(GetScale(*calc, 1), 40);
}

}  // namespace
