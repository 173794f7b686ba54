/*
 * Tests LoadDesigns, which reads the Data folder's .ivd files into a DesignCatalogue. Each test
 * writes files with the fixture's Write, loads, then checks fields, component slots, turret
 * barrels and texture ids. The tests pin down these reader rules: values are read in order and the
 * label words are never checked; a value that cannot be read ends that file but keeps the design
 * it was filling; a `[Weapon]` header means something different in each file; texture names go
 * through a cache that loads each name once. Tests that loop over cases clear the shared catalogue
 * and texture cache themselves between cases.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/designs.h"
#include "data/reader.h"
#include "data_test_folder.h"
#include "tests/test_game.h"

namespace {

using datatest::CachedTextureNames;
using datatest::DataFolderTest;
using datatest::RequestedTextures;
using datatest::TextureIds;

// A section: its header line, then one "fieldN value" line per value.
std::string Section(const std::string& header, const std::vector<std::string>& values) {
  // The labels are "field1", "field2" and so on, though any word would do, because only the values
  // are checked. For example, Section("[Reactor]", {"1","2","3"}) gives "[Reactor]\nfield1
  // 1\nfield2 2\nfield3 3\n".
  std::string text = header + "\n";
  for (size_t i = 0; i < values.size(); ++i)
    text += "field" + std::to_string(i + 1) + " " + values[i] + "\n";
  return text;
}

// Gives fifteen [Ship] values in file order. The 13th and 14th are the debris and hull texture
// names, and the 15th is the bump word. The parameter lets BumpTextureRule change only the bump
// word.
std::vector<std::string> ShipValues(const std::string& bump = "0") {
  return {"1", "40.5", "30.25", "Falcon", "Light", "12", "300", "8.5",
          "3", "10", "4", "6", "img/debris.bmp", "img/hull.bmp", bump};
}

using Sensor4 = std::array<int32_t, 4>;

// Copies the four integers of each loaded sensor, in catalogue order. A whole load can then be
// checked with one vector comparison.
std::vector<Sensor4> SensorRecords() {
  std::vector<Sensor4> out;
  for (const SensorDesign* d : game.catalogue.sensorDesigns)
    out.push_back({d->field1, d->field2, d->field3, d->field4});
  return out;
}

// How many designs of each kind a catalogue holds.
std::array<size_t, 7> Sizes(const DesignCatalogue& c) {
  return {c.engineDesigns.size(),  c.weaponDesigns.size(),     c.turretDesigns.size(),
          c.sensorDesigns.size(),  c.reactorDesigns.size(), c.hyperDriveDesigns.size(),
          c.shipDesigns.size()};
}

// Holds one Sensors.ivd text and the sensor records the catalogue should hold after loading it. An
// empty records list means no sensor is read.
struct FailureCase {
  const char* name;
  std::string text;
  std::vector<Sensor4> records;
};

class DataCatalogue : public DataFolderTest {};

// The reader's failure rules, seen through the four integers of a sensor.
TEST_F(DataCatalogue, FailureRulesOfTheReader) {
  // s1 and s2 follow a broken section. They show whether reading went on after it, and their
  // distinct values show which section each record came from.
  const std::string s1 = Section("[Sensor]", {"1", "2", "3", "4"});
  const std::string s2 = Section("[Sensor]", {"5", "6", "7", "8"});
  // A value that does not parse, such as "range" or the word "field1" where a number belongs,
  // stops the file: the current sensor keeps what it read with the rest at 0, and later sections
  // are dropped. After a value, the rest of its line is skipped, so "12.5" gives 12, "-3e2" gives
  // -3, and "b 2 3 4" gives 2. A label with no value on its line takes the next word. Only an
  // exact, case-matching "[Sensor]" followed by a space or line end starts a section. "//" inside
  // a section is read as a label, which fails.
  const FailureCase cases[] = {
      {"malformed value in the third of five sections",
       s1 + s2 + Section("[Sensor]", {"9", "10", "range", "12"}) + s1 + s2,
       {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 0, 0}}},
      {"missing field line shifts the values",
       "[Sensor]\na 1\nc 3\nd 4\n" + s2,  // the last field meets "[Sensor]" "a"
       {{1, 3, 4, 0}}},
      {"label without a value", "[Sensor]\na 1\nb\nc 3\nd 4\n" + s2, {{1, 0, 0, 0}}},
      {"value on the line after its label", "[Sensor]\na 1\nb\n  2 rest of line\nc 3\nd 4\n" + s2,
       {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {"12.5 read as an integer", "[Sensor]\na 12.5\nb 2 3 4\nc -3e2\nd 4\n", {{12, 2, -3, 4}}},
      {"no final line end", "[Sensor]\na 1\nb 2\nc 3\nd 4", {{1, 2, 3, 4}}},
      {"cut short by the end of the file", "[Sensor]\na 1\nb 2", {{1, 2, 0, 0}}},
      {"two sections in a row", s1 + s2, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {"stray words between sections", "some notes\n" + s1 + "more 5 [sensor]\n" + s2 + "tail",
       {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {"header with a comment after it", "[Sensor] // long range\na 1\nb 2\nc 3\nd 4\n",
       {{1, 2, 3, 4}}},
      {"comment between sections", s1 + "// next one\n" + s2, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {"comment inside a section", "[Sensor]\n// note\na 1\nb 2\nc 3\nd 4\n" + s2, {{0, 0, 0, 0}}},
      {"CR LF line ends", "[Sensor]\r\na 1\r\nb 2\r\nc 3\r\nd 4\r\n" + s2, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {"header glued or in other case", "[sensor]\na 1\n[Sensor]x\na 1\n" + s2, {{5, 6, 7, 8}}},
      {"empty file", "", {}},
      {"no header at all", "a 1\nb 2\n", {}},
  };
  // The catalogue is cleared before each case, so the records come from this case's text alone.
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDesigns(game.catalogue);
    Write("Sensors.ivd", c.text);
    LoadDesigns(game.catalogue);
    EXPECT_EQ(SensorRecords(), c.records);
  }
}

// Every value is distinct, and values like 2.5 go into the float fields. A value read into the
// wrong field, or read as the wrong type, therefore shows up as a mismatch.
TEST_F(DataCatalogue, EveryFieldLandsInItsPlace) {
  Write("Engines.ivd", Section("[Engine]", {"1", "2.5", "3", "4.5", "5", "6", "7.5", "8.5", "9.5",
                                            "10.5", "img/exhaust.tga"}));
  Write("Weapons.ivd", Section("[Weapon]", {"1", "2", "3", "4", "5", "6", "7", "8.5", "9.5", "10.5",
                                            "11", "12", "13", "14", "15", "16", "17.5", "18.5",
                                            "img/shot.bmp"}));
  // The `[Weapon]` after a `[Turret]` in Turrets.ivd is one of that turret's barrels: a group, a
  // mount angle and a mount distance.
  Write("Turrets.ivd", Section("[Turret]", {"1", "2", "1", "4.5", "5.5", "6.5", "img/turret.bmp"}) +
                           Section("[Weapon]", {"3", "-20.5", "7.25"}));
  Write("Sensors.ivd", Section("[Sensor]", {"1", "2", "3", "4"}));
  Write("Reactors.ivd", Section("[Reactor]", {"1", "2", "3"}));
  Write("HyperDrives.ivd", Section("[HyperDrive]", {"1", "2", "3", "4", "5", "6"}));
  // Each component kind appears once after the ship. Sensor, Engine, Reactor and HyperDrive take
  // an index, angle and distance. Weapon adds a group and a facing. Turret takes an index, angle,
  // distance, facing and arc width. EC takes only an angle and a distance.
  Write("Ships.ivd", Section("[Ship]", ShipValues()) +
                         Section("[Sensor]", {"0", "1.5", "2.5"}) +
                         Section("[Weapon]", {"0", "2", "3.5", "4.5", "5.5"}) +
                         Section("[Turret]", {"0", "6.5", "7.5", "8.5", "9.5"}) +
                         Section("[Engine]", {"0", "10.5", "11.5"}) +
                         Section("[Reactor]", {"0", "12.5", "13.5"}) +
                         Section("[HyperDrive]", {"0", "14.5", "15.5"}) +
                         Section("[EC]", {"16.5", "17.5"}));
  LoadDesigns(game.catalogue);

  ASSERT_EQ(game.catalogue.engineDesigns.size(), 1u);
  const EngineDesign& e = *game.catalogue.engineDesigns[0];
  EXPECT_EQ(e.field1, 1);
  EXPECT_EQ(e.thrust, 2.5f);
  EXPECT_EQ(e.drag, 3);
  EXPECT_EQ(e.turnThrust, 4.5f);
  EXPECT_EQ(e.turnDrag, 5);
  EXPECT_EQ(e.field6, 6);
  EXPECT_EQ(e.exhaustLifetime, 7.5f);
  EXPECT_EQ(e.exhaustInterval, 8.5f);
  EXPECT_EQ(e.exhaustWidth, 9.5f);
  EXPECT_EQ(e.exhaustHeight, 10.5f);

  ASSERT_EQ(game.catalogue.weaponDesigns.size(), 1u);
  const WeaponDesign& w = *game.catalogue.weaponDesigns[0];
  EXPECT_EQ(w.field1, 1);
  EXPECT_EQ(w.field2, 2);
  EXPECT_EQ(w.damage, 3);
  EXPECT_EQ(w.maxCharge, 4);
  EXPECT_EQ(w.impactForce, 5);
  EXPECT_EQ(w.shotCost, 6);
  EXPECT_EQ(w.rechargeAmount, 7);
  EXPECT_EQ(w.refireDelay, 8.5f);
  EXPECT_EQ(w.rechargeDelay, 9.5f);
  EXPECT_EQ(w.rechargeInterval, 10.5f);
  EXPECT_EQ(w.range, 11);
  EXPECT_EQ(w.blastSpeed, 12);
  EXPECT_EQ(w.burstSize, 13);
  EXPECT_EQ(w.blastKind, 14);
  EXPECT_EQ(w.blastSpin, 15);
  EXPECT_EQ(w.spriteLayers, 16);
  EXPECT_EQ(w.halfWidth, 17.5f);
  EXPECT_EQ(w.halfHeight, 18.5f);

  ASSERT_EQ(game.catalogue.turretDesigns.size(), 1u);
  const TurretDesign& t = *game.catalogue.turretDesigns[0];
  EXPECT_EQ(t.field1, 1);
  EXPECT_EQ(t.weaponDesignIndex, 2);
  EXPECT_EQ(t.autoTarget, 1);
  EXPECT_EQ(t.turnSpeed, 4.5f);
  EXPECT_EQ(t.halfWidth, 5.5f);
  EXPECT_EQ(t.halfHeight, 6.5f);
  ASSERT_EQ(t.barrels.size(), 1u);
  EXPECT_EQ(t.barrels[0]->group, 3);
  EXPECT_EQ(t.barrels[0]->mountAngle, -20.5f);
  EXPECT_EQ(t.barrels[0]->mountDistance, 7.25f);
  // The barrel's designIndex stays 0; it does not take the turret's weaponDesignIndex of 2.
  EXPECT_EQ(t.barrels[0]->designIndex, 0);

  ASSERT_EQ(game.catalogue.sensorDesigns.size(), 1u);
  EXPECT_EQ(SensorRecords()[0], (Sensor4{1, 2, 3, 4}));
  ASSERT_EQ(game.catalogue.reactorDesigns.size(), 1u);
  EXPECT_EQ(game.catalogue.reactorDesigns[0]->field1, 1);
  EXPECT_EQ(game.catalogue.reactorDesigns[0]->field2, 2);
  EXPECT_EQ(game.catalogue.reactorDesigns[0]->field3, 3);
  ASSERT_EQ(game.catalogue.hyperDriveDesigns.size(), 1u);
  const HyperDriveDesign& h = *game.catalogue.hyperDriveDesigns[0];
  EXPECT_EQ(h.field1, 1);
  EXPECT_EQ(h.field2, 2);
  EXPECT_EQ(h.field3, 3);
  EXPECT_EQ(h.field4, 4);
  EXPECT_EQ(h.field5, 5);
  EXPECT_EQ(h.field6, 6);

  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  const ShipDesign& s = *game.catalogue.shipDesigns[0];
  EXPECT_EQ(s.field1, 1);
  EXPECT_EQ(s.halfWidth, 40.5f);
  EXPECT_EQ(s.halfHeight, 30.25f);
  EXPECT_STREQ(s.text1, "Falcon");
  EXPECT_STREQ(s.text2, "Light");
  EXPECT_EQ(s.mass, 12);
  EXPECT_EQ(s.hull, 300);
  EXPECT_EQ(s.field8, 8.5f);
  EXPECT_EQ(s.damageStages, 3);
  EXPECT_EQ(s.field10, 10);
  EXPECT_EQ(s.hitDebrisSize, 4);
  EXPECT_EQ(s.wreckDebrisSize, 6);
  // The bump word is "0", so no bump texture is loaded.
  EXPECT_EQ(s.hasBumpTexture, 0);

  struct Expected {
    int32_t kind, designIndex, group;
    float mountAngle, mountDistance, facing, arcWidth;
  };
  // The rows follow the order of the sections in Ships.ivd. A 0 stands for a field that kind of
  // section does not have, such as EC's design index.
  const Expected components[] = {
      {Sensor, 0, 0, 1.5f, 2.5f, 0, 0},       {Weapon, 0, 2, 3.5f, 4.5f, 5.5f, 0},
      {Turret, 0, 0, 6.5f, 7.5f, 8.5f, 9.5f}, {Engine, 0, 0, 10.5f, 11.5f, 0, 0},
      {Reactor, 0, 0, 12.5f, 13.5f, 0, 0},    {HyperDrive, 0, 0, 14.5f, 15.5f, 0, 0},
      {EC, 0, 0, 16.5f, 17.5f, 0, 0},
  };
  ASSERT_EQ(s.components.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const ComponentSlot& c = *s.components[i];
    EXPECT_EQ(c.kind, components[i].kind);
    EXPECT_EQ(c.designIndex, components[i].designIndex);
    EXPECT_EQ(c.group, components[i].group);
    EXPECT_EQ(c.mountAngle, components[i].mountAngle);
    EXPECT_EQ(c.mountDistance, components[i].mountDistance);
    EXPECT_EQ(c.facing, components[i].facing);
    EXPECT_EQ(c.arcWidth, components[i].arcWidth);
  }
}

// Ships.ivd names engine 4 and turret 7. The reader keeps these indexes as written; they are
// checked against the design lists only when ships are built, as the broken-corpus test shows.
TEST_F(DataCatalogue, ComponentIndexesNameTheirDesignsAsWritten) {
  Write("Ships.ivd", Section("[Ship]", ShipValues()) + Section("[Engine]", {"4", "0", "0"}) +
                         Section("[Turret]", {"7", "0", "0", "0", "0"}));
  LoadDesigns(game.catalogue);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  ASSERT_EQ(game.catalogue.shipDesigns[0]->components.size(), 2u);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[0]->designIndex, 4);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[1]->designIndex, 7);
}

// `[Weapon]` is a weapon design in Weapons.ivd, a barrel of the turret above it in Turrets.ivd,
// and a weapon slot of the ship above it in Ships.ivd.
TEST_F(DataCatalogue, OneHeaderMeansThreeThingsInThreeFiles) {
  // The "t" line is the 19th value, after the eighteen numbers: the weapon's texture name.
  Write("Weapons.ivd", Section("[Weapon]", std::vector<std::string>(18, "1")) + "t img/w.bmp\n");
  Write("Turrets.ivd", Section("[Turret]", {"0", "0", "0", "5", "8", "8", "img/t.bmp"}) +
                           Section("[Weapon]", {"1", "90", "4"}) + Section("[Weapon]", {"0", "-90", "4"}));
  Write("Ships.ivd", Section("[Ship]", ShipValues()) + Section("[Weapon]", {"0", "1", "0", "10", "0"}));
  LoadDesigns(game.catalogue);
  EXPECT_EQ(game.catalogue.weaponDesigns.size(), 1u);
  ASSERT_EQ(game.catalogue.turretDesigns.size(), 1u);
  ASSERT_EQ(game.catalogue.turretDesigns[0]->barrels.size(), 2u);
  EXPECT_EQ(game.catalogue.turretDesigns[0]->barrels[0]->mountAngle, 90.0f);
  EXPECT_EQ(game.catalogue.turretDesigns[0]->barrels[1]->mountAngle, -90.0f);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  ASSERT_EQ(game.catalogue.shipDesigns[0]->components.size(), 1u);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[0]->kind, Weapon);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[0]->group, 1);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[0]->mountDistance, 10.0f);
}

TEST_F(DataCatalogue, EntriesBelongToTheDesignReadLast) {
  // The weapon section's fourth value (1) and the engine's third value (2) are mount distances.
  // They only tell entries apart; the checks below look at kinds and counts.
  const std::string weapon = Section("[Weapon]", {"0", "0", "0", "1", "0"});
  const std::string engine = Section("[Engine]", {"0", "0", "2"});
  // Entries before the first owner have no owner and are dropped.
  Write("Ships.ivd", engine + Section("[Ship]", ShipValues()) + weapon + weapon +
                         Section("[Ship]", ShipValues()) + Section("[Ship]", ShipValues()) +
                         engine + weapon);
  // The first `[Weapon]` comes before any turret and is dropped. Turret 0 gets no barrels, and
  // turret 1 gets both of the last two, the second in group 1.
  Write("Turrets.ivd", Section("[Weapon]", {"9", "0", "0"}) +
                           Section("[Turret]", {"0", "0", "0", "5", "8", "8", "a"}) +
                           Section("[Turret]", {"0", "0", "0", "5", "8", "8", "b"}) +
                           Section("[Weapon]", {"0", "0", "0"}) + Section("[Weapon]", {"1", "0", "0"}));
  LoadDesigns(game.catalogue);
  // Ship 0 takes both weapons, ship 1 is followed straight by ship 2 and gets nothing, and ship 2
  // takes the engine (mount distance 2) and then a weapon.
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 3u);
  ASSERT_EQ(game.catalogue.shipDesigns[0]->components.size(), 2u);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[0]->kind, Weapon);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->components[1]->kind, Weapon);
  EXPECT_TRUE(game.catalogue.shipDesigns[1]->components.empty());
  ASSERT_EQ(game.catalogue.shipDesigns[2]->components.size(), 2u);
  EXPECT_EQ(game.catalogue.shipDesigns[2]->components[0]->kind, Engine);
  EXPECT_EQ(game.catalogue.shipDesigns[2]->components[0]->mountDistance, 2.0f);
  EXPECT_EQ(game.catalogue.shipDesigns[2]->components[1]->kind, Weapon);
  ASSERT_EQ(game.catalogue.turretDesigns.size(), 2u);
  EXPECT_TRUE(game.catalogue.turretDesigns[0]->barrels.empty());
  ASSERT_EQ(game.catalogue.turretDesigns[1]->barrels.size(), 2u);
  EXPECT_EQ(game.catalogue.turretDesigns[1]->barrels[1]->group, 1);
}

TEST_F(DataCatalogue, EachFileIsReadOnItsOwn) {
  // Engines.ivd fails part-way, Weapons.ivd is missing, Turrets.ivd ends
  // inside a section: each following file still reads in full.
  Write("Engines.ivd", Section("[Engine]", {"1", "oops"}) + Section("[Engine]", {"2"}));
  Write("Turrets.ivd", Section("[Turret]", {"0", "0", "1", "5", "8", "8", "a"}) +
                           Section("[Turret]", {"0", "1", "0", "5", "8", "8", "b"}) + "[Turret]\nf1 3");
  Write("Sensors.ivd", Section("[Sensor]", {"1", "2", "3", "4"}) + Section("[Sensor]", {"5", "6", "7", "8"}));
  Write("Reactors.ivd", Section("[Reactor]", {"1", "2", "3"}));
  Write("Ships.ivd", Section("[Ship]", ShipValues()));
  LoadDesigns(game.catalogue);
  // "oops" stops Engines.ivd at thrust. The first engine keeps field1 1 with thrust 0, and the
  // second engine is never read.
  ASSERT_EQ(game.catalogue.engineDesigns.size(), 1u);
  EXPECT_EQ(game.catalogue.engineDesigns[0]->field1, 1);
  EXPECT_EQ(game.catalogue.engineDesigns[0]->thrust, 0.0f);
  EXPECT_TRUE(game.catalogue.weaponDesigns.empty());
  // The third turret was cut after "f1 3". It is kept with field1 3, and its unread weapon index
  // stays 0.
  ASSERT_EQ(game.catalogue.turretDesigns.size(), 3u);
  EXPECT_EQ(game.catalogue.turretDesigns[1]->weaponDesignIndex, 1);
  EXPECT_EQ(game.catalogue.turretDesigns[2]->field1, 3);
  EXPECT_EQ(game.catalogue.turretDesigns[2]->weaponDesignIndex, 0);
  EXPECT_EQ(game.catalogue.sensorDesigns.size(), 2u);
  EXPECT_EQ(game.catalogue.reactorDesigns.size(), 1u);
  // No HyperDrives.ivd is written, so none are loaded.
  EXPECT_TRUE(game.catalogue.hyperDriveDesigns.empty());
  EXPECT_EQ(game.catalogue.shipDesigns.size(), 1u);
  // Each file is closed again with nothing left failed: a second load reads
  // the same catalogue.
  DesignCatalogue again;
  LoadDesigns(again);
  EXPECT_EQ(Sizes(again), Sizes(game.catalogue));
  ASSERT_EQ(again.turretDesigns.size(), 3u);
  EXPECT_EQ(again.engineDesigns[0]->field1, 1);
  EXPECT_EQ(again.turretDesigns[1]->weaponDesignIndex, 1);
  EXPECT_EQ(again.turretDesigns[2]->field1, 3);
  // The same of the stream a file is read through.
  std::ifstream file;
  int ships = 0;
  // The handler table maps a header to a callback, which runs once each time that header is met in
  // the file.
  ScanDataFileAt("Data/Ships.ivd", file, {{"[Ship]", [&ships](std::istream&) { ++ships; }}});
  EXPECT_EQ(ships, 1);
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(file.good());
}

TEST_F(DataCatalogue, NoDataFolderGivesAnEmptyCatalogue) {
  std::filesystem::remove_all("Data");
  LoadDesigns(game.catalogue);
  EXPECT_TRUE(game.catalogue.engineDesigns.empty());
  EXPECT_TRUE(game.catalogue.shipDesigns.empty());
  // A missing file leaves the stream it was to be read through usable.
  std::ifstream file;
  // With an empty handler table and no file, the scan still leaves the stream closed and in a good
  // state.
  ScanDataFileAt("Data/Ships.ivd", file, {});
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(file.good());
  // And the files, once there, are read.
  std::filesystem::create_directory("Data");
  Write("Ships.ivd", Section("[Ship]", ShipValues()));
  DesignCatalogue later;
  LoadDesigns(later);
  EXPECT_EQ(later.shipDesigns.size(), 1u);
}

TEST_F(DataCatalogue, CutShortShipKeepsEmptyOwnedTexts) {
  // The file ends after the third ship value, so both names and every later field are never read.
  Write("Ships.ivd", "[Ship]\nf1 4\nhw 10\nhh 11\n");
  LoadDesigns(game.catalogue);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  const ShipDesign& s = *game.catalogue.shipDesigns[0];
  EXPECT_EQ(s.field1, 4);
  EXPECT_EQ(s.halfHeight, 11.0f);
  ASSERT_NE(s.text1, nullptr);
  ASSERT_NE(s.text2, nullptr);
  EXPECT_STREQ(s.text1, "");
  EXPECT_STREQ(s.text2, "");
  EXPECT_EQ(s.mass, 0);
  EXPECT_EQ(s.hull, 0);
  // An empty bump word does not start with "0", so it counts as a texture.
  EXPECT_EQ(s.hasBumpTexture, 1);
}

struct BumpCase {
  const char* word;
  uint8_t hasBump;
};

TEST_F(DataCatalogue, BumpTextureRule) {
  // A bump word that starts with '0' means no bump texture. Any other word, including "o0" with a
  // letter o, is loaded as a texture name.
  const BumpCase cases[] = {
      {"0", 0}, {"0.bmp", 0}, {"0img/n.tga", 0}, {"img/n.tga", 1}, {"o0", 1}, {"1", 1},
  };
  for (const BumpCase& c : cases) {
    SCOPED_TRACE(c.word);
    ClearDesigns(game.catalogue);
    // Clearing the cache and setting the loader again for each case makes CachedTextureNames list
    // only this case's loads.
    ClearDesignTextureCache();
    SetDesignImageLoader(datatest::RecordingLoader, nullptr);
    Write("Ships.ivd", Section("[Ship]", ShipValues(c.word)));
    LoadDesigns(game.catalogue);
    ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
    EXPECT_EQ(game.catalogue.shipDesigns[0]->hasBumpTexture, c.hasBump);
    std::vector<std::string> expected = {"img/debris.bmp", "img/hull.bmp"};
    if (c.hasBump) expected.push_back(c.word);
    EXPECT_EQ(CachedTextureNames(), expected);
    // When a bump texture is loaded, it is the last name cached, so its id is the last cache
    // entry's texture.
    EXPECT_EQ(game.catalogue.shipDesigns[0]->bumpTexture,
              c.hasBump ? DesignTextureCache().back().texture : 0u);
  }
  EXPECT_EQ(game.catalogue.shipDesigns[0]->bumpTexture,
            kNoImageTexture);  // "1" names no image type
}

TEST_F(DataCatalogue, TexturesLoadAsReadInFileOrder) {
  Write("Engines.ivd", Section("[Engine]", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                            "img/exhaust.tga"}));
  Write("Weapons.ivd", Section("[Weapon]", std::vector<std::string>(18, "1")) + "t img/shot.bmp\n");
  Write("Turrets.ivd", Section("[Turret]", {"0", "0", "0", "5", "8", "8", "img/turret.bmp"}));
  // The second ship repeats "img/hull.bmp" and turns off its bump texture. Seven distinct names
  // are therefore asked for, across eight texture fields.
  Write("Ships.ivd", Section("[Ship]", ShipValues("img/normal.bmp")) +
                         Section("[Ship]", {"1", "40", "30", "Other", "Heavy", "12", "300", "8",
                                            "3", "10", "4", "6", "img/debris2.bmp", "img/hull.bmp",
                                            "0"}));
  LoadDesigns(game.catalogue);
  // Each name once: a name asked for again is answered from the cache.
  const std::vector<std::string> expected = {"img/exhaust.tga", "img/shot.bmp",   "img/turret.bmp",
                                             "img/debris.bmp",  "img/hull.bmp",   "img/normal.bmp",
                                             "img/debris2.bmp"};
  EXPECT_EQ(CachedTextureNames(), expected);
  // RequestedTextures matching the cache list shows the loader was called once per name, in the
  // order the files are read: Engines, Weapons, Turrets, then Ships.
  EXPECT_EQ(RequestedTextures(), expected);
  // Looks up the id the recording loader handed out for a name.
  auto id = [](const char* name) { return TextureIds()[name]; };
  EXPECT_EQ(game.catalogue.engineDesigns[0]->exhaustTexture, id("img/exhaust.tga"));
  EXPECT_EQ(game.catalogue.weaponDesigns[0]->texture, id("img/shot.bmp"));
  EXPECT_EQ(game.catalogue.turretDesigns[0]->texture, id("img/turret.bmp"));
  EXPECT_EQ(game.catalogue.shipDesigns[0]->debrisTexture, id("img/debris.bmp"));
  EXPECT_EQ(game.catalogue.shipDesigns[0]->texture, id("img/hull.bmp"));
  EXPECT_EQ(game.catalogue.shipDesigns[0]->bumpTexture, id("img/normal.bmp"));
  EXPECT_EQ(game.catalogue.shipDesigns[1]->debrisTexture, id("img/debris2.bmp"));
  EXPECT_EQ(game.catalogue.shipDesigns[1]->texture,
            game.catalogue.shipDesigns[0]->texture);  // one image, one id
}

TEST_F(DataCatalogue, TexturesAfterAFailureAreLoadedWithAnEmptyName) {
  // Each file fails on its second value ("x" and "half"), before any of its texture words.
  Write("Turrets.ivd", "[Turret]\nf1 1\nweapon x\n");
  Write("Ships.ivd", "[Ship]\nf1 1\nhw half\n");
  LoadDesigns(game.catalogue);
  ASSERT_EQ(game.catalogue.turretDesigns.size(), 1u);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  // The turret texture and the ship's debris, hull and bump textures all load the empty name, and
  // it is cached once.
  EXPECT_EQ(CachedTextureNames(), std::vector<std::string>{""});
  // Unread fields stay 0; these were filled by the load of "".
  EXPECT_EQ(game.catalogue.turretDesigns[0]->texture, kNoImageTexture);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->debrisTexture, kNoImageTexture);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->texture, kNoImageTexture);
  // The empty bump word does not start with '0', so the ship is marked as having a bump texture.
  EXPECT_EQ(game.catalogue.shipDesigns[0]->hasBumpTexture, 1);
  EXPECT_EQ(game.catalogue.shipDesigns[0]->bumpTexture, kNoImageTexture);
}

TEST_F(DataCatalogue, LongWordsAreCut) {
  std::string longName(300, 'n');
  // The fourth value is a 300-character name.
  Write("Ships.ivd", Section("[Ship]", {"1", "40", "30", longName, "b", "12", "300", "8", "3", "10",
                                        "4", "6", "d", "h", "0"}));
  LoadDesigns(game.catalogue);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  // The name is cut to 159 characters, and the rest of the word does not spill into later fields:
  // text2 still reads "b" and hull still reads 300.
  EXPECT_EQ(std::string(game.catalogue.shipDesigns[0]->text1), std::string(159, 'n'));
  EXPECT_STREQ(game.catalogue.shipDesigns[0]->text2, "b");
  EXPECT_EQ(game.catalogue.shipDesigns[0]->hull, 300);
}

}  // namespace
