#include "TibIO.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "DirectoryIndex.h"
#include "FileLookup.h"
#include "Globals.h"
#include "ObLayout.h"

namespace tavrix {
namespace fs = std::filesystem;
namespace u = ob::unit;
namespace w = ob::weapon;
namespace f = ob::formation;

namespace {

constexpr const ob::FileGeometry& kLayout = ob::kBigLayout;

template <std::size_t N>
void readBytes(const ob::ImageReader& r, const ob::Field& field, std::size_t slot,
               std::array<std::uint8_t, N>& out, std::size_t first = 0) {
  for (std::size_t b = 0; b < N; ++b) out[b] = r.u8(field, slot, first + b);
}

template <std::size_t N>
void writeBytes(ob::ImageWriter& wr, const ob::Field& field, std::size_t slot,
                const std::array<std::uint8_t, N>& in, std::size_t first = 0) {
  for (std::size_t b = 0; b < N; ++b) wr.u8(field, slot, in[b], first + b);
}

void decodeUnit(const ob::ImageReader& r, std::size_t i, UnitRecord& u) {
  u.Name = r.name(u::Name, i);
  u.ClassId = r.u8(u::ClassId, i);
  u.HiddenByte16 = r.u8(u::HiddenByte16, i);
  u.Size = r.u8(u::Size, i);
  u.Crew = r.u8(u::Crew, i);
  readBytes(r, u::Weapon, i, u.Weapon);
  readBytes(r, u::WeaponRounds, i, u.WeaponRounds);
  u.Speed = r.u8(u::Speed, i);
  readBytes(r, u::Armour, i, u.SteelArmour);
  readBytes(r, u::Armour, i, u.HeatArmour, FacingCount);
  readBytes(r, u::EraArmour, i, u.EraArmour);
  u.Radio = r.u8(u::Radio, i);
  u.FirstYearAvail = r.u8(u::FirstYearAvail, i);
  u.LastYearAvail = r.u8(u::LastYearAvail, i);
  u.Cost = r.u16(u::Cost, i);
  u.Nation = r.u8(u::Nation, i);
  u.PictureId = r.u16(u::PictureId, i);
  u.Vision = r.u8(u::Vision, i);
  u.FireControl = r.u8(u::FireControl, i);
  u.SabotRounds = r.u8(u::SabotRounds, i);
  u.HeatRounds = r.u8(u::HeatRounds, i);
  u.RateOfFire = r.u8(u::RateOfFire, i);
  u.Stabiliser = r.u8(u::Stabiliser, i);
  u.RangeFinder = r.u8(u::RangeFinder, i);
  u.EwFactor = r.u8(u::EwFactor, i);
  u.LiftCapacity = r.u8(u::LiftCapacity, i);
  u.Survivability = r.u8(u::Survivability, i);
  u.LoadCost = r.u8(u::LoadCost, i);
  u.IconId = r.u16(u::IconId, i);
  u.SwimSpeed = r.u8(u::SwimSpeed, i);
  u.MoveClass = r.u8(u::MoveClass, i);
  u.SmokeDischargers = r.u8(u::SmokeDischargers, i);
  u.FirstMonthAvail = r.u8(u::FirstMonthAvail, i);
  u.LastMonthAvail = r.u8(u::LastMonthAvail, i);
  u.UnitSound = r.u8(u::UnitSound, i);
  readBytes(r, u::WeaponSound, i, u.WeaponSound);
  u.HiddenByte90 = r.u8(u::HiddenByte90, i);
  u.WinterIconId = r.u16(u::WinterIconId, i);
  u.DesertIconId = r.u16(u::DesertIconId, i);
}

void decodeWeapon(const ob::ImageReader& r, std::size_t i, WeaponRecord& wp) {
  wp.Name = r.name(w::Name, i);
  wp.WeaponClass = r.u8(w::WeaponClass, i);
  wp.WeaponSize = r.u8(w::WeaponSize, i);
  wp.WarheadSize = r.u8(w::WarheadSize, i);
  wp.HePen = r.u8(w::Pen, i, 0);
  wp.ApPen = r.u8(w::Pen, i, 1);
  wp.HeKill = r.u8(w::Kill, i, 0);
  wp.ApKill = r.u8(w::Kill, i, 1);
  wp.Accuracy = r.u8(w::Accuracy, i);
  wp.Range = r.u8(w::Range, i);
  wp.SabotRange = r.u8(w::SabotRange, i);
  wp.SabotPen = r.u8(w::SabotPen, i);
  wp.HeatPen = r.u8(w::HeatPen, i);
}

void decodeFormation(const ob::ImageReader& r, std::size_t i, FormationRecord& fm) {
  fm.Name = r.name(f::Name, i);
  fm.Nation = r.u8(f::Nation, i);
  fm.AvailFromYear = r.u8(f::AvailFromYear, i);
  fm.AvailToYear = r.u8(f::AvailToYear, i);
  fm.BuyPage = r.u8(f::BuyPage, i);
  fm.FormationType = r.u8(f::FormationType, i);
  for (std::size_t k = 0; k < fm.Subunit.size(); ++k) fm.Subunit[k] = r.u16(f::Subunit, i, k);
  fm.AvailFromMonth = r.u8(f::AvailFromMonth, i);
  fm.AvailToMonth = r.u8(f::AvailToMonth, i);
  fm.ExperienceModifier = static_cast<std::int8_t>(r.u8(f::ExperienceModifier, i));
  fm.MoraleModifier = static_cast<std::int8_t>(r.u8(f::MoraleModifier, i));
}

// Save corrections of dates: 0 becomes `zeroTo`, anything above `max` becomes `max`.
std::uint8_t corrected(std::uint8_t v, std::uint8_t zeroTo, std::uint8_t max) {
  if (v == 0) return zeroTo;
  return std::min(v, max);
}

void encodeUnit(ob::ImageWriter& wr, std::size_t i, const UnitRecord& u) {
  wr.name(u::Name, i, u.Name);
  wr.u8(u::ClassId, i, u.ClassId);
  wr.u8(u::HiddenByte16, i, u.HiddenByte16);
  wr.u8(u::Size, i, u.Size);
  wr.u8(u::Crew, i, u.Crew);
  writeBytes(wr, u::Weapon, i, u.Weapon);
  writeBytes(wr, u::WeaponRounds, i, u.WeaponRounds);
  wr.u8(u::Speed, i, u.Speed);
  writeBytes(wr, u::Armour, i, u.SteelArmour);
  writeBytes(wr, u::Armour, i, u.HeatArmour, FacingCount);
  writeBytes(wr, u::EraArmour, i, std::array<std::uint8_t, FacingCount>{});  // always saved as 0
  wr.u8(u::Radio, i, u.Radio);
  wr.u8(u::FirstYearAvail, i, corrected(u.FirstYearAvail, 1, 99));
  wr.u8(u::LastYearAvail, i, corrected(u.LastYearAvail, 1, 99));
  wr.u16(u::Cost, i, u.Cost);
  wr.u8(u::Nation, i, u.Nation);
  wr.u16(u::PictureId, i, u.PictureId);
  wr.u8(u::Vision, i, u.Vision);
  wr.u8(u::FireControl, i, u.FireControl);
  wr.u8(u::SabotRounds, i, u.SabotRounds);
  wr.u8(u::HeatRounds, i, u.HeatRounds);
  wr.u8(u::RateOfFire, i, u.RateOfFire);
  wr.u8(u::Stabiliser, i, u.Stabiliser);
  wr.u8(u::RangeFinder, i, u.RangeFinder);
  wr.u8(u::EwFactor, i, u.EwFactor);
  wr.u8(u::LiftCapacity, i, u.LiftCapacity);
  wr.u8(u::Survivability, i, u.Survivability);
  wr.u8(u::LoadCost, i, u.LoadCost);
  wr.u16(u::IconId, i, u.IconId);
  wr.u8(u::SwimSpeed, i, u.SwimSpeed);
  wr.u8(u::MoveClass, i, u.MoveClass);
  wr.u8(u::SmokeDischargers, i, u.SmokeDischargers);
  wr.u8(u::FirstMonthAvail, i, corrected(u.FirstMonthAvail, 1, 12));
  wr.u8(u::LastMonthAvail, i, corrected(u.LastMonthAvail, 1, 12));
  wr.u8(u::UnitSound, i, u.UnitSound);
  writeBytes(wr, u::WeaponSound, i, u.WeaponSound);
  wr.u8(u::HiddenByte90, i, u.HiddenByte90);
  wr.u16(u::WinterIconId, i, u.WinterIconId);
  wr.u16(u::DesertIconId, i, u.DesertIconId);
}

void encodeWeapon(ob::ImageWriter& wr, std::size_t i, const WeaponRecord& wp) {
  wr.name(w::Name, i, wp.Name);
  wr.u8(w::WeaponClass, i, wp.WeaponClass);
  wr.u8(w::WeaponSize, i, wp.WeaponSize);
  wr.u8(w::WarheadSize, i, wp.WarheadSize);
  wr.u8(w::Pen, i, wp.HePen, 0);
  wr.u8(w::Pen, i, wp.ApPen, 1);
  wr.u8(w::Kill, i, wp.HeKill, 0);
  wr.u8(w::Kill, i, wp.ApKill, 1);
  wr.u8(w::Accuracy, i, wp.Accuracy);
  wr.u8(w::Range, i, wp.Range);
  wr.u8(w::SabotRange, i, wp.SabotRange);
  wr.u8(w::SabotPen, i, wp.SabotPen);
  wr.u8(w::HeatPen, i, wp.HeatPen);
}

void encodeFormation(ob::ImageWriter& wr, std::size_t i, const FormationRecord& fm) {
  wr.name(f::Name, i, fm.Name);
  wr.u8(f::Nation, i, fm.Nation);
  wr.u8(f::AvailFromYear, i, corrected(fm.AvailFromYear, 1, 99));
  wr.u8(f::AvailToYear, i, corrected(fm.AvailToYear, 1, 99));
  wr.u8(f::BuyPage, i, fm.BuyPage);
  wr.u8(f::FormationType, i, fm.FormationType);
  for (std::size_t k = 0; k < fm.Subunit.size(); ++k) wr.u16(f::Subunit, i, fm.Subunit[k], k);
  wr.u8(f::AvailFromMonth, i, corrected(fm.AvailFromMonth, 1, 12));
  wr.u8(f::AvailToMonth, i, corrected(fm.AvailToMonth, 12, 12));
  wr.u8(f::ExperienceModifier, i, static_cast<std::uint8_t>(fm.ExperienceModifier));
  wr.u8(f::MoraleModifier, i, static_cast<std::uint8_t>(fm.MoraleModifier));
}

int writeImage(const std::string& dir, const std::string& name) {
  const fs::path target = dir.empty() ? files::resolveInDirectory({}, name)
                                      : files::resolveInDirectory(dir, name);
  EncodeOrderOfBattle(OrderOfBattle, ObFileBuffer);
  const auto size = std::min<std::size_t>(static_cast<std::size_t>(std::max(ObFileSize, 0)),
                                          ObFileBuffer.size());
  const files::WriteResult result =
      files::writeFileAtomic(target, std::span(ObFileBuffer.data(), size));
  if (result) return 0;
  dialogs::current().messageBox("Unable to save " + JoinDir(dir, name) + "\n" + result.error,
                                "File Save Error", dialogs::Buttons::Ok, dialogs::Icon::Error);
  return 1;
}

}  // namespace

std::string ObFileNameOf(std::int32_t nation) { return ob::ww2FileName(nation); }

std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < utf8.size(); ++end) {
    const bool startsCharacter = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
    if (startsCharacter && chars++ == count) break;
  }
  return utf8.substr(0, end);
}

std::string JoinDir(const std::string& dir, const std::string& name) {
  return dir.empty() ? name : dir + "/" + name;
}

void DecodeOrderOfBattle(std::span<const std::uint8_t> image, OrderOfBattleData& oob) {
  const ob::ImageReader r(image, kLayout);
  oob.Comment = r.text(0, ob::kCommentSize);
  for (int i = 1; i <= kUnitSlots; ++i) decodeUnit(r, i, oob.Units[i]);
  for (int i = 1; i <= kWeaponSlots; ++i) decodeWeapon(r, i, oob.Weapons[i]);
  for (int i = 1; i <= kFormationSlots; ++i) decodeFormation(r, i, oob.Formations[i]);
}

void EncodeOrderOfBattle(const OrderOfBattleData& oob, std::span<std::uint8_t> image) {
  ob::ImageWriter wr(image, kLayout);
  wr.text(0, ob::kCommentSize, oob.Comment);
  for (int i = 1; i <= kUnitSlots; ++i) encodeUnit(wr, i, oob.Units[i]);
  for (int i = 1; i <= kWeaponSlots; ++i) encodeWeapon(wr, i, oob.Weapons[i]);
  for (int i = 1; i <= kFormationSlots; ++i) encodeFormation(wr, i, oob.Formations[i]);
}

bool OBFileExists(std::int32_t nation) { return OBFileExists(nation, files::DirectoryIndex({})); }

bool OBFileExists(std::int32_t nation, const files::DirectoryIndex& currentDir) {
  ObFileName = ObFileNameOf(nation);
  return currentDir.find(ObFileName).has_value();
}

int LoadOB(std::int32_t nation) {
  ObFileName = ObFileNameOf(nation);
  const auto path = files::findInDirectory({}, ObFileName);
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!in.is_open()) {
    dialogs::current().messageBox("Unable to find " + ObFileName, "File Load Error",
                                  dialogs::Buttons::Ok, dialogs::Icon::None);
    return 1;
  }
  // The whole file is kept, however long, so that a save never cuts its tail; a short file
  // decodes as zeros past its end rather than as an earlier file's bytes.
  in.seekg(0, std::ios::end);
  const auto length = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
  in.seekg(0);
  ObFileBuffer.resize(std::max(length, kObFileBufferSize));
  in.read(reinterpret_cast<char*>(ObFileBuffer.data()), static_cast<std::streamsize>(length));
  const auto got = static_cast<std::size_t>(in.gcount());
  std::fill(ObFileBuffer.begin() + static_cast<std::ptrdiff_t>(got), ObFileBuffer.end(), 0);
  ObFileSize = static_cast<std::int32_t>(got);
  DecodeOrderOfBattle(ObFileBuffer, OrderOfBattle);
  FileLoaded = 1;
  return 0;
}

int SaveOB(std::int32_t nation, const std::string& dir) {
  ObFileName = ObFileNameOf(nation);
  return writeImage(dir, ObFileName);
}

int SaveOBAs(const std::string& fileName, const std::string& dir) {
  ObFileName = FirstCharacters(fileName, 12);
  return writeImage(dir, ObFileName);
}

}  // namespace tavrix
