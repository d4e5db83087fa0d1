/*
 * Writes the editor's settings file TXKRV.ini with CRLF line ends. It has a [Tavrix] section
 * pointing at the data directory, one name per WW2 nation under [NationNames], and a name for each
 * of the 256 unit classes under [UnitClassNames]. The text is built in one string and written once
 * through writeOrThrow.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "AtomicFile.h"
#include "SampleData.h"
#include "SampleFiles.h"

namespace sample {
namespace {

// Invented nations, one for each World War 2 file; 0xE2, 0xE9, 0xF6 and 0xFC are Windows-1252
// letters, kept as raw bytes.
constexpr std::array<const char*, 44> kNations = {
    "Tavrosia",       "Veldmark",       "Oskaran Union",  "Brennholt",      "Calvaro",
    "Duskmere",       "Eskarra",        "Frostvik",       "Galdoria",       "Hesk Republic",
    "Istrava",        "Jorvandel",      "Kaldera Pact",   "L\xFCnmark",      "Morvane",
    "Nerathis",       "Ostrel",         "Pellaqua",       "Quarnholm",      "Rusk Free State",
    "Sarvonne",       "Thalmere",       "Ulvgard",        "Varnesse",       "Westerhald",
    "Yssen",          "Zandric League", "Arkwell",        "Belmora",        "Corv\xE2gne",
    "Drevnia",        "Elmsgard",       "Fennwick",       "Gorvath",        "Halvorn",
    "Ironmarch",      "Jessary",        "Korrin Isles",   "Liss\xE9rde",     "Free Tavrosians",
    "Mirevald",       "Norrask",        "Ovrenne",        "Gr\xF6nvald Corps"};

// Names for classes 0..63, indexed by class number; className supplies the names for all other
// classes.
constexpr std::array<const char*, 64> kClassNames = {
    "Infantry Section",  "Rifle Squad",      "SMG Squad",        "Engineer Section",
    "MG Team",           "Mortar Team",      "AT Rifle Team",    "Sniper Team",
    "Flame Team",        "HQ Section",       "Recce Team",       "Cavalry Troop",
    "Light Tank",        "Medium Tank",      "Heavy Tank",       "Tank Destroyer",
    "Assault Gun",       "SP Artillery",     "SP AA Gun",        "Armoured Car",
    "Halftrack",         "APC",              "Truck",            "Jeep",
    "Motorcycle",        "Light AT Gun",     "Medium AT Gun",    "Heavy AT Gun",
    "Light Field Gun",   "Medium Howitzer",  "Heavy Howitzer",   "Rocket Launcher",
    "Light AA Gun",      "Heavy AA Gun",     "Infantry Gun",     "Pack Howitzer",
    "Pillbox",           "Bunker",           "Minefield",        "Wire",
    "Supply Wagon",      "Horse Team",       "Ferry",            "Landing Craft",
    "Fighter",           "Bridging Vehicle", "Recovery Vehicle", "Fighter Bomber",
    "Forward Observer",  "Radio Team",       "Level Bomber",     "Patrol Boat",
    "Gunboat",           "Dive Bomber",      "Command Tank",     "Flamethrower Tank",
    "Engineer Vehicle",  "Amphibious Tank",  "Ski Troops",       "Paratroops",
    "Transport Plane",   "Glider",           "Observation Plane", "Panzerj\xE4ger"};

// Classes 0..63 read from the table, and 243, 244 and 255 have fixed names. Every other class gets
// a numbered placeholder, so 100 gives "Class 100 (unused)". c must not be negative.
std::string className(int c) {
  if (c < static_cast<int>(kClassNames.size())) return kClassNames[c];
  if (c == 243) return "Helicopter";
  if (c == 244) return "Attack Helicopter";
  if (c == 255) return "Air Strike";
  return "Class " + std::to_string(c) + " (unused)";
}

}  // namespace

void writeEditorSettings(const std::filesystem::path& editorDir,
                         const std::filesystem::path& dataDir) {
  // DefaultDir takes the native string of dataDir as it stands. Every entry ends in CRLF, and a
  // blank line separates sections.
  std::string ini = "[Tavrix]\r\nDefaultDir=" + dataDir.string() +
                    "\r\nTransparentColour=240\r\nHints=1\r\nHintDelay=1\r\n\r\n[NationNames]\r\n";
  for (std::size_t n = 0; n < kNations.size(); ++n)
    ini += "tav" + std::to_string(n) + "=" + kNations[n] + "\r\n";
  ini += "\r\n[UnitClassNames]\r\n";
  // Every class from 0 to 255 gets a UnitClass key, including classes with only a placeholder
  // name.
  for (int c = 0; c < 256; ++c) ini += "UnitClass" + std::to_string(c) + "=" + className(c) + "\r\n";
  writeOrThrow(editorDir / "TXKRV.ini", ini);
}

}  // namespace sample
