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
const char* const kPlayer = "[Player]\nshipDesignIndex 0\nstartX 100\nstartY 50\n";

struct CleanFile {
  const char* name;
  const char* text;
};
const CleanFile kCleanFiles[] = {
    {"Engines.ivd", kEngines},   {"Weapons.ivd", kWeapons},         {"Turrets.ivd", kTurrets},
    {"Sensors.ivd", kSensors},   {"Reactors.ivd", kReactors},       {"HyperDrives.ivd", kHyperDrives},
    {"Ships.ivd", kShips},       {"Player.ivd", kPlayer},
};

// One break: in Data/<file>, `find` (which must occur) becomes `replace`;
// with no `find` the whole file becomes `replace`; a null `replace` removes
// the file.
struct BrokenCase {
  const char* what;
  const char* file;
  const char* find;
  const char* replace;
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
     "Data/Sensors.ivd:2: expected the field \"field1\" but found \"field2\"; the game reads "
     "field lines by position, so every field from here on is misread\n"},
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
     "Data/Sensors.ivd:1: unknown section \"[Sensr]\": this file knows only [Sensor]; the game "
     "skips it and every line up to the next section\n"},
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
     "image (the name must contain \"bmp\" or \"tga\"); the game draws nothing for it\n"},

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

    // A missing file is one problem, and what refers to it is not blamed.
    {"missing file", "Sensors.ivd", "", nullptr,
     "Data/Sensors.ivd:0: the file is missing (or cannot be opened); the game reads nothing from "
     "it\n"},
};

class DataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.File("Data"));
    for (const CleanFile& f : kCleanFiles) Write("Data/" + std::string(f.name), f.text);
    std::filesystem::create_directories(folder.File("img/folder.bmp"));
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/a.bmp"), testfiles::SolidBmp(2, 2, {1, 2, 3})));
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/a.tga"),
                                     testfiles::MakeTga(1, 1, 24, {1, 2, 3})));
    // Run-length TGA and a BMP whose info header size no reader knows.
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/bad.tga"),
                                     {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 0, 1, 2, 3}));
    testfiles::BmpLayout odd;
    odd.headerSize = 20;
    odd.rows = {testfiles::Row24({{1, 2, 3}})};
    ASSERT_TRUE(testfiles::WriteFile(folder.File("img/bad.bmp"), testfiles::MakeBmp(odd)));
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder.File(name), std::ios::binary) << text;
  }

  std::string Check(int* status) {
    std::ostringstream out;
    *status = RunDataCheck(folder.path(), out);
    return out.str();
  }

  TempDir folder;
};

TEST_F(DataCheck, CleanFolderPasses) {
  int status = -1;
  EXPECT_EQ(Check(&status), "no problems in 8 files\n");
  EXPECT_EQ(status, 0);
}

TEST_F(DataCheck, ReportsEachBrokenFileExactly) {
  for (const BrokenCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string name = "Data/" + std::string(c.file);
    std::string text;
    for (const CleanFile& f : kCleanFiles)
      if (c.file == std::string(f.name)) text = f.text;
    if (c.replace == nullptr) {
      std::filesystem::remove(folder.File(name));
    } else if (*c.find == '\0') {
      Write(name, c.replace);
    } else {
      const size_t at = text.find(c.find);
      ASSERT_NE(at, std::string::npos) << c.find;
      text.replace(at, std::string(c.find).size(), c.replace);
      Write(name, text);
    }
    int status = -1;
    const std::string report = Check(&status);
    // Every case breaks exactly one file.
    const std::string expected = c.expected;
    const auto problems = std::count(expected.begin(), expected.end(), '\n');
    const std::string summary = std::to_string(problems) +
                                (problems == 1 ? " problem in 1 file\n" : " problems in 1 file\n");
    EXPECT_EQ(report, expected + summary);
    EXPECT_EQ(status, 1);
  }
}

TEST_F(DataCheck, ProblemsInSeveralFilesComeInLoadOrder) {
  Write("Data/Player.ivd", "[Player]\nshipDesignIndex 5\nstartX 1\nstartY 2\n");
  Write("Data/Engines.ivd", std::string(kEngines) + "stray\n");
  int status = -1;
  EXPECT_EQ(Check(&status),
            "Data/Engines.ivd:13: stray words \"stray\" outside any field line; the game skips "
            "them\n"
            "Data/Player.ivd:2: \"shipDesignIndex\" 5 names no ship design: Data/Ships.ivd has 1, "
            "numbered 0 to 0; the game gives the player ship design 0 instead\n"
            "2 problems in 2 files\n");
  EXPECT_EQ(status, 1);
}

TEST_F(DataCheck, AFolderInPlaceOfADataFileIsReadAsMissing) {
  std::filesystem::remove(folder.File("Data/Sensors.ivd"));
  std::filesystem::create_directories(folder.File("Data/Sensors.ivd"));
  int status = -1;
  EXPECT_EQ(Check(&status),
            "Data/Sensors.ivd:0: the file is missing (or cannot be opened); the game reads nothing "
            "from it\n"
            "1 problem in 1 file\n");
  EXPECT_EQ(status, 1);
}

TEST(DataCheckShipped, ShippedGameFolderPasses) {
  std::ostringstream out;
  EXPECT_EQ(RunDataCheck(content_test::GameDir(), out), 0) << out.str();
  EXPECT_EQ(out.str(), "no problems in 9 files\n");
}

}  // namespace
