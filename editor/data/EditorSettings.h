// The editor's settings file, TXKRV.ini beside the program. It is read once at start-up and
// never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavrix {

inline constexpr const char* kSettingsFileName = "TXKRV.ini";
/// The help file, beside the settings file.
inline constexpr const char* kHelpFileName = "TXKORVNHelp.htm";
/// What every nation and unit-class name reads when the settings do not name it.
inline constexpr const char* kMissingName = "*NO INI FILE!*";
inline constexpr const char* kMissingDefaultDirMessage =
    "Cannot find default directory directory, starting in Tavrix KORVN .exe dir";

/// What the settings ask of the tooltips.
struct HintSettings {
  bool show = true;
  /// The pause before a tooltip shows, when the settings give one (only while hints are on).
  std::optional<int> pauseMs;
};

/// Reads the settings file in EditorDir into DefaultDir, TransparentColour, NationNameTable
/// and UnitClassArray. A DefaultDir that is set becomes the current directory; when it cannot
/// be entered the user is told and DefaultDir is emptied. A missing file or key gives the
/// defaults without a message.
HintSettings ReadSettingsFile();

/// The help file in EditorDir, found in any case of its name.
std::filesystem::path HelpFilePath();

/// The DefaultDir the settings file in `editorDir` names ("" when none), read ahead of
/// ReadSettingsFile without changing anything.
std::string SettingsDataDirectory(const std::string& editorDir);

}  // namespace tavrix
