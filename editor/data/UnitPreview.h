// What the Units page previews show for the texts of its edits: the unit's map icon (hull and
// turret, one whole image for aircraft, or a crew icon for infantry-type units) and its
// picture. Also the picture numbers the picture browser shows around its current number.
//
// The previews follow the page's edits, not the record, so everything here starts from texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "UnitIcons.h"

namespace tavrix {

/// Whether an icon preview leaves the winter and desert icon controls usable.
enum class SeasonalIcons { Enabled, Disabled, Unchanged };

/// The icon images to show; an empty one is hidden.
struct IconPreview {
  std::optional<IconPicture> hull;    // hull, whole vehicle or crew icon
  std::optional<IconPicture> turret;
  std::optional<IconPicture> whole;   // the one image of an aircraft
  SeasonalIcons seasonal = SeasonalIcons::Unchanged;
  bool offMap = false;  // an off-map class: the seasonal icons keep their numbers
};

/// Classes shown off the map: they have no icon.
bool IsOffMapClass(int unitClass);

/// The icon preview of icon text `icon` (one of the three icon edits) with the page's class,
/// crew and nation texts. Infantry-type units with a crew icon show it and disable the
/// seasonal icons; aircraft show their whole image; other units their turret and hull. A
/// text that is no number or a shape file the reader refuses hides every image and leaves
/// the seasonal icons as they are.
IconPreview PreviewUnitIcon(const std::string& icon, const std::string& unitClass,
                            const std::string& crew, const std::string& nation);

/// The outcome of loading one unit picture.
struct PicturePreview {
  enum class Outcome {
    Shown,
    Missing,
    Unreadable,  // the file exists but the picture reader refused it
    NotANumber,  // the picture number text is no number
  };
  Outcome outcome = Outcome::Missing;
  IconPicture bmp;      // the picture when shown
  std::string message;  // why it could not be read
};

/// The highest picture number the edits take.
inline constexpr std::int32_t kMaxPictureNumber = 99999;

/// Loads picture `number` from the data directory's "pic" folder (names in any case).
PicturePreview LoadUnitPicture(int number);
/// The picture preview of the page's picture number text; a text that is no number gives
/// NotANumber with the conversion message.
PicturePreview PreviewUnitPicture(const std::string& numberText);

/// The picture browser's current number: `text` cleaned and clamped to 0..99999; a text with
/// no number in it (a lone "-") reads as 0.
int BrowserNumber(const std::string& text);
/// The nine numbers the browser shows around `n`, from n - 4 to n + 4; those before n are
/// raised to 0.
std::array<int, 9> ThumbnailNumbers(int n);
/// The browser's arrow step: `text` clamped to 1..9999 (no number at all reads as 1).
int BrowserIncrement(const std::string& text);

}  // namespace tavrix
