/*
 * Holds the class tables of both editions and answers lookups by class number. Names come from one
 * array of 256 modern names, with WW2 renames laid over a copy. Categories, routines and extras
 * are written as comma-separated class lists; byClass and ParseClassSet expand them into 256-entry
 * arrays the first time tables() is called for an edition. Value lookups mask the class to its low
 * byte, while the set tests return false outside 0..255.
 */
#include "ClassTables.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

namespace vrk {

// Each comma-separated item is trimmed of spaces and is either one number or a range "a-b". "5,
// 38, 200-202" sets 5, 38, 200, 201 and 202. Empty items are skipped.
ClassSet ParseClassSet(std::string_view list) {
  ClassSet set;
  // The whole token must be a number from 0 to 255, or invalid_argument is thrown with the whole
  // list in its message. So "", "5-", "+5" and "200 " inside "200 - 202" all throw.
  const auto number = [&](std::string_view t) {
    int v = -1;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || v < 0 || v > 255)
      throw std::invalid_argument("bad class number in \"" + std::string(list) + "\"");
    return v;
  };
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    // With no comma left, the list becomes empty and the loop ends after this item.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) continue;
    const std::size_t dash = item.find('-');
    const int first = number(item.substr(0, dash));
    const int last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
    // A range written high to low, such as "9-5", sets nothing.
    for (int c = first; c <= last; ++c) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

namespace {

// The range check comes first because bitset::test throws out_of_range for positions 256 and
// above.
bool in(const ClassSet& set, int cls) {
  return cls >= 0 && cls < 256 && set.test(static_cast<std::size_t>(cls));
}

// Indexed by class number. The WW2 table starts as a copy of this one.
constexpr std::array<std::string_view, 256> kModernClassNames = {{
    "Fort", "Infantry", "Inf-AT", "Cavalry", "Machinegun", "Mortar", "Anti-Tank Gun",
    "Infantry Gun", "Flak", "Field Gun", "Off-Map Artillery", "Armoured Car", "Light Tank",
    "Medium Tank", "Heavy Tank", "CS-Tank", "Infantry Gun", "Flame-Tank", "Assault Gun",
    "Tank Destroyer", "Engineer", "SP-Artillery", "SP-Flak", "APC-wheeled", "Halftrack",
    "APC-tracked", "Utility Vehicle", "Medium Truck", "Heavy Truck", "Infantry AA MG", "SP SAM",
    "Rocket", "Scout Vehicle", "Amphib", "Heavy Amphib", "Amphib Tank", "Mineclear Tank",
    "Engineer Tank", "SP-Mortar", "SP-Gun", "Heavy Infantry", "Landing Barge", "Assault Boat",
    "LCS", "Fighter-Bomber", "Sniper", "LCG", "Glider", "Barge-Carrier", "Motorcycle",
    "Light Aircraft", "Light Infantry", "Wheeled SP-AT", "Helicopter", "Crew", "HQ",
    "Ammo Carrier", "FO Vehicle", "Scout", "Main Battle Tank", "Cargo Plane", "Transport Aircraft",
    "Level Bomber", "Forward Observer", "Medium Infantry", "LMG Section", "SMG Section",
    "Rifle Section", "Rifle Squad", "Mechanised Infantry", "Heavy Mech Infantry",
    "Medium Mech Infantry", "Light Mech Infantry", "Mech Support Squad", "Mech SMG Squad",
    "Irregulars", "Partisans", "Partisan Support", "Partisan Band", "Native Troops",
    "Partisan Scouts", "Mech Scouts", "Patrol", "Commandos", "Commando Support", "Light Comandos",
    "Medium Commandos", "Heavy Commandos", "Commando Scouts", "Guards Infantry", "Guards Squad",
    "Light Guards Squad", "Medium Guards Squad", "Heavy Guards Squad", "Guards Scouts",
    "Guards Support Squad", "Paratroops", "Paratroop Support", "Para Light Infantry",
    "Para Medium Infantry", "Para SMG Squad", "Paratroop Scouts", "Obsolete Tank", "Medium Tank",
    "CS MBT", "Infantry Tank", "CS Infantry Tank", "Obsolete Heavy Tank", "Heavy Armoured Car",
    "Wagon", "Marines", "Rangers", "Marine Light Infantry", "Marine Support Squad",
    "Ranger Support Squad", "Airmobile Section", "Airmobile Spt Section", "Legionnaires",
    "Legion SMG Squad", "Legion Support Wpns", "Heavy APC", "Light APC", "Light Support APC",
    "Airborne APC", "Airborne Support APC", "Gun APC", "Gun APC", "Gun APC", "Light SPAA Vehicle",
    "Light SP ATGM", "SP Howitzer", "Cavalry Tank", "Light Cavalry Tank", "Light SP Mortar",
    "DD Tank", "Main Battle Tank", "Improvised APC", "SP Rocket Launcher", "Bridgelayer", "Ark",
    "Pioneers", "Para Engineers", "Para Inf-AT", "Para Sniper", "Para MG", "Commando Engineers",
    "Commando Inf-AT", "Commando Sniper", "Motorised Inf Section", "Para MG Section",
    "Cavalry Scouts", "Rocket Launcher", "Heavy Mortar", "Light Mortar", "Howitzer",
    "Off-map Medium Arty", "Off-map Heavy Arty", "Light AT Gun", "Heavy AT Gun", "Captured Tank",
    "Reserve Infantry", "Reserve Support Squad", "Ski Troops", "Heavy Ski Troops", "Ski Sniper",
    "Ski Inf-AT", "Ski Pioneers", "Snow Vehicle", "Ski Scouts", "Ski SMG Squad",
    "Guards Engineers", "Marine Engineers", "Bicycle Squad", "Para Mortar Team",
    "Airmobile Engineer", "Airborne Light Tank", "Heavy MG", "Heavy MG Section", "Police",
    "Hvy Bicycle Squad", "Artillery Prime Mover", "AA Truck", "Pack Animals", "Light Truck",
    "Airborne Field Howitzer", "Airmobile Hvy Infantry", "Airmobile Rifle Squad",
    "Motorcycle(Light Inf)", "Motorcycle(Heavy Inf)", "Militia", "Light Militia", "Heavy Militia",
    "Militia Support Squad", "MG Unit", "MG Section", "Engineer Support Squad", "Pack Howitzer",
    "Rivercraft", "Torpedo Boat", "Patrol Boat", "Mortar", "Mortar", "Mortar", "Attack Helicopter",
    "Light Helicopter", "Heavy Helicopter", "Inf ATGM", "Para ATGM", "Recoilless Rifle",
    "Para RCL", "Off-map Minelet MRL", "Off-map Minelet Arty", "Heavy Inf-ATGM",
    "Para Hy Inf_ATGM", "SEAD Aircraft", "Gunship Aircraft", "No Unit - ERROR!", "MRV APC",
    "Mercenaries", "Light MRV APC", "Heavy MRV APC", "Lt Attack Helicopter", "COIN Armed Helo",
    "COIN Fighter", "COIN Infantry Squad", "COIN Lt Infantry Squad", "COIN Hvy Infantry Squad",
    "COIN Inf Support Squad", "COIN Scout ", "Para Forward Observer", "Guerrilla Inf Squad",
    "Guerrilla Lt Inf Squad", "Guerrilla Hvy Inf Squad", "Guerrilla Inf Support",
    "Guerrilla Scout", "Guerrilla Sniper", "Guerrilla Rocket", "MRV IFV", "MRV Light IFV",
    "MRV Heavy IFV", "Marine Heavy Infantry", "Marine Scout", "Marine Sniper",
    "Marine Forward Observer", "Marine Infantry AT", "Rocket APC", "Ranger Lt Infantry Squad",
    "Ranger Hvy Infantry Squad", "Ranger Scout", "Ranger Sniper", "Ranger Pioneer", "APC",
    "Field Gun", "COIN Bomber", "Machinegun Team", "Mortar",
}};

// The World War 2 edition renames these classes; every other name is shared.
constexpr std::pair<int, std::string_view> kWW2Renamed[] = {
    {9, "Howitzer"}, {10, "Artillery"}, {59, "Gun Tank"}, {90, "Guards SMG Squad"},
    {102, "Cruiser Tank"}, {103, "Heavy Cruiser"}, {104, "CS Cruiser Tank"},
    {107, "Super Heavy Tank"}, {115, "Waffen SS Squad"}, {116, "Waffen SS SMG Squad"},
    {120, "Lend-Lease Tank"}, {121, "Tankette"}, {122, "Support Tankette"},
    {123, "Cruiser Gun Tank"}, {124, "Light Infantry Tank"}, {129, "Tiger Plt CS Tank"},
    {130, "SP Infantry Gun"}, {135, "Snorkel Tank"}, {138, "Heavy Transporter"},
    {139, "Self Propelled Gun"}, {148, "Lancers"}, {149, "Light Cavalry"},
    {154, "Infantry Howitzer"}, {155, "Heavy Artillery"}, {156, "Light Artillery"},
    {174, "Waffen SS Engineer"}, {176, "Ghurka Section"}, {177, "Ghurka Section *"},
    {185, "Waffen SS Hvy Infantry"}, {186, "Waffen SS Rifle Squad"}, {203, "Mtn Infantry Sqd"},
    {204, "Mtn Lt Infantry Sqd"}, {205, "Mtn Hvy Infantry Sqd"}, {206, "Mtn Support Squad"},
    {207, "Mtn Pioneer Sqd"}, {208, "Mtn Scout"}, {209, "Mtn Sniper"},
    {210, "Mtn Forward Observer"}, {211, "Medium Cavalry"}, {212, "Para Forward Observer"},
    {213, "Marine Heavy Infantry"}, {214, "Marine Scout"}, {215, "Marine Sniper"},
    {216, "Marine Forward Observer"}, {217, "Marine Anti-Tank"}, {218, "Dismounted Cavalry"},
    {219, "Ranger Pioneer"}, {220, "Colonial Infantry"}, {221, "Colonial Light Infantry"},
    {222, "Colonial Heavy Infantry"}, {223, "Colonial Support Infantry"},
    {224, "Colonial Field Gun"}, {225, "Colonial Scout"}, {226, "Colonial Sniper"},
    {227, "Colonial Cavalry"}, {228, "Colonial Cavalry Scout"}, {229, "Colonial Lt Cavalry"},
    {230, "Colonial Armoured Car"}, {231, "Colonial Tank"}, {232, "Armoured Truck"},
    {233, "Partisan Field Gun"}, {234, "Partisan Squad"}, {235, "Partisan Pioneer"},
    {236, "Militia Scout"}, {237, "Field Gun"}, {238, "Anti-Tank Gun"},
    {239, "Light Ski Infantry"}, {240, "Light Armoured Car"}, {241, "Machine Gun Team"},
    {242, "Mortar"}, {243, "Light Bomber"}, {244, "Heavy Bomber"},
    {245, "Ranger Lt Infantry Squad"}, {246, "Ranger Hvy Infantry Squad"}, {247, "Ranger Scout"},
    {248, "Ranger Sniper"}, {249, "Ranger Forward Observer"}, {250, "Mountain Pioneer Support"},
    {251, "Native Scouts"}, {252, "APC"}, {253, "Tank"}, {254, "Bunker"}, {255, "Heavy Glider"},
};

// Copies the modern names, then overwrites each renamed class.
std::array<std::string_view, 256> ww2Names() {
  std::array<std::string_view, 256> names = kModernClassNames;
  for (const auto& [cls, name] : kWW2Renamed) names[static_cast<std::size_t>(cls)] = name;
  return names;
}

/// One value per class, built from the classes listed for each value; `fallback` elsewhere.
template <typename T, std::size_t N>
std::array<T, 256> byClass(const std::pair<T, std::string_view> (&lists)[N], T fallback) {
  // Classes in no list keep `fallback`. A class in two lists takes the value of the later list.
  std::array<T, 256> table;
  table.fill(fallback);
  for (const auto& [value, list] : lists) {
    const ClassSet set = ParseClassSet(list);
    for (std::size_t c = 0; c < 256; ++c)
      if (set.test(c)) table[c] = value;
  }
  return table;
}

// Category number for each modern class; unlisted classes get 0.
const std::pair<int, std::string_view> kModernCategories[] = {
    {0, "0-10, 16, 20, 29, 31, 40, 45, 51, 54, 55, 58, 63-101, 110-119, 140-158, 160-166, "
        "168-171, 173, 174, 176-179, 182, 184-186, 189-196, 200-202, 206-213, 218, 224-236, "
        "240-244, 246-250, 252, 254, 255"},
    {1, "26-28, 48, 49, 56, 109, 136, 172, 181, 187, 188"},
    {2, "11, 23, 30, 52, 108, 126, 167, 183, 217, 219, 220, 237-239"},
    {3, "12-15, 17-19, 21, 22, 24, 25, 32, 36-39, 57, 59, 102-107, 120-125, 127-135, 137-139, "
        "159, 175, 180, 245, 251"},
    {4, "41, 43, 46, 197-199"},
    {5, "42"},
    {6, "33-35"},
    {7, "44, 47, 50, 53, 60-62, 203-205, 214, 215, 221-223, 253"},
    {8, "216"},
};

const std::pair<int, std::string_view> kWW2Categories[] = {
    {0, "0-10, 16, 20, 29, 31, 40, 45, 51, 54, 55, 58, 63-101, 110-119, 140-158, 160-166, "
        "168-171, 173, 174, 176-179, 182, 184-186, 189-196, 200-229, 233-239, 241, 242, "
        "245-251, 254"},
    {1, "26-28, 48, 49, 56, 109, 136, 138, 172, 181, 187, 188, 232"},
    {2, "11, 23, 30, 52, 108, 126, 167, 183, 230, 240"},
    {3, "12-15, 17-19, 21, 22, 24, 25, 32, 36-39, 57, 59, 102-107, 120-125, 127-135, 137, 139, "
        "159, 175, 180, 231, 252, 253"},
    {4, "41, 43, 46, 197-199"},
    {5, "42"},
    {6, "33-35"},
    {7, "44, 47, 50, 53, 60-62, 243, 244, 255"},
};

// Classes not listed here run Routine::Others.
const std::pair<Routine, std::string_view> kModernRoutines[] = {
    {Routine::Mortar, "5, 38, 133, 152, 153, 200-202, 255"},
    {Routine::AAA, "8, 16, 22, 29, 30, 128, 181"},
    {Routine::OnMapArty, "9, 21, 43, 46, 130, 137, 139, 151, 154, 184, 196, 236, 252"},
    {Routine::StrikePlane, "44, 62, 214, 215, 223, 253"},
    {Routine::TransportPlane, "47, 60, 61"},
    {Routine::OFFMapArty, "10, 31, 155, 156, 210, 211"},
    {Routine::Spotter, "50"},
    {Routine::Helicopter, "53, 203-205, 221, 222"},
};

const std::pair<Routine, std::string_view> kWW2Routines[] = {
    {Routine::Mortar, "5, 38, 133, 152, 153, 200-202, 242"},
    {Routine::AAA, "8, 16, 22, 29, 30, 128, 181"},
    {Routine::OnMapArty, "9, 21, 43, 46, 130, 137, 139, 151, 154, 184, 196, 224, 233, 237"},
    {Routine::StrikePlane, "44, 62, 243, 244"},
    {Routine::TransportPlane, "47, 60, 61, 255"},
    {Routine::OFFMapArty, "10, 31, 155, 156"},
    {Routine::Spotter, "50"},
    {Routine::Helicopter, "53"},
};

// The class extras; index 0 stands for "none".
const ClassExtra kExtras[] = {
    {0, ""},
    {1, "Extras - 1 for sniper or engineer"},
    {30, "Extras - 30 for FOO"},
    {20, "Extras - 20 for MSW tank"},
    {15, "Extras - 15 for ENG tank"},
    {10, "Extras - 10 for Ammo carrier"},
    {10, "Extras - 10 for barge carrier"},
    {5, "Extras - 5 for mineproof APC"},
    {10, "Extras - 10 for rocket APC"},
    {25, "Extras - 25 for snort or DD tank"},
};

// The values are indexes into kExtras. For example, class 36 gets index 3, the 20-point entry.
const std::pair<int, std::string_view> kModernExtras[] = {
    {1, "20, 45, 140, 141, 143, 145, 147, 164, 166, 171, 195, 235, 242, 249, 250"},
    {2, "57, 63, 229, 243"},
    {3, "36"},
    {4, "37"},
    {5, "56"},
    {6, "48"},
    {7, "217, 219, 220, 237, 238, 239"},
    {8, "245"},
    {9, "134, 135"},
};

// The WW2 edition uses no index 7 or 8, so those extras apply only to modern classes.
const std::pair<int, std::string_view> kWW2Extras[] = {
    {1, "20, 45, 140, 141, 143, 145, 147, 164, 166, 170, 171, 174, 195, 207, 209, 215, 219, "
        "226, 235, 248, 250"},
    {2, "57, 63, 210, 212, 216, 249"},
    {3, "36"},
    {4, "37"},
    {5, "56"},
    {6, "48"},
    {9, "134, 135"},
};

// One edition's lookups: a value per class for category, routine and extra index, plus the elite
// and fort class sets.
struct EditionTables {
  std::array<int, 256> category;
  std::array<Routine, 256> routine;
  std::array<int, 256> extra;
  ClassSet elite;
  ClassSet fort;
};

// Each edition's tables are function-local statics, built once on first use. A bad list would
// throw here, on the first lookup. Any edition other than WW2 gets the modern tables.
const EditionTables& tables(Edition edition) {
  static const EditionTables modern{
      byClass(kModernCategories, 0), byClass(kModernRoutines, Routine::Others),
      byClass(kModernExtras, 0),
      ParseClassSet("83-88, 96-101, 111, 114, 141-147, 149, 162-169, 173, 207, 209, 213, 228, "
                    "229, 234, 235, 241, 242, 248-250"),
      ParseClassSet("0")};
  static const EditionTables ww2{
      byClass(kWW2Categories, 0), byClass(kWW2Routines, Routine::Others),
      byClass(kWW2Extras, 0),
      ParseClassSet("83-88, 96-101, 111, 114, 141-148, 162-169, 173, 176, 177, 203-210, 212, "
                    "214, 215, 219, 225, 226, 235, 236, 239, 245-251"),
      ParseClassSet("0, 254")};
  return edition == Edition::WW2 ? ww2 : modern;
}

// Keeps only the low byte, so -1 reads class 255 and 256 reads class 0.
std::size_t slot(int cls) { return static_cast<std::size_t>(cls & 0xFF); }

}  // namespace

const std::array<std::string_view, 256> ModernClassNames = kModernClassNames;
// Built at start-up from the constexpr modern names by applying the renames.
const std::array<std::string_view, 256> WW2ClassNames = ww2Names();

std::string_view ClassName(Edition edition, int cls) {
  return (edition == Edition::WW2 ? WW2ClassNames : ModernClassNames)[slot(cls)];
}

int ClassCategoryOf(Edition edition, int cls) { return tables(edition).category[slot(cls)]; }

Routine RoutineOf(Edition edition, int cls) { return tables(edition).routine[slot(cls)]; }

// Returns null for classes without an extra. Otherwise it points into the static kExtras table,
// which lives for the whole program.
const ClassExtra* ClassExtraOf(Edition edition, int cls) {
  const int index = tables(edition).extra[slot(cls)];
  return index == 0 ? nullptr : &kExtras[index];
}

// Unlike the masked value lookups, these return false for any class outside 0..255.
bool IsEliteClass(Edition edition, int cls) { return in(tables(edition).elite, cls); }
bool IsFortClass(Edition edition, int cls) { return in(tables(edition).fort, cls); }

bool IsSizeZeroScoutClass(int cls) {
  // These sets are the same in both editions and are parsed once, on first call.
  static const ClassSet set = ParseClassSet("58, 80, 81, 82, 88, 94, 101, 168");
  return in(set, cls);
}

// These fixed class numbers apply to both editions.
bool IsZeroCostClass(int cls) { return cls == 42 || cls == 54; }
bool IsOnMapArtyBoostClass(int cls) { return cls == 43 || cls == 137 || cls == 151; }
bool IsOffMapArtyBoostClass(int cls) { return cls == 31 || cls == 210 || cls == 211; }
bool IsAirLiftClass(int cls) { return cls == 47 || cls == 60 || cls == 61 || cls == 255; }

bool IsInfantryClass(int cls) {
  // The infantry list is shared by both editions and parsed on first call.
  static const ClassSet set = ParseClassSet(
      "0-3, 20, 29, 40, 45, 49, 51, 58, 63-101, 110-119, 140-143, 145-150, 160-166, 168-174, "
      "176-179, 185-192, 195, 203-236, 239-251");
  return in(set, cls);
}

}  // namespace vrk
