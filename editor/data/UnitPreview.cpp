/*
 * Turns the Units page's edit texts into previews of a unit's icon and picture, and into the
 * picture browser's numbers. Each text is first clamped through ClampValue, which throws on text
 * that is no number. previewIcon chooses among off-map, aircraft, crew icon, and turret plus hull.
 * PreviewUnitIcon turns any std::exception into an empty preview. The picture functions catch
 * ConversionError themselves and report Shown, Missing, Unreadable or NotANumber through
 * PicturePreview.
 */
#include "UnitPreview.h"

#include <algorithm>
#include <exception>

#include "ByteStream.h"
#include "FileLookup.h"
#include "Globals.h"
#include "Lbm.h"

namespace tavrix {
namespace {

// The same classes that ClassKindTable marks as kind 7.
constexpr std::array<int, 4> kOffMapClasses = {10, 31, 155, 156};
// The last nation that NationIconSet covers.
constexpr int kMaxNationWithIconSet = 43;

/// Loads one icon image; nullopt when its shape file does not exist.
template <typename Load>
std::optional<IconPicture> loadedOrNone(Load load) {
  // A fresh picture for each load, so a load that fails gives nullopt and never a stale image.
  IconPicture picture;
  if (!load(picture)) return std::nullopt;
  return picture;
}

IconPreview previewIcon(const std::string& iconText, const std::string& classText,
                        const std::string& crewText, const std::string& nationText) {
  // All four texts are converted before anything loads, so text that is no number throws out
  // before any file is read.
  const auto icon = static_cast<std::uint16_t>(ClampValue(0, kMaxIconId, iconText));
  const int unitClass = ClampValue(0, 255, classText);
  const int crew = ClampValue(0, 255, crewText);
  const int nation = ClampValue(0, kMaxNationWithIconSet, nationText);

  IconPreview p;
  // Off-map classes are tested first, so they load nothing and set only the flags.
  if (IsOffMapClass(unitClass)) {
    p.seasonal = SeasonalIcons::Disabled;
    p.offMap = true;
  } else if (isAirClass(static_cast<std::uint8_t>(unitClass))) {
    p.whole = loadedOrNone([&](IconPicture& pic) { return LoadUnitIcon(pic, icon, 0); });
    p.seasonal = SeasonalIcons::Enabled;
  } else if ((p.hull = loadedOrNone(
                  [&](IconPicture& pic) { return LoadCrewIcon(pic, unitClass, crew, nation); }))) {
    p.seasonal = SeasonalIcons::Disabled;
  } else {
    // The turret is loaded before the hull.
    p.turret = loadedOrNone([&](IconPicture& pic) { return LoadUnitIcon(pic, icon, 1); });
    p.hull = loadedOrNone([&](IconPicture& pic) { return LoadUnitIcon(pic, icon, 0); });
    p.seasonal = SeasonalIcons::Enabled;
  }
  return p;
}

}  // namespace

bool IsOffMapClass(int unitClass) {
  return std::find(kOffMapClasses.begin(), kOffMapClasses.end(), unitClass) != kOffMapClasses.end();
}

IconPreview PreviewUnitIcon(const std::string& icon, const std::string& unitClass,
                            const std::string& crew, const std::string& nation) {
  try {
    return previewIcon(icon, unitClass, crew, nation);
  } catch (const std::exception&) {
    return IconPreview{};  // every image hidden, no message
  }
}

PicturePreview LoadUnitPicture(int number) {
  PicturePreview p;
  try {
    const auto picDir = files::resolveInDirectory(DefaultDir, "pic", files::Kind::Directory);
    const auto file = files::findInDirectory(picDir, PictureFileName(number));
    // A missing file keeps the default outcome, Missing.
    if (!file) return p;
    p.bmp = TLBMBitMap::LoadFromStream(ReadPictureFile(*file));
    p.outcome = PicturePreview::Outcome::Shown;
  } catch (const std::exception& e) {
    p.outcome = PicturePreview::Outcome::Unreadable;
    p.message = e.what();
  }
  return p;
}

PicturePreview PreviewUnitPicture(const std::string& numberText) {
  try {
    // Only ConversionError from the clamp is caught here; LoadUnitPicture catches its own read
    // errors.
    return LoadUnitPicture(ClampValue(0, kMaxPictureNumber, numberText));
  } catch (const ConversionError& e) {
    PicturePreview p;
    p.outcome = PicturePreview::Outcome::NotANumber;
    p.message = e.what();
    return p;
  }
}

int BrowserNumber(const std::string& text) {
  try {
    return ClampValue(0, kMaxPictureNumber, text);
  } catch (const ConversionError&) {
    return 0;
  }
}

std::array<int, 9> ThumbnailNumbers(int n) {
  std::array<int, 9> numbers{};
  // Only the lower side is raised to 0: n = 2 gives 0, 0, 0, 1, 2, 3, 4, 5, 6, while n = 99999
  // runs up to 100003.
  for (int k = -4; k <= 4; ++k) numbers[static_cast<std::size_t>(k + 4)] = k < 0 ? std::max(0, n + k) : n + k;
  return numbers;
}

int BrowserIncrement(const std::string& text) {
  try {
    return ClampValue(1, 9999, text);
  } catch (const ConversionError&) {
    return 1;
  }
}

}  // namespace tavrix
