// A small calculator fixture: a state with a zeroed file image, builders for units and weapons,
// scales, and a captured trace.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CalcState.h"
#include "Calculator.h"
#include "RecordingHost.h"
#include "Scales.h"
#include "TempDir.h"

namespace vrktest {

/// Fields of one unit, set into the image by CalcFixture::setUnit.
struct UnitSpec {
  std::string name = "Test Unit";
  int cls = 1;
  int size = 1;
  int crew = 0;
  std::array<int, 4> weapons{};
  std::array<int, 8> rounds{};  // HE, AP per weapon slot
  int speed = 1;  // moving, but too slowly to cost anything
  std::array<int, 7> steel{};
  std::array<int, 7> heat{};
  std::array<int, 7> era{};
  int radio = 0, cost = 0, nation = 0, vision = 0, fireControl = 0, sabotRounds = 0,
      heatRounds = 0, rateOfFire = 0, stabiliser = 0, rangeFinder = 0, ewFactor = 0,
      liftCapacity = 0, survivability = 0, swimSpeed = 0, moveClass = 0, smoke = 0;
};

/// Fields of one weapon.
struct WeaponSpec {
  std::string name = "Test Weapon";
  int cls = 3, warhead = 1, hePen = 0, apPen = 0, heKill = 0, accuracy = 0, range = 0,
      sabotRange = 0, sabotPen = 0, heatPen = 0;
};

class CalcFixture : public ::testing::Test {
 protected:
  CalcFixture();

  vrk::CalcState& s() { return *state_; }
  vrk::Calculator& calc() { return *state_; }
  void setUnit(int unit, const UnitSpec& fields);
  void setWeapon(int weapon, const WeaponSpec& fields);
  /// Scale of every class, or of one class.
  void setAllScales(const std::string& text);
  void setScale(int cls, const std::string& text);
  /// Puts text into a weapon value grid cell (as BuildWeaponTable would).
  void setWeaponCell(int col, int weapon, const std::string& text);

  /// Starts capturing trace lines; lines() stops and returns them.
  void startTrace();
  std::vector<std::string> lines();

  const std::string& cost(int col, int unit) { return s().StringGridCosts.Cell(col, unit); }

  testsupport::TempDir dir_;
  RecordingHost host_;
  std::unique_ptr<vrk::Calculator> state_;
};

/// Lines of a text with "\n" line ends (the last one included).
std::vector<std::string> splitLines(const std::string& text);

}  // namespace vrktest
