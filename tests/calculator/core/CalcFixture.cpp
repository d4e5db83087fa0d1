#include "CalcFixture.h"

#include "FileLookup.h"

namespace vrktest {

using namespace ob;

CalcFixture::CalcFixture() : state_(std::make_unique<vrk::Calculator>(host_)) {
  s().ProgramDir = dir_.path().string();
  vrk::InitScaleRows(s());
  for (int w = 0; w < 256; ++w) {
    for (int c = vrk::wpncol::OnMapHE; c <= vrk::wpncol::HEAT; ++c) setWeaponCell(c, w, "0");
    setWeaponCell(vrk::wpncol::SCode, w, "0");
  }
}

void CalcFixture::setUnit(int u, const UnitSpec& spec) {
  ImageWriter w(s().BigOobImage, kBigLayout);
  const auto slot = static_cast<std::size_t>(u);
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  w.name(unit::Name, slot, spec.name);
  w.u8(unit::ClassId, slot, b(spec.cls));
  w.u8(unit::Size, slot, b(spec.size));
  w.u8(unit::Crew, slot, b(spec.crew));
  for (std::size_t k = 0; k < 4; ++k) w.u8(unit::Weapon, slot, b(spec.weapons[k]), k);
  for (std::size_t k = 0; k < 8; ++k) w.u8(unit::WeaponRounds, slot, b(spec.rounds[k]), k);
  w.u8(unit::Speed, slot, b(spec.speed));
  for (std::size_t f = 0; f < 7; ++f) {
    w.u8(unit::Armour, slot, b(spec.steel[f]), f);
    w.u8(unit::Armour, slot, b(spec.heat[f]), 7 + f);
    w.u8(unit::EraArmour, slot, b(spec.era[f]), f);
  }
  w.u8(unit::Radio, slot, b(spec.radio));
  w.u16(unit::Cost, slot, static_cast<std::uint16_t>(spec.cost));
  w.u8(unit::Nation, slot, b(spec.nation));
  w.u8(unit::Vision, slot, b(spec.vision));
  w.u8(unit::FireControl, slot, b(spec.fireControl));
  w.u8(unit::SabotRounds, slot, b(spec.sabotRounds));
  w.u8(unit::HeatRounds, slot, b(spec.heatRounds));
  w.u8(unit::RateOfFire, slot, b(spec.rateOfFire));
  w.u8(unit::Stabiliser, slot, b(spec.stabiliser));
  w.u8(unit::RangeFinder, slot, b(spec.rangeFinder));
  w.u8(unit::EwFactor, slot, b(spec.ewFactor));
  w.u8(unit::LiftCapacity, slot, b(spec.liftCapacity));
  w.u8(unit::Survivability, slot, b(spec.survivability));
  w.u8(unit::SwimSpeed, slot, b(spec.swimSpeed));
  w.u8(unit::MoveClass, slot, b(spec.moveClass));
  w.u8(unit::SmokeDischargers, slot, b(spec.smoke));
}

void CalcFixture::setWeapon(int wpn, const WeaponSpec& spec) {
  ImageWriter w(s().BigOobImage, kBigLayout);
  const auto slot = static_cast<std::size_t>(wpn);
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  w.name(weapon::Name, slot, spec.name);
  w.u8(weapon::WeaponClass, slot, b(spec.cls));
  w.u8(weapon::WarheadSize, slot, b(spec.warhead));
  w.u8(weapon::Pen, slot, b(spec.hePen), 0);
  w.u8(weapon::Pen, slot, b(spec.apPen), 1);
  w.u8(weapon::Kill, slot, b(spec.heKill), 0);
  w.u8(weapon::Accuracy, slot, b(spec.accuracy));
  w.u8(weapon::Range, slot, b(spec.range));
  w.u8(weapon::SabotRange, slot, b(spec.sabotRange));
  w.u8(weapon::SabotPen, slot, b(spec.sabotPen));
  w.u8(weapon::HeatPen, slot, b(spec.heatPen));
}

void CalcFixture::setAllScales(const std::string& text) {
  for (int c = 0; c < 256; ++c) setScale(c, text);
}

void CalcFixture::setScale(int cls, const std::string& text) {
  s().StringGridScales.SetCell(vrk::scalecol::Scale, cls, text);
}

void CalcFixture::setWeaponCell(int col, int weapon, const std::string& text) {
  s().StringGridWpns.SetCell(col, weapon, text);
}

void CalcFixture::startTrace() {
  s().DebugText = true;
  ASSERT_TRUE(s().DebugHandle.Open(dir_ / "trace.txt"));
}

std::vector<std::string> CalcFixture::lines() {
  s().DebugHandle.Close();
  return splitLines(testsupport::readAll(dir_ / "trace.txt"));
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace vrktest
