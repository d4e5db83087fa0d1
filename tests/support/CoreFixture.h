// Editor state for the Qt-free page tests: a fresh order of battle with nation and class names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Globals.h"

class EditorStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tavrix::ResetEditorState();
    for (int n = 0; n < tavrix::kNationNames; ++n) tavrix::NationNameTable[n] = "Nation " + std::to_string(n);
    for (int c = 0; c < 256; ++c) tavrix::UnitClassArray[c] = "Class " + std::to_string(c);
  }
  void TearDown() override { tavrix::ResetEditorState(); }

  tavrix::OrderOfBattleData& oob() { return tavrix::OrderOfBattle; }
};
