// Broken Data folders must never crash the start of a game: the catalogue,
// the profile and the first ships are built from whatever could be read.
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "app/newgame.h"
#include "core/player.h"
#include "data/designs.h"
#include "data_test_folder.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

// The eight data files a case can write. Everywhere uses this list to put one text in all of them.
const char* const kDataFiles[] = {"Engines.ivd", "Weapons.ivd",     "Turrets.ivd", "Sensors.ivd",
                                  "Reactors.ivd", "HyperDrives.ivd", "Ships.ivd",   "Player.ivd"};

using Folder = std::map<std::string, std::string>;

// Gives every data file the same text, so one kind of damage reaches each reader, including
// Player.ivd, at once.
Folder Everywhere(const std::string& text) {
  Folder folder;
  for (const char* name : kDataFiles) folder[name] = text;
  return folder;
}

// Holds every byte value from 0 to 255 in order, three times over: 768 bytes including NUL, CR, LF
// and bytes above 127.
std::string AllBytes() {
  std::string text;
  for (int round = 0; round < 3; ++round)
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

// A complete ship with fifteen labelled values. Cases add broken entries after it, or cut it
// short, so that at least one design can still load.
const std::string kGoodShip =
    "[Ship]\nf1 0\nhw 10\nhh 10\nt1 a\nt2 b\nmass 5\nhull 100\nf8 0\nstages 2\nf10 0\nhit 1\n"
    "wreck 2\ndebris d\ntex h\nbump 0\n";

// Holds one broken folder: a file name mapped to that file's whole text. When removeDataFolder is
// set, the Data folder is not recreated, so the game starts with no folder at all.
struct BrokenCase {
  const char* name;
  Folder files;
  bool removeDataFolder = false;
};

std::vector<BrokenCase> Cases() {
  std::vector<BrokenCase> cases;
  cases.push_back({"no Data folder", {}, true});
  cases.push_back({"every file empty", Everywhere("")});
  cases.push_back({"binary noise", Everywhere(AllBytes())});
  cases.push_back({"headers only",
                   {{"Engines.ivd", "[Engine]\n[Engine]\n"},
                    {"Turrets.ivd", "[Turret]\n[Weapon]\n[Turret]"},
                    {"Ships.ivd", "[Ship]\n[Ship]\n[Weapon]\n[Turret]\n[EC]\n[Ship]"},
                    {"Player.ivd", "[Player]\n[Player]"}}});
  // Only weapon design 0 and turret designs 0 and 1 exist. The ship asks for weapons 99 and -1,
  // turrets -1 to 2, engine 5 (with no Engines.ivd), sensor 3 and reactor 77, and the player asks
  // for ship 99. The barrel groups and turn speeds sit at the edges of int and float.
  cases.push_back(
      {"indexes outside their lists",
       {{"Weapons.ivd", "[Weapon]\nf1 1\n"},
        {"Turrets.ivd",
         "[Turret]\nf1 0\nweapon 42\nauto 1\nturn 1e30\nhw 5\nhh 5\ntex t\n"
         "[Weapon]\ngroup 2147483647\na 0\nd 0\n[Weapon]\ngroup -5\na 0\nd 0\n"
         "[Turret]\nf1 0\nweapon -1\nauto 0\nturn -3e38\nhw 5\nhh 5\ntex t\n"},
        {"Ships.ivd", kGoodShip +
                          "[Weapon]\ni 99\ng 0\na 0\nd 0\nf 0\n[Weapon]\ni -1\ng 7\na 0\nd 0\nf 0\n"
                          "[Turret]\ni -1\na 0\nd 0\nf 0\nw 0\n[Turret]\ni 0\na 0\nd 0\nf 0\nw 0\n"
                          "[Turret]\ni 1\na 0\nd 0\nf 0\nw 0\n[Turret]\ni 2\na 0\nd 0\nf 0\nw 0\n"
                          "[Engine]\ni 5\na 0\nd 0\n[Sensor]\ni 3\na 0\nd 0\n"
                          "[Reactor]\ni 77\na 0\nd 0\n[HyperDrive]\ni -9\na 0\nd 0\n[EC]\na 0\nd 0\n"},
        {"Player.ivd", "[Player]\nship 99\nx 1e38\ny -1e38\n"}}});
  // These entries come before any turret or ship that could own them;
  // EntriesBelongToTheDesignReadLast shows they are dropped.
  cases.push_back({"entries before their owners",
                   {{"Turrets.ivd", "[Weapon]\ng 1\na 2\nd 3\n"},
                    {"Ships.ivd", "[Engine]\ni 0\na 0\nd 0\n[EC]\na 1\nd 1\n" + kGoodShip}}});
  // Each file stops in a different place: inside a number, after a label, at a header with a glued
  // word, after CR LF and a lone minus sign, and 40 characters into a second ship.
  cases.push_back({"every file cut mid-section",
                   {{"Engines.ivd", "[Engine]\nf1 1\nthrust 2."},
                    {"Weapons.ivd", "[Weapon]\nf1"},
                    {"Turrets.ivd", "[Turret]\nf1 0\nweapon 0\nauto"},
                    {"Sensors.ivd", "[Sensor]\n"},
                    {"Reactors.ivd", "[Reactor] x"},
                    {"HyperDrives.ivd", "[HyperDrive]\r\nf1 -"},
                    {"Ships.ivd", kGoodShip + kGoodShip.substr(0, 40)},
                    {"Player.ivd", "[Player]\nship"}}});
  // Gives words of 100,000 and 200,000 characters, then a 5,000-digit number after a header.
  cases.push_back({"huge words and lines",
                   Everywhere(std::string(100000, 'x') + " [Ship] " + std::string(200000, '/') +
                              "\n[Ship]\n" + std::string(5000, '7') + "\n")});
  // The explicit lengths keep the NUL bytes in the text; without them the string would stop at the
  // first NUL.
  cases.push_back({"NUL bytes and bare CR line ends",
                   Everywhere(std::string("[Ship]\rf1 1\r\0hw 2\r", 19) + kGoodShip +
                              std::string("\0[Player]\0ship 0", 16))});
  // Puts the extremes of int32 and float, a denormal float and a negative ship index through every
  // field type of a ship, a weapon slot, a weapon design and the player.
  cases.push_back({"numbers at their limits",
                   {{"Ships.ivd",
                     "[Ship]\nf1 2147483647\nhw 3.4e38\nhh -3.4e38\nt1 a\nt2 b\nmass 0\n"
                     "hull -2147483648\nf8 1e-45\nstages -2\nf10 0\nhit -1\nwreck 2147483647\n"
                     "debris d\ntex h\nbump 0\n[Weapon]\ni 0\ng 2147483647\na 1e38\nd -1e38\nf 0\n"},
                    {"Weapons.ivd", "[Weapon]\n" + std::string("v -2147483648\n") +
                                        std::string("v 2147483647\n") + "v 0\nv 0\n"},
                    {"Player.ivd", "[Player]\nship -2147483648\nx 0\ny 0\n"}}});
  return cases;
}

// Checks that the ship's design and every slot name an entry that exists in game.catalogue.
// Sensors are checked directly against the size of sensorDesigns.
bool SlotsNameExistingDesigns(const Ship& ship) {
  if (!FindShipDesign(game.catalogue, ship.designIndex)) return false;
  for (const WeaponSlot& w : ship.weapons)
    if (!FindWeaponDesign(game.catalogue, w.designIndex)) return false;
  for (const TurretSlot& t : ship.turrets)
    if (!FindTurretDesign(game.catalogue, t.designIndex)) return false;
  for (const EngineSlot& e : ship.engines)
    if (!FindEngineDesign(game.catalogue, e.designIndex)) return false;
  for (const SensorSlot& s : ship.sensors)
    if (s.designIndex < 0 ||
        static_cast<size_t>(s.designIndex) >= game.catalogue.sensorDesigns.size())
      return false;
  return true;
}

class BrokenDataCorpus : public datatest::DataFolderTest {};

TEST_F(BrokenDataCorpus, EveryFolderStartsAGameWithoutACrash) {
  for (const BrokenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    // Set after the reset, so that any texture the catalogue asks for in this case goes to the
    // recording loader.
    SetDesignImageLoader(datatest::RecordingLoader, nullptr);
    // Removing and recreating the folder stops files from the previous case reaching this one.
    std::filesystem::remove_all("Data");
    if (!c.removeDataFolder) std::filesystem::create_directory("Data");
    for (const auto& [name, text] : c.files) Write(name, text);

    NewGame(game);

    // Either the player's ship is the only ship, or no ship design was read and the world is
    // empty.
    if (game.players[0].playerHasShip) {
      ASSERT_TRUE(ValidShipIndex(game.world.ships, game.players[0].playerShipIndex));
      EXPECT_EQ(game.world.ships.size(), 1u);
    } else {
      EXPECT_TRUE(game.catalogue.shipDesigns.empty());
      EXPECT_TRUE(game.world.ships.empty());
    }
    // What the mission and the spawn command would create next.
    for (int32_t design = 0; design < 4; ++design) CreateShip(game, design, 1, 0, 0);
    // Designs 0 to 3 are spawned whether or not they exist. Every ship that results, including the
    // player's, must name only designs the catalogue holds.
    for (const Ship* ship : game.world.ships) EXPECT_TRUE(SlotsNameExistingDesigns(*ship));
    while (!game.world.ships.empty())
      RemoveShip(game, static_cast<int32_t>(game.world.ships.size()) - 1);
  }
}

// Writes only the one named case into the fixture's folder and starts a game from it.
TEST_F(BrokenDataCorpus, IndexesOutsideTheirListsAreNeverMounted) {
  for (const BrokenCase& c : Cases()) {
    if (std::string(c.name) != "indexes outside their lists") continue;
    for (const auto& [name, text] : c.files) Write(name, text);
  }
  NewGame(game);
  ASSERT_EQ(game.catalogue.shipDesigns.size(), 1u);
  ASSERT_EQ(game.world.ships.size(), 1u);
  EXPECT_EQ(game.world.ships[0]->designIndex, 0);  // design 99 does not exist
  // Of two weapons, four turrets, one engine and one sensor only turrets 0
  // and 1 name designs that exist.
  EXPECT_TRUE(game.world.ships[0]->weapons.empty());
  // Of the four turret slots, only i 0 and i 1 name existing designs.
  ASSERT_EQ(game.world.ships[0]->turrets.size(), 2u);
  EXPECT_EQ(game.world.ships[0]->turrets[0].designIndex, 0);
  EXPECT_EQ(game.world.ships[0]->turrets[1].designIndex, 1);
  // Turret design 0 is followed by two barrels in Turrets.ivd, with groups 2147483647 and -5.
  EXPECT_EQ(game.world.ships[0]->turrets[0].barrelGroupCount, 2);
  EXPECT_TRUE(game.world.ships[0]->engines.empty());
  EXPECT_TRUE(game.world.ships[0]->sensors.empty());
  // The weapon group count is expected to be 1 even though no weapon was mounted.
  EXPECT_EQ(game.world.ships[0]->weaponGroupCount, 1);
}

}  // namespace
