/*
 * Loads the editor's settings file from EditorDir into the shared globals and returns the tooltip
 * choices. SettingsDataDirectory reads only DefaultDir, so that value can be known before the full
 * read. Each read passes its own default, which is used when a key is absent.
 */
#include "EditorSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "Dialogs.h"
#include "FileLookup.h"
#include "Globals.h"
#include "IniFile.h"

namespace tavrix {
namespace {

// HintDelay is stored in half seconds; this converts it to milliseconds.
constexpr int kHintDelayUnitMs = 500;

/// Enters DefaultDir; when that fails the user is told and the current directory stays.
void enterDefaultDir() {
  if (DefaultDir.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable folder from throwing. Clearing
  // DefaultDir makes DataDirectory fall back to the current directory.
  std::filesystem::current_path(DefaultDir, ec);
  if (!ec) return;
  dialogs::current().showMessage(kMissingDefaultDirMessage);
  DefaultDir.clear();
}

/// HintDelay counts half seconds; out-of-range values are held to 0 .. the largest int.
int hintPauseOf(long long halfSeconds) {
  // The upper bound is max/500, so the product cannot overflow int: HintDelay 3 gives 1500 ms, and
  // -2 gives 0.
  const long long ms =
      std::clamp<long long>(halfSeconds, 0, std::numeric_limits<int>::max() / kHintDelayUnitMs) *
      kHintDelayUnitMs;
  return static_cast<int>(ms);
}

template <std::size_t N>
void readNames(const ini::IniFile& settings, const char* section, const char* keyStem,
               std::array<std::string, N>& names) {
  for (std::size_t n = 0; n < N; ++n)
    names[n] = settings.readString(section, keyStem + std::to_string(n), kMissingName);
}

}  // namespace

std::string SettingsDataDirectory(const std::string& editorDir) {
  const ini::IniFile settings(files::resolveInDirectory(editorDir, kSettingsFileName));
  return settings.readString("Tavrix", "DefaultDir", "");
}

HintSettings ReadSettingsFile() {
  TransparentColour = kDefaultTransparentColour;
  const ini::IniFile settings(files::resolveInDirectory(EditorDir, kSettingsFileName));

  DefaultDir = settings.readString("Tavrix", "DefaultDir", "");
  enterDefaultDir();

  // Out-of-range colours are held to a byte: 300 becomes 255, and -4 becomes 0.
  TransparentColour = static_cast<std::int32_t>(std::clamp<long long>(
      settings.readInteger("Tavrix", "TransparentColour", kDefaultTransparentColour), 0, 255));

  HintSettings hints;
  // Only the value 1 turns hints on; 0 or any other number turns them off, and pauseMs then stays
  // empty.
  hints.show = settings.readInteger("Tavrix", "Hints", 1) == 1;
  if (hints.show) hints.pauseMs = hintPauseOf(settings.readInteger("Tavrix", "HintDelay", 1));

  readNames(settings, "NationNames", "tav", NationNameTable);
  readNames(settings, "UnitClassNames", "UnitClass", UnitClassArray);
  return hints;
}

std::filesystem::path HelpFilePath() { return files::resolveInDirectory(EditorDir, kHelpFileName); }

}  // namespace tavrix
