// The data checker against small broken game folders: each case breaks one
// file of a clean folder and expects the checker's exact report.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "content_formats.h"
#include "data/check.h"
#include "image_test_files.h"
#include "test_support.h"

namespace {

// A clean folder, small enough to count lines in. Key lines of Ships.ivd:
// 7 mass, 8 hull, 10 damageStages, 14-16 the images, 17 [Sensor], 21 and 27
// the two [Weapon]s (groups on 23 and 29), 33 [Turret], 39 [Engine],
// 43 [Reactor], 47 [HyperDrive], 51 [EC].
const char* const kEngines =
    "[Engine]\nfield1 1\nthrust 60\ndrag 10\nturnThrust 90\nturnDrag 4\nfield6 0\n"
    "exhaustLifetime 0.5\nexhaustInterval 0.05\nexhaustWidth 5\nexhaustHeight 5\n"
    "exhaustTexture img/a.bmp\n";
const char* const kWeapons =
    "[Weapon]\nfield1 0\nfield2 0\ndamage 10\nmaxCharge 50\nimpactForce 5\nshotCost 5\n"
    "rechargeAmount 5\nrefireDelay 0.5\nrechargeDelay 0.5\nrechargeInterval 0.1\nrange 500\n"
    "blastSpeed 60\nburstSize 0\nblastKind 2\nblastSpin 0\nspriteLayers 1\nhalfWidth 3\n"
    "halfHeight 6\ntexture img/a.bmp\n";
const char* const kTurrets =
    "[Turret]\nfield1 0\nweaponDesignIndex 0\nautoTarget 1\nturnSpeed 10\nhalfWidth 5\n"
    "halfHeight 5\ntexture img/a.tga\n"
    "[Weapon]\ngroup 0\nmountAngle 10\nmountDistance 5\n"
    "[Weapon]\ngroup 1\nmountAngle -10\nmountDistance 5\n";
const char* const kSensors = "[Sensor]\nfield1 1000\nfield2 2\nfield3 5\nfield4 10\n";
const char* const kReactors = "[Reactor]\nfield1 100\nfield2 8\nfield3 1\n";
// One hyperdrive design of six field lines; the [HyperDrive] component in Ships.ivd names it as
// design 0.
const char* const kHyperDrives =
    "[HyperDrive]\nfield1 1\nfield2 12\nfield3 40\nfield4 3\nfield5 20\nfield6 0\n";
const char* const kShips =
    "[Ship]\nfield1 1\nhalfWidth 10\nhalfHeight 10\ntext1 Dart\ntext2 Fighter\nmass 20\n"
    "hull 100\nfield8 1.0\ndamageStages 2\nfield10 0\nhitDebrisSize 5\nwreckDebrisSize 10\n"
    "debrisTexture img/a.tga\ntexture img/a.tga\nbumpTexture 0\n"
    "[Sensor]\ndesignIndex 0\nmountAngle 0\nmountDistance 5\n"
    "[Weapon]\ndesignIndex 0\ngroup 0\nmountAngle 90\nmountDistance 5\nfacing 0\n"
    "[Weapon]\ndesignIndex 0\ngroup 1\nmountAngle -90\nmountDistance 5\nfacing 0\n"
    "[Turret]\ndesignIndex 0\nmountAngle 180\nmountDistance 4\nfacing 0\narcWidth 360\n"
    "[Engine]\ndesignIndex 0\nmountAngle 180\nmountDistance 8\n"
    "[Reactor]\ndesignIndex 0\nmountAngle 0\nmountDistance 0\n"
    "[HyperDrive]\ndesignIndex 0\nmountAngle 0\nmountDistance 0\n"
    "[EC]\nmountAngle 0\nmountDistance 0\n";
// The profile picks ship design 0; the clean folder holds one ship, so 0 is the only index the
// checker accepts here, and 1 or 5 is reported.
const char* const kPlayer = "[Player]\nshipDesignIndex 0\nstartX 100\nstartY 50\n";

// Name of one file under Data/ and the text it holds in the clean folder.
struct CleanFile {
  const char* name;
  const char* text;
};
// Eight files, the count in "no problems in 8 files". SetUp writes them in this order, and
// ReportsEachBrokenFileExactly looks up a case's starting text here by name.
const CleanFile kCleanFiles[] = {
    {"Engines.ivd", kEngines},   {"Weapons.ivd", kWeapons},         {"Turrets.ivd", kTurrets},
    {"Sensors.ivd", kSensors},   {"Reactors.ivd", kReactors},       {"HyperDrives.ivd", kHyperDrives},
    {"Ships.ivd", kShips},       {"Player.ivd", kPlayer},
};

// One break: in Data/<file>, `find` (which must occur) becomes `replace`;
// with no `find` the whole file becomes `replace`; a null `replace` removes
// the file.
struct BrokenCase {
  // Label passed to SCOPED_TRACE, so a failing expectation names its case.
  const char* what;
  // File name under Data/. When find is non-empty this must match an entry of kCleanFiles;
  // otherwise the starting text stays empty and the find assertion fails.
  const char* file;
  // Only the first occurrence is replaced, so a find string must be long enough to single out the
  // intended line. An empty string selects whole-file replacement.
  const char* find;
  // Null removes the file. An empty string deletes the found text, which is how a case drops a
  // line.
  const char* replace;
  // Full report without the summary line. Every problem line ends in a newline; the test counts
  // those newlines to build the summary it appends.
  const char* expected;
};

const BrokenCase kCases[] = {
    // A malformed value: the line where the reading stopped, and nothing after it.
    {"word for a whole number", "Reactors.ivd", "field2 8\nfield3 1\n",
     "field2 heavy\nfield3 1\n[Reactor]\nfield1 x\n",
     "Data/Reactors.ivd:3: \"field2\" should be a whole number from -2147483648 to 2147483647, "
     "not \"heavy\"; the game stops reading this file here\n"},
    {"whole number too large", "Ships.ivd", "hull 100", "hull 3000000000",
     "Data/Ships.ivd:8: \"hull\" should be a whole number from -2147483648 to 2147483647, not "
     "\"3000000000\"; the game stops reading this file here\n"},
    {"word for a real", "Engines.ivd", "thrust 60", "thrust fast",
     "Data/Engines.ivd:3: \"thrust\" should be a number such as 2.5, not \"fast\"; the game stops "
     "reading this file here\n"},
    {"flag other than 0 or 1", "Turrets.ivd", "autoTarget 1", "autoTarget 2",
     "Data/Turrets.ivd:4: \"autoTarget\" should be 0 or 1, not \"2\"; the game stops reading this "
     "file here\n"},
    {"label without a value stops on the next line", "Reactors.ivd", "field2 8", "field2",
     "Data/Reactors.ivd:4: \"field2\" on line 3 has no value, and \"field3\" is not a whole "
     "number; the game stops reading this file here\n"},
    {"number read from the front of a word", "Reactors.ivd", "field2 8", "field2 8.5",
     "Data/Reactors.ivd:3: \"field2\" should be a whole number, but the game reads \"8.5\" as 8 "
     "and ignores the rest\n"},

    // Field lines missing or out of order.
    {"fields swapped", "Sensors.ivd", "field1 1000\nfield2 2", "field2 2\nfield1 1000",
     "Data/Sensors.ivd:2: the lines \"field2\" and \"field1\" are swapped; the game reads field "
     "lines by position, so it takes this line's value as \"field1\" and the next line's as "
     "\"field2\"\n"},
    {"field missing in the middle", "Ships.ivd", "hull 100\n", "",
     "Data/Ships.ivd:8: expected the field \"hull\" but found \"field8\"; the game reads field "
     "lines by position, so every field from here on is misread\n"
     "Data/Ships.ivd:13: \"wreckDebrisSize\" should be a whole number from -2147483648 to "
     "2147483647, not \"img/a.tga\"; the game stops reading this file here\n"},
    {"field missing, then a misspelt label", "Ships.ivd", "mass 20\nhull 100", "hul 100",
     "Data/Ships.ivd:7: expected the field \"mass\" but found \"hul\"; the game reads field "
     "lines by position, so every field from here on is misread\n"
     "Data/Ships.ivd:13: \"wreckDebrisSize\" should be a whole number from -2147483648 to "
     "2147483647, not \"img/a.tga\"; the game stops reading this file here\n"},
    {"line added in the middle", "Reactors.ivd", "field2 8", "field2 8\nfield2 9",
     "Data/Reactors.ivd:4: expected the field \"field3\" but found \"field2\"; the game reads "
     "field lines by position, so every field from here on is misread\n"},

    // A wrong label alone: the value is still read in its place, and checked.
    {"misspelt label", "Ships.ivd", "mass 20", "masss 20",
     "Data/Ships.ivd:7: misspelt label \"masss\": did you mean \"mass\"; the game reads field "
     "lines by position, so it still takes this line's value as \"mass\"\n"},
    {"misspelt label of a value out of range", "Ships.ivd", "mass 20", "mas -20",
     "Data/Ships.ivd:7: misspelt label \"mas\": did you mean \"mass\"; the game reads field "
     "lines by position, so it still takes this line's value as \"mass\"\n"
     "Data/Ships.ivd:7: \"mass\" is -20; it must be above 0 (a negative mass turns every push "
     "around: the ship's controls work backwards)\n"},
    {"letters swapped in a label", "Engines.ivd", "exhaustWidth", "exhuastWidth",
     "Data/Engines.ivd:10: misspelt label \"exhuastWidth\": did you mean \"exhaustWidth\"; the "
     "game reads field lines by position, so it still takes this line's value as "
     "\"exhaustWidth\"\n"},
    {"misspelt last label", "Ships.ivd", "bumpTexture 0", "bumpTextur 0",
     "Data/Ships.ivd:16: misspelt label \"bumpTextur\": did you mean \"bumpTexture\"; the game "
     "reads field lines by position, so it still takes this line's value as \"bumpTexture\"\n"},
    {"misspelt label before a malformed value", "Ships.ivd", "hull 100", "hulll many",
     "Data/Ships.ivd:8: misspelt label \"hulll\": did you mean \"hull\"; the game reads field "
     "lines by position, so it still takes this line's value as \"hull\"\n"
     "Data/Ships.ivd:8: \"hull\" should be a whole number from -2147483648 to 2147483647, not "
     "\"many\"; the game stops reading this file here\n"},
    {"another word for a label, lines in step", "Ships.ivd", "mass 20", "weight 20",
     "Data/Ships.ivd:7: expected the field \"mass\" but found \"weight\"; the game reads field "
     "lines by position, so it still takes this line's value as \"mass\"\n"},
    {"last field missing before the next section", "Ships.ivd", "bumpTexture 0\n", "",
     "Data/Ships.ivd:16: expected the field \"bumpTexture\" but found the section \"[Sensor]\": "
     "this record is cut short, and the game reads the next lines as its missing fields\n"},
    {"comment between field lines", "Reactors.ivd", "field2 8", "// mass\nfield2 8",
     "Data/Reactors.ivd:3: expected the field \"field2\" but found a comment; comments may not "
     "sit between the field lines of a record\n"
     "Data/Reactors.ivd:3: \"field2\" should be a whole number from -2147483648 to 2147483647, "
     "not \"mass\"; the game stops reading this file here\n"},

    // Headers no file knows, or that belong elsewhere.
    {"misspelt header", "Sensors.ivd", "", "[Sensr]\nfield1 1\n[Sensor]\nfield1 1000\nfield2 2\n"
     "field3 5\nfield4 10\n",
     "Data/Sensors.ivd:1: unknown section \"[Sensr]\": did you mean \"[Sensor]\"; the game "
     "skips it and every line up to the next section\n"},
    {"header like none the file knows", "Sensors.ivd", "", "[Armour]\nfield1 1\n[Sensor]\n"
     "field1 1000\nfield2 2\nfield3 5\nfield4 10\n",
     "Data/Sensors.ivd:1: unknown section \"[Armour]\": this file knows only [Sensor]; the game "
     "skips it and every line up to the next section\n"},
    // A misspelt component: the ones after it stay with their own ship.
    {"misspelt header among several", "Ships.ivd", "[Turret]\ndesignIndex", "[Turet]\ndesignIndex",
     "Data/Ships.ivd:33: unknown section \"[Turet]\": did you mean \"[Turret]\"; the game skips "
     "it and every line up to the next section\n"},
    // A header no one can place: say where what follows it goes.
    {"unplaceable header before components", "Ships.ivd", "[Turret]\ndesignIndex",
     "[Gun]\ndesignIndex",
     "Data/Ships.ivd:33: unknown section \"[Gun]\": this file knows only [Ship] [Sensor] [Weapon] "
     "[Turret] [Engine] [Reactor] [HyperDrive] [EC]; the game skips it and every line up to the "
     "next section, so the components that follow it (from line 39) join ship design 0 (the "
     "[Ship] on line 1)\n"},
    // A second ship whose header is misspelt: its engine is read, and mounted
    // on the first ship.
    {"misspelt ship header", "Ships.ivd", "[EC]\nmountAngle 0\nmountDistance 0\n",
     "[EC]\nmountAngle 0\nmountDistance 0\n"
     "[Shp]\nfield1 1\nhalfWidth 10\nhalfHeight 10\ntext1 Dart\ntext2 Fighter\nmass 20\n"
     "hull 100\nfield8 1.0\ndamageStages 2\nfield10 0\nhitDebrisSize 5\nwreckDebrisSize 10\n"
     "debrisTexture img/a.tga\ntexture img/a.tga\nbumpTexture 0\n"
     "[Engine]\ndesignIndex 0\nmountAngle 180\nmountDistance 8\n",
     "Data/Ships.ivd:54: unknown section \"[Shp]\": did you mean \"[Ship]\"; the game skips it "
     "and every line up to the next section, so the components that follow it (from line 70) "
     "join ship design 0 (the [Ship] on line 1)\n"},
    {"misspelt turret header", "Turrets.ivd", "mountAngle -10\nmountDistance 5\n",
     "mountAngle -10\nmountDistance 5\n[Turet]\nfield1 0\n[Weapon]\ngroup 2\nmountAngle 0\n"
     "mountDistance 5\n",
     "Data/Turrets.ivd:17: unknown section \"[Turet]\": did you mean \"[Turret]\"; the game "
     "skips it and every line up to the next section, so the barrels that follow it (from line "
     "19) join turret design 0 (the [Turret] on line 1)\n"},
    {"misspelt header before a ship", "Ships.ivd", "[EC]\nmountAngle 0\nmountDistance 0\n",
     "[EC]\nmountAngle 0\nmountDistance 0\n[Shp]\n[Ship]",
     "Data/Ships.ivd:54: unknown section \"[Shp]\": did you mean \"[Ship]\"; the game skips it "
     "and every line up to the next section\n"
     "Data/Ships.ivd:55: the file ends inside this [Ship] record, before the field \"field1\" (15 "
     "fields missing); the game leaves the missing fields empty\n"},
    {"header in the wrong letter case", "Reactors.ivd", "field3 1\n", "field3 1\n[reactor]\n",
     "Data/Reactors.ivd:5: unknown section \"[reactor]\": did you mean \"[Reactor]\" (letter case "
     "counts); the game skips it and every line up to the next section\n"},
    {"header of another file", "Weapons.ivd", "texture img/a.bmp\n",
     "texture img/a.bmp\n[Ship]\nmass 3\n",
     "Data/Weapons.ivd:21: the section \"[Ship]\" belongs in Data/Ships.ivd; this file knows "
     "only [Weapon]; the game skips it and every line up to the next section\n"},

    // Stray words, once per line.
    {"stray words", "Reactors.ivd", "field3 1\n", "field3 1\nfield4 7\nspare\n",
     "Data/Reactors.ivd:5: stray words \"field4 7\" outside any field line; the game skips them\n"
     "Data/Reactors.ivd:6: stray words \"spare\" outside any field line; the game skips them\n"},

    // Records cut short at the end of the file.
    {"record cut short", "Reactors.ivd", "field2 8\nfield3 1\n", "field2 8\n",
     "Data/Reactors.ivd:3: the file ends inside this [Reactor] record, before the field "
     "\"field3\"; the game leaves the missing fields empty\n"},
    {"value missing at the end", "Sensors.ivd", "field4 10\n", "field4",
     "Data/Sensors.ivd:5: the file ends inside this [Sensor] record, before the value of "
     "\"field4\"; the game leaves the missing fields empty\n"},
    {"header alone at the end", "Reactors.ivd", "field3 1\n", "field3 1\n[Reactor]\n",
     "Data/Reactors.ivd:5: the file ends inside this [Reactor] record, before the field "
     "\"field1\" (3 fields missing); the game leaves the missing fields empty\n"},

    // Components and barrels with no owner yet.
    {"component before any ship", "Ships.ivd", "[Ship]", "[EC]\nmountAngle 0\nmountDistance 0\n[Ship]",
     "Data/Ships.ivd:1: this [EC] component comes before any [Ship] record; the game drops it\n"},
    {"barrel before any turret", "Turrets.ivd", "[Turret]", "[Weapon]\ngroup 0\nmountAngle 0\n"
     "mountDistance 0\n[Turret]",
     "Data/Turrets.ivd:1: this [Weapon] barrel comes before any [Turret] record; the game drops "
     "it\n"},

    // Design indices out of range.
    {"sensor index", "Ships.ivd", "designIndex 0\nmountAngle 0\nmountDistance 5",
     "designIndex 1\nmountAngle 0\nmountDistance 5",
     "Data/Ships.ivd:18: \"designIndex\" 1 names no sensor design: Data/Sensors.ivd has 1, "
     "numbered 0 to 0; the game leaves this component off the ship\n"},
    {"weapon index", "Ships.ivd", "designIndex 0\ngroup 1", "designIndex 4\ngroup 1",
     "Data/Ships.ivd:28: \"designIndex\" 4 names no weapon design: Data/Weapons.ivd has 1, "
     "numbered 0 to 0; the game leaves this component off the ship\n"},
    {"turret index", "Ships.ivd", "designIndex 0\nmountAngle 180\nmountDistance 4",
     "designIndex -1\nmountAngle 180\nmountDistance 4",
     "Data/Ships.ivd:34: \"designIndex\" -1 names no turret design: Data/Turrets.ivd has 1, "
     "numbered 0 to 0; the game leaves this component off the ship\n"},
    {"engine index", "Ships.ivd", "designIndex 0\nmountAngle 180\nmountDistance 8",
     "designIndex 2\nmountAngle 180\nmountDistance 8",
     "Data/Ships.ivd:40: \"designIndex\" 2 names no engine design: Data/Engines.ivd has 1, "
     "numbered 0 to 0; the game leaves this component off the ship\n"},
    {"reactor index", "Ships.ivd", "[Reactor]\ndesignIndex 0", "[Reactor]\ndesignIndex 9",
     "Data/Ships.ivd:44: \"designIndex\" 9 names no reactor design: Data/Reactors.ivd has 1, "
     "numbered 0 to 0; the game ignores this component\n"},
    {"hyperdrive index", "Ships.ivd", "[HyperDrive]\ndesignIndex 0", "[HyperDrive]\ndesignIndex 1",
     "Data/Ships.ivd:48: \"designIndex\" 1 names no hyperdrive design: Data/HyperDrives.ivd has "
     "1, numbered 0 to 0; the game ignores this component\n"},
    {"turret's weapon index", "Turrets.ivd", "weaponDesignIndex 0", "weaponDesignIndex 1",
     "Data/Turrets.ivd:3: \"weaponDesignIndex\" 1 names no weapon design: Data/Weapons.ivd has "
     "1, numbered 0 to 0; the turret turns but never fires\n"},
    {"profile's ship index", "Player.ivd", "shipDesignIndex 0", "shipDesignIndex 1",
     "Data/Player.ivd:2: \"shipDesignIndex\" 1 names no ship design: Data/Ships.ivd has 1, "
     "numbered 0 to 0; the game gives the player ship design 0 instead\n"},

    // Weapon and barrel groups the game would count differently.
    {"weapon groups with a gap", "Ships.ivd", "group 1", "group 2",
     "Data/Ships.ivd:29: weapon groups skip 1 (this ship has 0, 2): number them 0, 1, 2, ... "
     "with none left out; the game counts the groups as if none were, so some weapons never "
     "fire and the firing can stall\n"},
    {"barrel groups with a gap", "Turrets.ivd", "group 0", "group 3",
     "Data/Turrets.ivd:10: barrel groups skip 0 (this turret has 1, 3): number them 0, 1, 2, ... "
     "with none left out; the game counts the groups as if none were, so some barrels never "
     "fire\n"},
    {"barrel groups out of order", "Turrets.ivd", "group 0", "group 2\nmountAngle 0\n"
     "mountDistance 0\n[Weapon]\ngroup 0",
     "Data/Turrets.ivd:10: barrel group 2 never fires: the game counts the groups in file order "
     "and finds only 2; list the barrels in group order\n"},
    {"negative weapon group", "Ships.ivd", "group 0", "group -1",
     "Data/Ships.ivd:23: weapon group -1 never fires: groups are numbered from 0\n"
     "Data/Ships.ivd:29: weapon groups skip 0 (this ship has 1): number them 0, 1, 2, ... with "
     "none left out; the game counts the groups as if none were, so some weapons never fire and "
     "the firing can stall\n"},

    // Images: missing, unreadable, refused, or of no kind the game loads.
    {"missing image", "Ships.ivd", "texture img/a.tga\nbump", "texture img/b.tga\nbump",
     "Data/Ships.ivd:15: \"texture\" names the image \"img/b.tga\", which does not exist\n"},
    {"unreadable image", "Engines.ivd", "img/a.bmp", "img/folder.bmp",
     "Data/Engines.ivd:12: \"exhaustTexture\" names the image \"img/folder.bmp\", which cannot be "
     "read\n"},
    {"TGA the loader refuses", "Turrets.ivd", "img/a.tga", "img/bad.tga",
     "Data/Turrets.ivd:8: \"texture\" names the image \"img/bad.tga\", which is not a TGA file "
     "the game can read (uncompressed true colour, 24 or 32 bits, no image ID or colour map)\n"},
    {"BMP the loader refuses", "Weapons.ivd", "img/a.bmp", "img/bad.bmp",
     "Data/Weapons.ivd:20: \"texture\" names the image \"img/bad.bmp\", which is not a BMP file "
     "the game can read: its header is of an unknown kind\n"},
    {"image of no known kind", "Ships.ivd", "bumpTexture 0", "bumpTexture img/a.png",
     "Data/Ships.ivd:16: \"bumpTexture\" names \"img/a.png\", which is neither a BMP nor a TGA "
     "image (the name must contain \"bmp\" or \"tga\"); the game draws it with texture number 50, "
     "an unrelated picture or a white square\n"},

    // Values the game divides by, and damage stages.
    {"mass of 0", "Ships.ivd", "mass 20", "mass 0",
     "Data/Ships.ivd:7: \"mass\" is 0; it must not be, as the game divides by a ship's mass "
     "(thrust, turning, hits)\n"},
    {"hull of 0", "Ships.ivd", "hull 100", "hull 0",
     "Data/Ships.ivd:8: \"hull\" is 0; it must not be, as the game divides by it to draw the hull "
     "bar\n"},
    {"charge of 0", "Weapons.ivd", "maxCharge 50", "maxCharge 0",
     "Data/Weapons.ivd:5: \"maxCharge\" is 0; it must not be, as the game divides by it to draw "
     "the charge bar\n"},
    {"exhaust lifetime of 0", "Engines.ivd", "exhaustLifetime 0.5", "exhaustLifetime 0.0",
     "Data/Engines.ivd:8: \"exhaustLifetime\" is 0; it must not be, as the game divides by it to "
     "fade the exhaust puffs\n"},
    {"burst lifetime of 0", "Weapons.ivd", "burstSize 0\nblastKind 2", "burstSize 54\nblastKind 1",
     "Data/Weapons.ivd:14: \"burstSize\" 54 gives the burst at the end of the flight a lifetime "
     "of 0 (burstSize / 55 in whole numbers), and the game divides by that lifetime; use 0 for "
     "no burst, or 55 or more\n"},
    {"negative damage stages", "Ships.ivd", "damageStages 2", "damageStages -1",
     "Data/Ships.ivd:10: \"damageStages\" is -1; it must be 0 or more (with fewer the ship never "
     "shows damage)\n"},

    // Every documented range, one value just outside it at a time.
    {"thrust backwards", "Engines.ivd", "thrust 60", "thrust -60",
     "Data/Engines.ivd:3: \"thrust\" is -60; it must be 0 or more (a negative thrust pushes the "
     "ship the wrong way: its controls work backwards)\n"},
    {"drag below 1", "Engines.ivd", "drag 10", "drag 0",
     "Data/Engines.ivd:4: \"drag\" is 0; it must be 1 or more (the game counts anything below 1 "
     "as 1, the strongest damping)\n"},
    {"turn thrust backwards", "Engines.ivd", "turnThrust 90", "turnThrust -1",
     "Data/Engines.ivd:5: \"turnThrust\" is -1; it must be 0 or more (a negative turning push "
     "turns the ship the wrong way)\n"},
    {"turn drag below 1", "Engines.ivd", "turnDrag 4", "turnDrag -2",
     "Data/Engines.ivd:6: \"turnDrag\" is -2; it must be 1 or more (the game counts anything "
     "below 1 as 1, the strongest damping)\n"},
    {"negative exhaust lifetime", "Engines.ivd", "exhaustLifetime 0.5", "exhaustLifetime -0.5",
     "Data/Engines.ivd:8: \"exhaustLifetime\" is -0.5; it must be above 0 (a puff with a "
     "negative lifetime is gone before it is drawn)\n"},
    {"no exhaust interval", "Engines.ivd", "exhaustInterval 0.05", "exhaustInterval 0",
     "Data/Engines.ivd:9: \"exhaustInterval\" is 0; it must be above 0 (at 0 or below a puff "
     "comes out every frame)\n"},
    {"no exhaust width", "Engines.ivd", "exhaustWidth 5", "exhaustWidth 0",
     "Data/Engines.ivd:10: \"exhaustWidth\" is 0; it must be above 0 (a size of 0 draws "
     "nothing, and a negative one draws the picture mirrored)\n"},
    {"negative exhaust height", "Engines.ivd", "exhaustHeight 5", "exhaustHeight -5",
     "Data/Engines.ivd:11: \"exhaustHeight\" is -5; it must be above 0 (a size of 0 draws "
     "nothing, and a negative one draws the picture mirrored)\n"},
    {"negative damage", "Weapons.ivd", "damage 10", "damage -10",
     "Data/Weapons.ivd:4: \"damage\" is -10; it must be 0 or more (a negative damage mends the "
     "hull of the ship hit)\n"},
    {"negative charge", "Weapons.ivd", "maxCharge 50", "maxCharge -50",
     "Data/Weapons.ivd:5: \"maxCharge\" is -50; it must be above 0 (the charge bar divides by "
     "it, and the weapon starts with a negative charge)\n"},
    {"negative impact force", "Weapons.ivd", "impactForce 5", "impactForce -5",
     "Data/Weapons.ivd:6: \"impactForce\" is -5; it must be 0 or more (a negative force spins "
     "the ship hit the other way, and the burst's shock wave does nothing)\n"},
    {"negative recharge", "Weapons.ivd", "rechargeAmount 5", "rechargeAmount -5",
     "Data/Weapons.ivd:8: \"rechargeAmount\" is -5; it must be 0 or more (a negative amount "
     "drains the charge at every recharge step)\n"},
    {"negative refire delay", "Weapons.ivd", "refireDelay 0.5", "refireDelay -0.5",
     "Data/Weapons.ivd:9: \"refireDelay\" is -0.5; it must be 0 or more (below 0 it acts as 0)\n"},
    {"negative recharge delay", "Weapons.ivd", "rechargeDelay 0.5", "rechargeDelay -1",
     "Data/Weapons.ivd:10: \"rechargeDelay\" is -1; it must be 0 or more (below 0 it acts as 0)\n"},
    {"negative recharge interval", "Weapons.ivd", "rechargeInterval 0.1", "rechargeInterval -0.1",
     "Data/Weapons.ivd:11: \"rechargeInterval\" is -0.1; it must be 0 or more (below 0 it acts "
     "as 0)\n"},
    {"no range", "Weapons.ivd", "range 500", "range 0",
     "Data/Weapons.ivd:12: \"range\" is 0; it must be above 0 (the shot dies as soon as it "
     "moves, and computer pilots never fire it)\n"},
    {"shots flying backwards", "Weapons.ivd", "blastSpeed 60", "blastSpeed -60",
     "Data/Weapons.ivd:13: \"blastSpeed\" is -60; it must be above 0 (at 0 the shot never "
     "leaves the muzzle, and below 0 it flies backwards)\n"},
    {"unknown blast kind", "Weapons.ivd", "blastKind 2", "blastKind 3",
     "Data/Weapons.ivd:15: \"blastKind\" is 3; it must be 0, 1 or 2 (other values act as 2: "
     "full brightness, no burst)\n"},
    {"no sprite layers", "Weapons.ivd", "spriteLayers 1", "spriteLayers 0",
     "Data/Weapons.ivd:17: \"spriteLayers\" is 0; it must be 1 or more (with fewer the shot is "
     "not drawn at all)\n"},
    {"shot narrower than a unit", "Weapons.ivd", "halfWidth 3", "halfWidth 0.5",
     "Data/Weapons.ivd:18: \"halfWidth\" is 0.5; it must be 1 or more (the game drops the "
     "fraction; a size of 0 draws nothing, and a negative one draws the picture mirrored)\n"},
    {"negative shot height", "Weapons.ivd", "halfHeight 6", "halfHeight -6",
     "Data/Weapons.ivd:19: \"halfHeight\" is -6; it must be 1 or more (the game drops the "
     "fraction; a size of 0 draws nothing, and a negative one draws the picture mirrored)\n"},
    {"turret slower than a degree", "Turrets.ivd", "turnSpeed 10", "turnSpeed 0.5",
     "Data/Turrets.ivd:5: \"turnSpeed\" is 0.5; it must be 1 or more (the game drops the "
     "fraction; at 0 the turret never turns, and below 0 it turns away from its aim)\n"},
    {"no turret width", "Turrets.ivd", "halfWidth 5", "halfWidth 0",
     "Data/Turrets.ivd:6: \"halfWidth\" is 0; it must be above 0 (a size of 0 draws nothing, "
     "and a negative one draws the picture mirrored)\n"},
    {"negative turret height", "Turrets.ivd", "halfHeight 5", "halfHeight -5",
     "Data/Turrets.ivd:7: \"halfHeight\" is -5; it must be above 0 (a size of 0 draws nothing, "
     "and a negative one draws the picture mirrored)\n"},
    {"negative barrel distance", "Turrets.ivd", "mountAngle 10\nmountDistance 5",
     "mountAngle 10\nmountDistance -5",
     "Data/Turrets.ivd:12: \"mountDistance\" is -5; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"hull narrower than a unit", "Ships.ivd", "halfWidth 10", "halfWidth 0.5",
     "Data/Ships.ivd:3: \"halfWidth\" is 0.5; it must be 1 or more (the game drops the "
     "fraction; a size of 0 draws nothing, and a negative one draws the picture mirrored)\n"},
    {"negative hull height", "Ships.ivd", "halfHeight 10", "halfHeight -10",
     "Data/Ships.ivd:4: \"halfHeight\" is -10; it must be 1 or more (the game drops the "
     "fraction; a size of 0 draws nothing, and a negative one draws the picture mirrored)\n"},
    {"negative mass", "Ships.ivd", "mass 20", "mass -20",
     "Data/Ships.ivd:7: \"mass\" is -20; it must be above 0 (a negative mass turns every push "
     "around: the ship's controls work backwards)\n"},
    {"negative hull", "Ships.ivd", "hull 100", "hull -100",
     "Data/Ships.ivd:8: \"hull\" is -100; it must be 20 or more (below 20 the ship starts "
     "disabled and blows up in its first frame)\n"},
    {"hull below 20", "Ships.ivd", "hull 100", "hull 19",
     "Data/Ships.ivd:8: \"hull\" is 19; it must be 20 or more (below 20 the ship starts "
     "disabled and blows up in its first frame)\n"},
    {"negative chips", "Ships.ivd", "hitDebrisSize 5", "hitDebrisSize -5",
     "Data/Ships.ivd:12: \"hitDebrisSize\" is -5; it must be 0 or more (the game draws a "
     "negative size as large, turned half round)\n"},
    {"negative wreckage", "Ships.ivd", "wreckDebrisSize 10", "wreckDebrisSize -10",
     "Data/Ships.ivd:13: \"wreckDebrisSize\" is -10; it must be 0 or more (the game draws a "
     "negative size as large, turned half round)\n"},
    {"negative sensor distance", "Ships.ivd", "mountAngle 0\nmountDistance 5",
     "mountAngle 0\nmountDistance -5",
     "Data/Ships.ivd:20: \"mountDistance\" is -5; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative weapon distance", "Ships.ivd", "mountAngle 90\nmountDistance 5",
     "mountAngle 90\nmountDistance -5",
     "Data/Ships.ivd:25: \"mountDistance\" is -5; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative turret distance", "Ships.ivd", "mountDistance 4", "mountDistance -4",
     "Data/Ships.ivd:36: \"mountDistance\" is -4; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative engine distance", "Ships.ivd", "mountDistance 8", "mountDistance -8",
     "Data/Ships.ivd:42: \"mountDistance\" is -8; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative reactor distance", "Ships.ivd",
     "[Reactor]\ndesignIndex 0\nmountAngle 0\nmountDistance 0",
     "[Reactor]\ndesignIndex 0\nmountAngle 0\nmountDistance -1",
     "Data/Ships.ivd:46: \"mountDistance\" is -1; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative hyperdrive distance", "Ships.ivd",
     "[HyperDrive]\ndesignIndex 0\nmountAngle 0\nmountDistance 0",
     "[HyperDrive]\ndesignIndex 0\nmountAngle 0\nmountDistance -1",
     "Data/Ships.ivd:50: \"mountDistance\" is -1; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"negative slot distance", "Ships.ivd", "[EC]\nmountAngle 0\nmountDistance 0",
     "[EC]\nmountAngle 0\nmountDistance -0.5",
     "Data/Ships.ivd:53: \"mountDistance\" is -0.5; it must be 0 or more (a negative distance "
     "puts it on the far side of the centre, as if its angle were turned by 180)\n"},
    {"arc wider than a turn", "Ships.ivd", "arcWidth 360", "arcWidth 360.5",
     "Data/Ships.ivd:38: \"arcWidth\" is 360.5; it must be 0 to 360 (outside it the game's arc "
     "test finds the wrong arc)\n"},
    {"negative arc", "Ships.ivd", "arcWidth 360", "arcWidth -1",
     "Data/Ships.ivd:38: \"arcWidth\" is -1; it must be 0 to 360 (outside it the game's arc "
     "test finds the wrong arc)\n"},
    {"shot cost above the full charge", "Weapons.ivd", "shotCost 5", "shotCost 60",
     "Data/Weapons.ivd:7: \"shotCost\" is 60; it must be 0 to maxCharge, here 50 (the charge "
     "never rises above maxCharge, so the weapon never fires)\n"},
    {"negative shot cost", "Weapons.ivd", "shotCost 5", "shotCost -5",
     "Data/Weapons.ivd:7: \"shotCost\" is -5; it must be 0 to maxCharge (a negative cost adds "
     "charge with every shot)\n"},
    {"burst too small to show", "Weapons.ivd", "burstSize 0", "burstSize 30",
     "Data/Weapons.ivd:14: \"burstSize\" is 30; it must be 0 (no burst) or 55 or more (a burst "
     "lasts burstSize / 55 in whole numbers, so below 55 there is none)\n"},
    {"negative burst", "Weapons.ivd", "burstSize 0", "burstSize -1",
     "Data/Weapons.ivd:14: \"burstSize\" is -1; it must be 0 (no burst) or 55 or more (a burst "
     "lasts burstSize / 55 in whole numbers, so below 55 there is none)\n"},
    // Ranges are checked on what the game keeps: a dropped component is not.
    {"range of a dropped component", "Ships.ivd", "[Ship]",
     "[EC]\nmountAngle 0\nmountDistance -3\n[Ship]",
     "Data/Ships.ivd:1: this [EC] component comes before any [Ship] record; the game drops it\n"},

    // A missing file is one problem, and what refers to it is not blamed.
    {"missing file", "Sensors.ivd", "", nullptr,
     "Data/Sensors.ivd:0: the file is missing (or cannot be opened); the game reads nothing from "
     "it\n"},
};

// Fixture that gives each test a clean game folder. Data/ holds the eight files of kCleanFiles.
// img/ holds a readable BMP and TGA, a directory named like a BMP, and one TGA and one BMP the
// loader refuses. Tests change files with Write and run the checker with Check.
class DataCheck : public ::testing::Test {
 protected:
  // gtest runs this before each test body, and ReportsEachBrokenFileExactly calls it again before
  // every case. Every run rewrites all data files and images, so whatever a previous case changed
  // is undone. The ofstream in Write truncates an existing file, and a removed Sensors.ivd is
  // written anew.
  void SetUp() override {
    // create_directories returns without error when Data already exists, which lets SetUp run
    // repeatedly on one folder.
    std::filesystem::create_directories(folder.File("Data"));
    for (const CleanFile& f : kCleanFiles) Write("Data/" + std::string(f.name), f.text);
    // A directory under an image name: the name exists but cannot be read as a file. This backs
    // the "unreadable image" case, which expects a different message from "does not exist".
    std::filesystem::create_directories(folder.File("img/folder.bmp"));
    // Readable 2 by 2 BMP, named by Engines.ivd and Weapons.ivd. When SetUp is called from a test
    // body, a failed ASSERT here only returns from SetUp, and the test goes on.
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/a.bmp"), testfiles::SolidBmp(2, 2, {1, 2, 3})));
    // Readable 1 by 1, 24-bit TGA, named by Turrets.ivd and Ships.ivd.
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/a.tga"),
                                     testfiles::MakeTga(1, 1, 24, {1, 2, 3})));
    // Run-length TGA and a BMP whose info header size no reader knows.
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/bad.tga"),
                                     {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 0, 1, 2, 3}));
    // Layout for a BMP whose header size is set to 20, which the "BMP the loader refuses" case
    // expects to be reported as a header of an unknown kind.
    testfiles::BmpLayout odd;
    odd.headerSize = 20;
    // A single row of one 24-bit pixel, enough for an image body.
    odd.rows = {testfiles::Row24({{1, 2, 3}})};
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/bad.bmp"), testfiles::MakeBmp(odd)));
  }

  // Writes text to a path relative to the folder. Binary mode keeps each "\n" as one byte with no
  // newline translation, so line numbers match the strings above on any platform. The temporary
  // stream is closed at the end of the statement, so the file is complete before Check reads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder.File(name), std::ios::binary) << text;
  }

  // Runs the checker on the folder root, not on Data/, and stores its exit status in *status. The
  // tests expect 0 with no problems and 1 otherwise. Returns everything the checker printed.
  std::string Check(int* status) {
    std::ostringstream out;
    *status = RunDataCheck(folder.path(), out);
    // The report is the problem lines in order, then one summary line.
    return out.str();
  }

  // Every path the tests touch is built with folder.File, so edits and removals stay inside this
  // one directory.
  TempDir folder;
};

// A clean folder gives only the summary line.
TEST_F(DataCheck, CleanFolderPasses) {
  // Starts at -1, a value neither expectation accepts, so the check depends on what RunDataCheck
  // returned.
  int status = -1;
  // With no problems the summary uses the plural "problems" and counts every file read.
  EXPECT_EQ(Check(&status), "no problems in 8 files\n");
  EXPECT_EQ(status, 0);
}

// All cases run inside one test, one after another, on the same folder; SCOPED_TRACE adds the
// case's label to any failure in this iteration.
TEST_F(DataCheck, ReportsEachBrokenFileExactly) {
  for (const BrokenCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Restores the clean folder, undoing the previous case's edit; for the first case it repeats
    // the SetUp gtest already ran.
    SetUp();
    const std::string name = "Data/" + std::string(c.file);
    std::string text;
    // Starting text for the case's file; it stays empty if no clean file has that name.
    for (const CleanFile& f : kCleanFiles)
      if (c.file == std::string(f.name)) text = f.text;
    // The file is left absent for the checker; the next case's SetUp writes it back.
    if (c.replace == nullptr) {
      std::filesystem::remove(folder.File(name));
    } else if (*c.find == '\0') {
      Write(name, c.replace);
    } else {
      // A find string that does not occur ends the whole test through ASSERT_NE, skipping all
      // later cases, and prints the missing string.
      const size_t at = text.find(c.find);
      ASSERT_NE(at, std::string::npos) << c.find;
      text.replace(at, std::string(c.find).size(), c.replace);
      Write(name, text);
    }
    int status = -1;
    // The checker reads the folder with only this case's file changed.
    const std::string report = Check(&status);
    // Every case breaks exactly one file.
    const std::string expected = c.expected;
    // The problem count is the number of lines in the expected text. "stray words" expects two
    // lines, so the summary must read "2 problems in 1 file".
    const auto problems = std::count(expected.begin(), expected.end(), '\n');
    // "in 1 file" is fixed because every case breaks one file; a count of one gives the singular
    // "1 problem".
    const std::string summary = std::to_string(problems) +
                                (problems == 1 ? " problem in 1 file\n" : " problems in 1 file\n");
    // Compares the whole report, so an extra problem line, a different order or a different
    // summary fails.
    EXPECT_EQ(report, expected + summary);
    // Any problem makes the checker return 1.
    EXPECT_EQ(status, 1);
  }
}

// Each range's own ends are inside it: none of these is a problem.
TEST_F(DataCheck, ValuesAtTheEndsOfTheirRangesPass) {
  // One value edit; every edit of this test is applied to the same folder at once.
  struct Edit {
    const char* file;
    const char* find;
    const char* replace;
  };
  // Each edit sets a value to an end of its range, mirroring the out-of-range cases: mass 1 and
  // hull 20 pass where 0 and 19 fail. Turret halfWidth 0.5 passes because it only has to be above
  // 0. A ship's halfWidth must be 1 or more, so 1 passes there while 0.5 fails.
  const Edit edits[] = {
      {"Engines.ivd", "thrust 60", "thrust 0"},
      {"Engines.ivd", "drag 10", "drag 1"},
      {"Engines.ivd", "turnThrust 90", "turnThrust 0"},
      {"Engines.ivd", "turnDrag 4", "turnDrag 1"},
      {"Engines.ivd", "exhaustInterval 0.05", "exhaustInterval 0.001"},
      {"Engines.ivd", "exhaustWidth 5", "exhaustWidth 0.01"},
      {"Weapons.ivd", "damage 10", "damage 0"},
      {"Weapons.ivd", "maxCharge 50", "maxCharge 1"},
      {"Weapons.ivd", "impactForce 5", "impactForce 0"},
      {"Weapons.ivd", "shotCost 5", "shotCost 1"},
      {"Weapons.ivd", "rechargeAmount 5", "rechargeAmount 0"},
      {"Weapons.ivd", "refireDelay 0.5", "refireDelay 0"},
      {"Weapons.ivd", "range 500", "range 1"},
      {"Weapons.ivd", "burstSize 0\nblastKind 2", "burstSize 55\nblastKind 1"},
      {"Weapons.ivd", "halfWidth 3", "halfWidth 1"},
      {"Turrets.ivd", "turnSpeed 10", "turnSpeed 1"},
      {"Turrets.ivd", "halfWidth 5", "halfWidth 0.5"},
      {"Turrets.ivd", "mountDistance 5", "mountDistance 0"},
      {"Ships.ivd", "halfWidth 10", "halfWidth 1"},
      {"Ships.ivd", "mass 20", "mass 1"},
      {"Ships.ivd", "hull 100", "hull 20"},
      {"Ships.ivd", "damageStages 2", "damageStages 0"},
      {"Ships.ivd", "hitDebrisSize 5", "hitDebrisSize 0"},
      {"Ships.ivd", "arcWidth 360", "arcWidth 0"},
  };
  for (const CleanFile& f : kCleanFiles) {
    std::string text = f.text;
    for (const Edit& e : edits) {
      // Edits for other files are skipped, so each file's text starts from its own clean copy.
      if (e.file != std::string(f.name)) continue;
      const size_t at = text.find(e.find);
      ASSERT_NE(at, std::string::npos) << e.find;
      // Each edit changes only the first match, as in the broken cases.
      text.replace(at, std::string(e.find).size(), e.replace);
    }
    Write("Data/" + std::string(f.name), text);
  }
  int status = -1;
  // With all edits in place together, the checker must still find nothing in any of the 8 files.
  EXPECT_EQ(Check(&status), "no problems in 8 files\n");
  EXPECT_EQ(status, 0);
}

// Two files broken at once. The report lists Engines.ivd before Player.ivd, one line each, then
// one summary counting both problems and both files.
TEST_F(DataCheck, ProblemsInSeveralFilesComeInLoadOrder) {
  // shipDesignIndex 5 names no design in the single-ship Ships.ivd. startX and startY differ from
  // the clean file, yet the expected report has no line for them.
  Write("Data/Player.ivd", "[Player]\nshipDesignIndex 5\nstartX 1\nstartY 2\n");
  Write("Data/Engines.ivd", std::string(kEngines) + "stray\n");
  int status = -1;
  EXPECT_EQ(Check(&status),
            "Data/Engines.ivd:13: stray words \"stray\" outside any field line; the game skips "
            "them\n"
            "Data/Player.ivd:2: \"shipDesignIndex\" 5 names no ship design: Data/Ships.ivd has 1, "
            "numbered 0 to 0; the game gives the player ship design 0 instead\n"
            "2 problems in 2 files\n");
  // Problems in more than one file still give status 1.
  EXPECT_EQ(status, 1);
}

// A directory at a data file's path is expected to get the same line-0 message as a missing file.
TEST_F(DataCheck, AFolderInPlaceOfADataFileIsReadAsMissing) {
  // SetUp's Sensors.ivd is removed first, because a regular file already occupies the path the
  // directory needs.
  std::filesystem::remove(folder.File("Data/Sensors.ivd"));
  std::filesystem::create_directories(folder.File("Data/Sensors.ivd"));
  int status = -1;
  // One problem in one file: Ships.ivd's sensor, which names design 0 of the unreadable file, is
  // not reported.
  EXPECT_EQ(Check(&status),
            "Data/Sensors.ivd:0: the file is missing (or cannot be opened); the game reads nothing "
            "from it\n"
            "1 problem in 1 file\n");
  EXPECT_EQ(status, 1);
}

// Runs on the folder content_test::GameDir returns, with no fixture and no edits. It expects
// status 0 and streams the report into the failure message, so any problem found is shown.
TEST(DataCheckShipped, ShippedGameFolderPasses) {
  std::ostringstream out;
  EXPECT_EQ(RunDataCheck(content_test::GameDir(), out), 0) << out.str();
  // The summary counts 12 files, more than the 8 the fixture writes.
  EXPECT_EQ(out.str(), "no problems in 12 files\n");
}

}  // namespace
