/*
 * Builds the shared setup for the calculator tests: a Calculator that reports to a RecordingHost,
 * with its program directory in a temporary directory, default scale rows, and a weapon grid whose
 * value cells all read "0". setUnit and setWeapon encode the spec structs byte by byte into
 * BigOobImage through ImageWriter and the big layout, so a test builds a file image without any
 * file on disk. setScale, setAllScales and setWeaponCell write grid text directly. startTrace
 * turns DebugText on and opens trace.txt, and lines() must follow it: it closes that handle and
 * splits what was written.
 */
#include "CalcFixture.h"

#include "FileLookup.h"

namespace vrktest {

using namespace ob;

// state_ is built from host_, which works only because host_ is declared before state_ in the
// class and so is constructed first; swapping those members would hand the Calculator an
// unconstructed host.
CalcFixture::CalcFixture() : state_(std::make_unique<vrk::Calculator>(host_)) {
  s().ProgramDir = dir_.path().string();
  vrk::InitScaleRows(s());
  // Covers weapon rows 0 to 255. The inner loop walks column numbers from OnMapHE up to HEAT, so
  // it relies on those columns being contiguous and ascending.
  for (int w = 0; w < 256; ++w) {
    for (int c = vrk::wpncol::OnMapHE; c <= vrk::wpncol::HEAT; ++c) setWeaponCell(c, w, "0");
    setWeaponCell(vrk::wpncol::SCode, w, "0");
  }
}

// Every field of the spec is written, so a second call on the same slot replaces all earlier
// values, including zeroing fields the new spec leaves at their defaults.
void CalcFixture::setUnit(int u, const UnitSpec& fields) {
  ImageWriter w(s().BigOobImage, kBigLayout);
  const auto slot = static_cast<std::size_t>(u);
  // The cast keeps only the low 8 bits, so for example 300 is stored as 44; cost is the one field
  // narrowed to 16 bits instead.
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  w.name(unit::Name, slot, fields.name);
  w.u8(unit::ClassId, slot, b(fields.cls));
  w.u8(unit::Size, slot, b(fields.size));
  w.u8(unit::Crew, slot, b(fields.crew));
  // The last argument is the element index within a multi-byte field: four weapon slots, then
  // eight round counts.
  for (std::size_t k = 0; k < 4; ++k) w.u8(unit::Weapon, slot, b(fields.weapons[k]), k);
  for (std::size_t k = 0; k < 8; ++k) w.u8(unit::WeaponRounds, slot, b(fields.rounds[k]), k);
  w.u8(unit::Speed, slot, b(fields.speed));
  // Armour holds 14 bytes, with steel at elements 0..6 and heat at 7..13 for the same facing, so
  // facing 2 puts steel at 2 and heat at 9; ERA has its own seven elements.
  for (std::size_t f = 0; f < 7; ++f) {
    w.u8(unit::Armour, slot, b(fields.steel[f]), f);
    w.u8(unit::Armour, slot, b(fields.heat[f]), 7 + f);
    w.u8(unit::EraArmour, slot, b(fields.era[f]), f);
  }
  w.u8(unit::Radio, slot, b(fields.radio));
  w.u16(unit::Cost, slot, static_cast<std::uint16_t>(fields.cost));
  w.u8(unit::Nation, slot, b(fields.nation));
  w.u8(unit::Vision, slot, b(fields.vision));
  w.u8(unit::FireControl, slot, b(fields.fireControl));
  w.u8(unit::SabotRounds, slot, b(fields.sabotRounds));
  w.u8(unit::HeatRounds, slot, b(fields.heatRounds));
  w.u8(unit::RateOfFire, slot, b(fields.rateOfFire));
  w.u8(unit::Stabiliser, slot, b(fields.stabiliser));
  w.u8(unit::RangeFinder, slot, b(fields.rangeFinder));
  w.u8(unit::EwFactor, slot, b(fields.ewFactor));
  w.u8(unit::LiftCapacity, slot, b(fields.liftCapacity));
  w.u8(unit::Survivability, slot, b(fields.survivability));
  w.u8(unit::SwimSpeed, slot, b(fields.swimSpeed));
  w.u8(unit::MoveClass, slot, b(fields.moveClass));
  w.u8(unit::SmokeDischargers, slot, b(fields.smoke));
}

// Only these fields are written, so any other weapon bytes in the image keep whatever they held
// before.
void CalcFixture::setWeapon(int wpn, const WeaponSpec& fields) {
  ImageWriter w(s().BigOobImage, kBigLayout);
  const auto slot = static_cast<std::size_t>(wpn);
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  w.name(weapon::Name, slot, fields.name);
  w.u8(weapon::WeaponClass, slot, b(fields.cls));
  w.u8(weapon::WarheadSize, slot, b(fields.warhead));
  // Pen keeps HE at element 0 and AP at element 1; only element 0 of Kill is set.
  w.u8(weapon::Pen, slot, b(fields.hePen), 0);
  w.u8(weapon::Pen, slot, b(fields.apPen), 1);
  w.u8(weapon::Kill, slot, b(fields.heKill), 0);
  w.u8(weapon::Accuracy, slot, b(fields.accuracy));
  w.u8(weapon::Range, slot, b(fields.range));
  w.u8(weapon::SabotRange, slot, b(fields.sabotRange));
  w.u8(weapon::SabotPen, slot, b(fields.sabotPen));
  w.u8(weapon::HeatPen, slot, b(fields.heatPen));
}

// Sets classes 0 to 255.
void CalcFixture::setAllScales(const std::string& text) {
  for (int c = 0; c < 256; ++c) setScale(c, text);
}

void CalcFixture::setScale(int cls, const std::string& text) {
  s().StringGridScales.SetCell(vrk::scalecol::Scale, cls, text);
}

void CalcFixture::setWeaponCell(int col, int weapon, const std::string& text) {
  s().StringGridWpns.SetCell(col, weapon, text);
}

// A failing ASSERT_TRUE inside a void helper returns only from this helper, so the test itself
// keeps running.
void CalcFixture::startTrace() {
  s().DebugText = true;
  ASSERT_TRUE(s().DebugHandle.Open(dir_ / "trace.txt"));
}

// Closing first makes the written text reach the file before it is read back.
std::vector<std::string> CalcFixture::lines() {
  s().DebugHandle.Close();
  return splitLines(testsupport::readAll(dir_ / "trace.txt"));
}

// For "x\ny\n": end=1 gives "x", then start=2 and end=3 give "y", then start=4 equals the size and
// the loop stops without an empty last element. A text without a final newline keeps its last
// piece, an empty text gives an empty vector, two newlines in a row give "", and carriage returns
// are kept.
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
