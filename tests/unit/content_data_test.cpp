// An independent checker of the hand-written data files: it scans them the
// way the game's reader does (label word, value, rest of the line ignored,
// fields by position), then checks labels, value types, indexes, the fixed
// design roles and the handling numbers the designs are tuned to.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "content_formats.h"

using namespace content_test;

namespace {

// Value kinds a field can hold; ValueFits gives each its rule, and Texture fields also have their
// image opened by ScanFile.
enum class T { Int, Real, Flag, Word, Texture };
// One expected field: the label that must appear in the file and the kind of value that must
// follow it.
struct FieldShape {
    const char* name;
    T type;
};
// Expected layout of one section kind: the header word that opens it and its fields in the exact
// order they must appear.
struct SectionShape {
    std::string header;
    std::vector<FieldShape> fields;
};

// Per-file layouts, built once on first call. Fields are matched by position, so the order of each
// list must match the files exactly. Labels such as field1 are only checked, never read by the
// tests.
const std::map<std::string, std::vector<SectionShape>>& Shapes() {
    // Shared by every ship component that is only placed on the hull: which design it uses and
    // where it sits.
    static const std::vector<FieldShape> place = {{"designIndex", T::Int}, {"mountAngle", T::Real},
                                                 {"mountDistance", T::Real}};
    static const std::map<std::string, std::vector<SectionShape>> shapes = {
        {"Engines.ivd",
         {{"[Engine]",
           {{"field1", T::Int}, {"thrust", T::Real}, {"drag", T::Int}, {"turnThrust", T::Real},
            {"turnDrag", T::Int}, {"field6", T::Int}, {"exhaustLifetime", T::Real},
            {"exhaustInterval", T::Real}, {"exhaustWidth", T::Real}, {"exhaustHeight", T::Real},
            {"exhaustTexture", T::Texture}}}}},
        {"Weapons.ivd",
         {{"[Weapon]",
           {{"field1", T::Int}, {"field2", T::Int}, {"damage", T::Int}, {"maxCharge", T::Int},
            {"impactForce", T::Int}, {"shotCost", T::Int}, {"rechargeAmount", T::Int},
            {"refireDelay", T::Real}, {"rechargeDelay", T::Real}, {"rechargeInterval", T::Real},
            {"range", T::Int}, {"blastSpeed", T::Int}, {"burstSize", T::Int}, {"blastKind", T::Int},
            {"blastSpin", T::Int}, {"spriteLayers", T::Int}, {"halfWidth", T::Real}, {"halfHeight", T::Real},
            {"texture", T::Texture}}}}},
        {"Turrets.ivd",
         {{"[Turret]",
           {{"field1", T::Int}, {"weaponDesignIndex", T::Int}, {"autoTarget", T::Flag}, {"turnSpeed", T::Real},
            {"halfWidth", T::Real}, {"halfHeight", T::Real}, {"texture", T::Texture}}},
          {"[Weapon]", {{"group", T::Int}, {"mountAngle", T::Real}, {"mountDistance", T::Real}}}}},
        {"Sensors.ivd",
         {{"[Sensor]", {{"field1", T::Int}, {"field2", T::Int}, {"field3", T::Int}, {"field4", T::Int}}}}},
        {"Reactors.ivd", {{"[Reactor]", {{"field1", T::Int}, {"field2", T::Int}, {"field3", T::Int}}}}},
        {"HyperDrives.ivd",
         {{"[HyperDrive]",
           {{"field1", T::Int}, {"field2", T::Int}, {"field3", T::Int}, {"field4", T::Int}, {"field5", T::Int},
            {"field6", T::Int}}}}},
        {"Ships.ivd",
         {{"[Ship]",
           {{"field1", T::Int}, {"halfWidth", T::Real}, {"halfHeight", T::Real}, {"text1", T::Word},
            {"text2", T::Word}, {"mass", T::Int}, {"hull", T::Int}, {"field8", T::Real}, {"damageStages", T::Int},
            {"field10", T::Int}, {"hitDebrisSize", T::Int}, {"wreckDebrisSize", T::Int},
            {"debrisTexture", T::Texture}, {"texture", T::Texture}, {"bumpTexture", T::Texture}}},
          {"[Sensor]", place},
          {"[Weapon]",
           {{"designIndex", T::Int}, {"group", T::Int}, {"mountAngle", T::Real}, {"mountDistance", T::Real},
            {"facing", T::Real}}},
          {"[Turret]",
           {{"designIndex", T::Int}, {"mountAngle", T::Real}, {"mountDistance", T::Real}, {"facing", T::Real},
            {"arcWidth", T::Real}}},
          {"[Engine]", place},
          {"[Reactor]", place},
          {"[HyperDrive]", place},
          {"[EC]", {{"mountAngle", T::Real}, {"mountDistance", T::Real}}}}},
        {"Player.ivd",
         {{"[Player]", {{"shipDesignIndex", T::Int}, {"startX", T::Real}, {"startY", T::Real}}}}},
    };
    // Keys are file names, so Load visits the files in the map's sorted order, not in the order
    // written here.
    return shapes;
}

// One scanned section, holding its raw value words by field label and the line of its header for
// messages.
struct Section {
    std::string header;
    // Line of the header word, used when a later test reports this section.
    int line = 0;
    std::map<std::string, std::string> values;  // by label
    // values.at throws if the field was never read, which happens when the section was cut short.
    // atof and atoi give 0 for text that is not a number.
    double Num(const std::string& name) const { return std::atof(values.at(name).c_str()); }
    int Int(const std::string& name) const { return std::atoi(values.at(name).c_str()); }
};

// Everything read from one file, with problems collected as messages instead of stopping at the
// first one.
struct Scan {
    std::vector<Section> sections;
    std::vector<std::string> problems;
};

// headers lists the section kinds of the same file, used only for Word fields.
bool ValueFits(const std::string& v, T type, const std::vector<SectionShape>& headers) {
    // The real pattern accepts "5", "5.", ".5" and "1.5e-3", but not "." or "e3".
    static const std::regex integer("[+-]?[0-9]+"), real("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    switch (type) {
        case T::Int:
            // Besides the digits, the magnitude must fit a 32-bit int, so "3000000000" is rejected
            // even though it matches the pattern.
            return std::regex_match(v, integer) && std::llabs(std::atoll(v.c_str())) <= 2147483647LL;
        // Every Int value also passes this pattern, so whole numbers are allowed where a Real is
        // expected.
        case T::Real: return std::regex_match(v, real);
        // Only the exact words 0 and 1 count, so "01" or "true" are rejected.
        case T::Flag: return v == "0" || v == "1";
        // A Word may be any text except a header of this file. A missing text field would swallow
        // the next header as its value, and this rule reports that.
        case T::Word:
            for (const SectionShape& s : headers)
                if (v == s.header) return false;
            return true;
        // Only the file name is checked here, for "bmp" or "tga" anywhere in it; ScanFile then
        // opens the image.
        case T::Texture: return v.find("bmp") != std::string::npos || v.find("tga") != std::string::npos;
    }
    // Reached only for a T value outside the enum.
    return false;
}

// Words with their line numbers; a field line is label, value, rest of the value's line.
Scan ScanFile(const std::string& name) {
    // On a missing file the scan has one problem and no sections, so later tests that expect
    // sections fail on their own.
    Scan scan;
    const std::vector<SectionShape>& layout = Shapes().at(name);
    std::ifstream in(GameDir() + "/Data/" + name);
    if (!in) {
        scan.problems.push_back(name + ": missing from the game folder");
        return scan;
    }
    // Every whitespace-separated word is tagged with its 1-based line, so the parser can drop the
    // rest of a line after it has read what it needs.
    std::vector<std::pair<std::string, int>> words;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream ls(text);
        for (std::string w; ls >> w;) words.push_back({w, line});
    }
    size_t i = 0;
    // Moves i past all remaining words on the given line. This is how trailing text after a header
    // or a value is ignored.
    auto skipLine = [&](int line) {
        while (i < words.size() && words[i].second == line) ++i;
    };
    while (i < words.size()) {
        const auto [word, line] = words[i++];
        // Only a word that begins with "//" starts a comment, and the rest of its line is dropped.
        // A "//" glued after another word is not noticed.
        if (word.compare(0, 2, "//") == 0) {
            skipLine(line);
            continue;
        }
        const SectionShape* s = nullptr;
        // Headers are unique within each layout, so at most one candidate matches.
        for (const SectionShape& candidate : layout)
            if (candidate.header == word) s = &candidate;
        if (!s) {
            scan.problems.push_back(name + ":" + std::to_string(line) + ": stray word " + word);
            // The stray word is skipped alone, and scanning goes on with the next word.
            continue;
        }
        // Anything after the header on its own line is ignored.
        skipLine(line);
        Section sec;
        sec.header = word;
        sec.line = line;
        for (const FieldShape& f : s->fields) {
            // Fewer than two words remain, so a label and value pair cannot be read. The partial
            // section is still kept, without the missing fields.
            if (i + 1 >= words.size()) {
                scan.problems.push_back(name + ":" + std::to_string(line) + ": " + word + " cut short at " + f.name);
                break;
            }
            // A label and its value are the next two words, even when they are on different lines.
            // Only the value's line has its rest dropped.
            const auto [label, labelLine] = words[i++];
            const auto [value, valueLine] = words[i++];
            skipLine(valueLine);
            const std::string where = name + ":" + std::to_string(labelLine) + ": ";
            // A wrong label is reported, but its value is still stored under the expected name, so
            // positions stay aligned for the following fields.
            if (label != f.name) scan.problems.push_back(where + "label " + label + " where " + f.name + " belongs");
            if (!ValueFits(value, f.type, layout))
                scan.problems.push_back(where + f.name + " has a value of the wrong type: " + value);
            // A bumpTexture whose value begins with '0' is treated as having no bump map and is
            // not opened. Any other texture is read relative to the game folder.
            if (f.type == T::Texture && !(f.name == std::string("bumpTexture") && value[0] == '0')) {
                Picture p = ReadImage(GameDir() + "/" + value);
                if (!p.error.empty()) scan.problems.push_back(where + p.error);
            }
            // A value of the wrong type is still stored, so later tests read whatever atoi or atof
            // make of it.
            sec.values[f.name] = value;
        }
        scan.sections.push_back(sec);
    }
    return scan;
}

// A ship design with the component sections that follow it in Ships.ivd, in file order.
struct Ship {
    Section design;
    std::vector<Section> components;
    // Counts components whose header matches exactly, such as "[Engine]".
    int Count(const std::string& header) const {
        int n = 0;
        for (const Section& c : components) n += c.header == header;
        return n;
    }
};
// A turret design with the [Weapon] barrel sections listed under it in Turrets.ivd.
struct Turret {
    Section design;
    std::vector<Section> barrels;
};

// All data files gathered for the tests: scan problems, plain design lists, grouped ships and
// turrets, and the player section.
struct Catalogue {
    std::vector<std::string> problems;
    // Holds only the four files that are not ships, turrets or the player.
    std::map<std::string, std::vector<Section>> lists;  // file -> its top-level designs
    std::vector<Ship> ships;
    std::vector<Turret> turrets;
    Section player;
};

// Scans every file once per test run and shares the result. Each test reads the same catalogue,
// and only the first test pays for the scan.
const Catalogue& Load() {
    static const Catalogue cat = [] {
        Catalogue c;
        for (const auto& [name, layout] : Shapes()) {
            // Each layout is looked up again inside ScanFile by the same name.
            Scan s = ScanFile(name);
            c.problems.insert(c.problems.end(), s.problems.begin(), s.problems.end());
            for (const Section& sec : s.sections) {
                if (name == "Ships.ivd") {
                    // Ship and turret files are flat lists of sections. Each component or barrel
                    // belongs to the nearest [Ship] or [Turret] above it.
                    if (sec.header == "[Ship]") c.ships.push_back({sec, {}});
                    else if (c.ships.empty()) c.problems.push_back("Ships.ivd: component before the first [Ship]");
                    else c.ships.back().components.push_back(sec);
                } else if (name == "Turrets.ivd") {
                    if (sec.header == "[Turret]") c.turrets.push_back({sec, {}});
                    else if (c.turrets.empty()) c.problems.push_back("Turrets.ivd: barrel before the first [Turret]");
                    else c.turrets.back().barrels.push_back(sec);
                } else if (name == "Player.ivd") {
                    // If Player.ivd had several sections, the last one would win.
                    c.player = sec;
                } else {
                    // Other files hold only top-level designs, and list position is the index
                    // other files use to name them.
                    c.lists[name].push_back(sec);
                }
            }
        }
        return c;
    }();
    return cat;
}

TEST(ContentData, EveryFileScansWithLabelledTypedFields) {
    const Catalogue& c = Load();
    // Every scan problem fails this test, one failure per message.
    for (const std::string& p : c.problems) ADD_FAILURE() << p;
    // The design counts the debug overlay will show.
    EXPECT_EQ(c.lists.at("Engines.ivd").size(), 5u);
    // These counts pin the list sizes that indexes in the other files are checked against.
    EXPECT_EQ(c.lists.at("Weapons.ivd").size(), 6u);
    EXPECT_EQ(c.turrets.size(), 3u);
    EXPECT_EQ(c.lists.at("Sensors.ivd").size(), 3u);
    EXPECT_EQ(c.lists.at("Reactors.ivd").size(), 3u);
    EXPECT_EQ(c.lists.at("HyperDrives.ivd").size(), 3u);
    EXPECT_EQ(c.ships.size(), 6u);
    // An empty header means Player.ivd gave no section at all.
    EXPECT_EQ(c.player.header, "[Player]");
}

TEST(ContentData, EveryIndexPointsIntoItsList) {
    const Catalogue& c = Load();
    // Maps each component header in a ship to the size of the list its designIndex points into.
    // Turrets count the grouped [Turret] designs.
    const std::map<std::string, size_t> sizes = {
        {"[Sensor]", c.lists.at("Sensors.ivd").size()},   {"[Weapon]", c.lists.at("Weapons.ivd").size()},
        {"[Turret]", c.turrets.size()},                   {"[Engine]", c.lists.at("Engines.ivd").size()},
        {"[Reactor]", c.lists.at("Reactors.ivd").size()}, {"[HyperDrive]", c.lists.at("HyperDrives.ivd").size()}};
    for (size_t s = 0; s < c.ships.size(); ++s)
        for (const Section& comp : c.ships[s].components) {
            // [EC] components have no designIndex field, so they are skipped; values.at would
            // throw for them.
            if (comp.header == "[EC]") continue;
            int index = comp.Int("designIndex");
            // A negative index is checked before the size_t cast, so -1 cannot wrap into a huge
            // valid-looking index.
            EXPECT_TRUE(index >= 0 && size_t(index) < sizes.at(comp.header))
                << "ship " << s << " " << comp.header << " at line " << comp.line << " names " << index;
        }
    for (size_t t = 0; t < c.turrets.size(); ++t) {
        int w = c.turrets[t].design.Int("weaponDesignIndex");
        EXPECT_TRUE(w >= 0 && size_t(w) < sizes.at("[Weapon]")) << "turret " << t;
    }
    int player = c.player.Int("shipDesignIndex");
    // The player's design index points into the ship list.
    EXPECT_TRUE(player >= 0 && size_t(player) < c.ships.size());
}

TEST(ContentData, FixedShipDesignsHaveTheirRoles) {
    const Catalogue& c = Load();
    // Design indexes 0 to 3 are read directly below, so at least four ships are required.
    ASSERT_GE(c.ships.size(), 4u);
    // Designs 0, 1 and 3 are combat ships and need at least one engine and one weapon each.
    for (int s : {0, 1, 3}) {
        EXPECT_GE(c.ships[s].Count("[Engine]"), 1) << "design " << s << " must fly";
        EXPECT_GE(c.ships[s].Count("[Weapon]"), 1) << "design " << s << " must fight";
    }
    // Design 2 is the crate: no engine, weapon or turret, and its texture file name must contain
    // "crate".
    const Ship& crate = c.ships[2];
    EXPECT_EQ(crate.Count("[Engine]"), 0);
    EXPECT_EQ(crate.Count("[Weapon]"), 0);
    EXPECT_EQ(crate.Count("[Turret]"), 0);
    EXPECT_NE(crate.design.values.at("texture").find("crate"), std::string::npos);
    // The reinforcements outclass the fighter; the player flies the fighter.
    EXPECT_GT(c.ships[1].design.Int("hull"), c.ships[0].design.Int("hull"));
    EXPECT_GT(c.ships[1].design.Int("mass"), c.ships[0].design.Int("mass"));
    EXPECT_EQ(c.player.Int("shipDesignIndex"), 0);
    for (size_t s = 0; s < c.ships.size(); ++s) {
        const Ship& ship = c.ships[s];
        EXPECT_GT(ship.design.Int("mass"), 0) << "design " << s;
        EXPECT_GE(ship.design.Int("damageStages"), 0) << "design " << s;
        // Weapon groups numbered 0, 1, ... without gaps, or some weapons never fire.
        std::set<int> groups;
        for (const Section& comp : ship.components)
            if (comp.header == "[Weapon]") groups.insert(comp.Int("group"));
        int expect = 0;
        for (int g : groups) EXPECT_EQ(g, expect++) << "design " << s << " skips a weapon group";
    }
}

// Only indexes 0, 2 and 3 are tied to sounds here, but four weapons are required.
TEST(ContentData, WeaponIndexesSuitTheirSounds) {
    const Catalogue& c = Load();
    const std::vector<Section>& weapons = c.lists.at("Weapons.ivd");
    ASSERT_GE(weapons.size(), 4u);
    // 0 plays the torpedo launch and bursts with a visible flash (lifetime burstSize / 55).
    EXPECT_EQ(weapons[0].Int("blastKind"), 1);
    EXPECT_GE(weapons[0].Int("burstSize"), 55);
    // 2 plays the phaser: a fading bolt.
    EXPECT_EQ(weapons[2].Int("blastKind"), 0);
    // 3 plays the disrupter: a bolt that neither fades nor bursts.
    EXPECT_NE(weapons[3].Int("blastKind"), 0);
    for (size_t w = 0; w < weapons.size(); ++w) {
        // Every weapon's range lies in 500 to 900, its sprite has at least one layer, and a full
        // charge pays for at least one shot.
        EXPECT_GE(weapons[w].Int("range"), 500) << "weapon " << w;
        EXPECT_LE(weapons[w].Int("range"), 900) << "weapon " << w;
        EXPECT_GE(weapons[w].Int("spriteLayers"), 1) << "weapon " << w << " would be invisible";
        EXPECT_LE(weapons[w].Int("shotCost"), weapons[w].Int("maxCharge")) << "weapon " << w << " never fires";
        // The 55 minimum applies only to weapons that burst and use blastKind 1.
        if (weapons[w].Int("burstSize") > 0 && weapons[w].Int("blastKind") == 1)
            EXPECT_GE(weapons[w].Int("burstSize"), 55) << "weapon " << w << " bursts with no flash";
    }
}

TEST(ContentData, TurretsFireFromTwoBarrelGroupsAndFindTargets) {
    const Catalogue& c = Load();
    ASSERT_FALSE(c.turrets.empty());
    for (size_t t = 0; t < c.turrets.size(); ++t) {
        std::set<int> groups;
        // The barrel group numbers of a turret must be exactly 0 and 1; duplicates are allowed, so
        // three barrels in groups 0, 1 and 1 pass.
        for (const Section& b : c.turrets[t].barrels) groups.insert(b.Int("group"));
        EXPECT_GE(c.turrets[t].barrels.size(), 2u) << "turret " << t;
        EXPECT_EQ(groups, (std::set<int>{0, 1})) << "turret " << t;
    }
    // Computer-flown ships fire only turrets that pick their own targets.
    for (size_t s = 0; s < c.ships.size(); ++s)
        for (const Section& comp : c.ships[s].components)
            if (comp.header == "[Turret]") {
                int t = comp.Int("designIndex");
                // Out-of-range indexes are skipped here because EveryIndexPointsIntoItsList
                // already reports them, and indexing with them would be undefined.
                if (t >= 0 && size_t(t) < c.turrets.size())
                    EXPECT_EQ(c.turrets[size_t(t)].design.Int("autoTarget"), 1) << "ship " << s << " turret " << t;
            }
}

TEST(ContentData, ShipsMountSensorsReactorsAndHyperdrives) {
    const Catalogue& c = Load();
    // Counts each kind across all ships together, not per ship.
    for (const char* kind : {"[Sensor]", "[Reactor]", "[HyperDrive]"}) {
        int mounted = 0;
        for (const Ship& s : c.ships) mounted += s.Count(kind);
        EXPECT_GE(mounted, 2) << kind;
    }
}

struct Handling {
    // Speed and turn rate in the game's own units per time step.
    double topSpeed = 0, turnRate = 0;  // per time unit (a tenth of a second)
};

// Summed thrust over mass times the last engine's drag, as the ship update flies it.
Handling HandlingOf(const Catalogue& c, const Ship& ship) {
    // Engine indexes are read with at, so a bad index throws instead of reading past the list.
    const std::vector<Section>& engines = c.lists.at("Engines.ivd");
    // With no engine, thrust stays 0 and the ship's speed is 0; the drag of 3 only matters as a
    // starting value.
    double thrust = 0, turn = 0, drag = 3, turnDrag = 3;
    for (const Section& comp : ship.components) {
        if (comp.header != "[Engine]") continue;
        const Section& e = engines.at(size_t(comp.Int("designIndex")));
        thrust += e.Num("thrust");
        turn += e.Num("turnThrust");
        // Each engine overwrites the drag, so only the last engine's drag counts. The max keeps a
        // drag of 0 or less at 1. Example: two engines of thrust 75 with drag 2 on a mass 10 ship
        // give 150 / 10 * 2 = 30.
        drag = std::max(1, e.Int("drag"));
        turnDrag = std::max(1, e.Int("turnDrag"));
    }
    const double mass = ship.design.Int("mass");
    // Mass comes from the design and is checked to be above 0 in FixedShipDesignsHaveTheirRoles.
    return {thrust / mass * drag, turn / mass * turnDrag};
}

TEST(ContentData, FightersFlyAndDuelAsTuned) {
    const Catalogue& c = Load();
    const std::vector<Section>& weapons = c.lists.at("Weapons.ivd");
    // Designs 0 and 3 are the two fighters, tuned to a top speed of 30 and a turn rate of 18 per
    // time step.
    for (int s : {0, 3}) {
        Handling h = HandlingOf(c, c.ships[s]);
        EXPECT_NEAR(h.topSpeed, 30, 3) << "design " << s << ": about 300 units per second";
        EXPECT_NEAR(h.turnRate, 18, 2) << "design " << s << ": about 180 degrees per second";
    }
    double fastestShip = 0;
    // Every ship counts here, including the crate, which has no engine and a speed of 0.
    for (const Ship& s : c.ships) fastestShip = std::max(fastestShip, HandlingOf(c, s).topSpeed);
    for (size_t w = 0; w < weapons.size(); ++w)
        EXPECT_GE(weapons[w].Int("blastSpeed"), 1.2 * fastestShip) << "weapon " << w << " is not faster than ships";
    // A fighter needs many hits to disable another (hull below 20): several passes, not one volley.
    for (auto [shooter, target] : {std::pair{0, 3}, std::pair{3, 0}}) {
        int bestDamage = 0;
        for (const Section& comp : c.ships[shooter].components)
            if (comp.header == "[Weapon]")
                bestDamage = std::max(bestDamage, weapons.at(size_t(comp.Int("designIndex"))).Int("damage"));
        ASSERT_GT(bestDamage, 0);
        // A ceiling division of the hull above 20 by the strongest weapon's damage. Example: hull
        // 100 and damage 10 give (80 + 9) / 10 = 8 hits, which is just enough.
        int hits = (c.ships[target].design.Int("hull") - 20 + bestDamage - 1) / bestDamage;
        // The hit counts are checked both ways, fighter 0 against fighter 3 and fighter 3 against
        // fighter 0.
        EXPECT_GE(hits, 8) << "design " << shooter << " against " << target;
    }
}

// The briefing orders a course of 227~230 on the heading readout, which shows
// the negated heading; heading 0 points along +y, -90 along +x.
TEST(ContentData, PlayerStartMatchesTheBriefingCourse) {
    const Catalogue& c = Load();
    const double x = c.player.Num("startX"), y = c.player.Num("startY");
    // The crates sit at (0, -500); these coordinates are fixed in the test, not read from the
    // data.
    const double cratesX = 0, cratesY = -500;
    // atan2 takes (dx, dy) so that 0 means +y, and the minus sign makes +x come out as -90.
    double heading = -std::atan2(cratesX - x, cratesY - y) * 180 / 3.1415926;
    // Moves the heading into (-360, 0), so the readout -heading falls in (0, 360]. Example: a
    // start at (1500, 820) gives dx -1500 and dy -1320. atan2 is about -131.35, so the heading is
    // 131.35, then -228.65 after this step, a readout of 228.65 at a distance of about 1998.
    if (heading >= 0) heading -= 360;
    EXPECT_GE(-heading, 227.0);
    EXPECT_LE(-heading, 230.0);
    EXPECT_NEAR(std::hypot(x - cratesX, y - cratesY), 2000, 200);
    EXPECT_GT(x, 0);  // north-east of the crates
    EXPECT_GT(y, cratesY);
}

// Sums the alpha of count rows starting at from, stopping at the image's last row. Alpha is the
// fourth channel of At's result.
double AlphaOfStoredRows(const Picture& p, uint32_t from, uint32_t count) {
    double sum = 0;
    for (uint32_t r = from; r < from + count && r < p.height; ++r)
        for (uint32_t x = 0; x < p.width; ++x) sum += p.At(x, r)[3];
    return sum;
}

TEST(ContentData, DesignImagesSuitHowTheyAreDrawn) {
    const Catalogue& c = Load();
    for (size_t s = 0; s < c.ships.size(); ++s) {
        const Section& d = c.ships[s].design;
        // Ship hulls are 32-bit TGA images checked with Premultiplied; bump maps are 24-bit and
        // the same size as their hull.
        Picture hull = ReadTga(GameDir() + "/" + d.values.at("texture"));
        ASSERT_EQ(hull.error, "") << "design " << s;
        EXPECT_EQ(hull.bits, 32u) << "design " << s;
        EXPECT_TRUE(Premultiplied(hull)) << "design " << s;
        // The bump map is read here even when its value begins with '0', which ScanFile accepted
        // without opening it.
        Picture bump = ReadTga(GameDir() + "/" + d.values.at("bumpTexture"));
        ASSERT_EQ(bump.error, "") << "design " << s;
        EXPECT_EQ(bump.bits, 24u) << "design " << s;
        EXPECT_EQ(bump.width, hull.width);
        EXPECT_EQ(bump.height, hull.height);
        if (s == 2) continue;  // the crate is square
        // The nose is in the first stored rows (drawn at the top, heading 0 = up):
        // the few rows from the first opaque one hold less hull than the last few.
        uint32_t first = 0, last = hull.height - 1;
        while (first < hull.height && AlphaOfStoredRows(hull, first, 1) == 0) ++first;
        while (last > first && AlphaOfStoredRows(hull, last, 1) == 0) --last;
        // A band is a sixteenth of the height, so a 128-row image compares 8 rows from the first
        // opaque row with 8 rows ending at the last opaque row.
        const uint32_t band = hull.height / 16;
        EXPECT_LT(AlphaOfStoredRows(hull, first, band), AlphaOfStoredRows(hull, last + 1 - band, band))
            << "design " << s << " does not point to its first stored row";
    }
    for (size_t t = 0; t < c.turrets.size(); ++t) {
        Picture p = ReadTga(GameDir() + "/" + c.turrets[t].design.values.at("texture"));
        ASSERT_EQ(p.error, "") << "turret " << t;
        EXPECT_EQ(p.bits, 32u);
        EXPECT_TRUE(Premultiplied(p)) << "turret " << t;
    }
    // Debris sheets: 4 x 4 cells, each with a fragment, none touching its cell's edge.
    std::set<std::string> sheets;
    // The set keeps one entry per file, so a sheet shared by several designs is checked once.
    for (const Ship& s : c.ships) sheets.insert(s.design.values.at("debrisTexture"));
    for (const std::string& file : sheets) {
        Picture p = ReadTga(GameDir() + "/" + file);
        ASSERT_EQ(p.error, "") << file;
        EXPECT_EQ(p.bits, 32u) << file;
        EXPECT_TRUE(Premultiplied(p)) << file;
        // Each cell is a quarter of the sheet's width and height; any leftover pixels past four
        // whole cells are not looked at.
        const uint32_t cw = p.width / 4, ch = p.height / 4;
        for (uint32_t cy = 0; cy < 4; ++cy)
            for (uint32_t cx = 0; cx < 4; ++cx) {
                int opaque = 0, onEdge = 0;
                for (uint32_t y = 0; y < ch; ++y)
                    for (uint32_t x = 0; x < cw; ++x) {
                        uint8_t a = p.At(cx * cw + x, cy * ch + y)[3];
                        // A pixel counts as opaque above alpha 128, but any alpha above 0 on a
                        // cell's border counts as touching the edge.
                        opaque += a > 128;
                        if (x == 0 || y == 0 || x == cw - 1 || y == ch - 1) onEdge += a > 0;
                    }
                // More than a tenth of the cell must be opaque. A 32 x 32 cell needs at least 103
                // such pixels.
                EXPECT_GT(opaque, int(cw * ch / 10)) << file << " cell " << cx << "," << cy;
                EXPECT_EQ(onEdge, 0) << file << " cell " << cx << "," << cy;
            }
    }
    // Shots and exhaust are drawn additively: black all round their edges.
    std::set<std::string> additive;
    // Weapon and engine textures may share files; the set checks each file once, and they may be
    // BMP or TGA.
    for (const Section& w : c.lists.at("Weapons.ivd")) additive.insert(w.values.at("texture"));
    for (const Section& e : c.lists.at("Engines.ivd")) additive.insert(e.values.at("exhaustTexture"));
    for (const std::string& file : additive) {
        Picture p = ReadImage(GameDir() + "/" + file);
        ASSERT_EQ(p.error, "") << file;
        int brightest = 0;
        // Only the colour channels 0 to 2 are read. Each colour value on the top and bottom rows
        // and on the left and right columns must stay at or below 12.
        for (uint32_t x = 0; x < p.width; ++x)
            for (uint32_t y : {0u, p.height - 1})
                for (int ch = 0; ch < 3; ++ch) brightest = std::max(brightest, int(p.At(x, y)[ch]));
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x : {0u, p.width - 1})
                for (int ch = 0; ch < 3; ++ch) brightest = std::max(brightest, int(p.At(x, y)[ch]));
        EXPECT_LE(brightest, 12) << file;
    }
}

}  // namespace
