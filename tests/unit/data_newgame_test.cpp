/*
 * Tests NewGame and LoadPlayerProfile against Ships.ivd and Player.ivd written through the
 * DataFolderTest fixture's Write. Each profile case resets the game, rewrites the ship file,
 * optionally writes a profile, plants stale player fields, runs NewGame, and checks where the
 * single player ship, the camera and the cursor end up. The designs differ only by hull, so the
 * hull of the created ship shows which design was chosen.
 */
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "app/newgame.h"
#include "data/profile.h"
#include "core/player.h"
#include "core/random.h"
#include "data/designs.h"
#include "data_test_folder.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

// Three ship designs told apart by their hull.
std::string ThreeShips() {
  std::string text;
  // Design d gets hull 100 * (d + 1), which is what the hull check in the profile test relies on.
  for (int hull : {100, 200, 300}) {
    text += "[Ship]\nf1 0\nhw 10\nhh 10\nt1 a\nt2 b\nmass 5\nhull " + std::to_string(hull) +
            "\nf8 0\nstages 2\nf10 0\nhit 1\nwreck 2\ndebris d\ntex h\nbump 0\n";
  }
  return text;
}

// One profile scenario: the Player.ivd text to write, or none, and the design and position NewGame
// should produce.
struct ProfileCase {
  const char* name;
  std::optional<std::string> profile;  // no value: no Data/Player.ivd
  int32_t design;                       // design of the player's ship
  float x, y;
};

class NewGameSetUp : public datatest::DataFolderTest {};

TEST_F(NewGameSetUp, PlayerStartsWhereTheProfileSays) {
  // Values read before a failure stay: in "malformed value keeps the earlier ones", ship 2 and x
  // 10 are stored and y keeps 0. Ship 3 with only designs 0 to 2 falls back to design 0 but keeps
  // the position.
  const ProfileCase cases[] = {
      {"design 1 at (500, -250)", "[Player]\nship 1\nx 500\ny -250\n", 1, 500, -250},
      {"missing profile", std::nullopt, 0, 0, 0},
      {"no section", "ship 2\nx 5\ny 5\n", 0, 0, 0},
      {"two sections: the last counts",
       "[Player]\nship 1\nx 1\ny 2\n// again\n[Player] second\nship 2\nx 30.5\ny 40\n", 2, 30.5f, 40},
      {"malformed value keeps the earlier ones", "[Player]\nship 2\nx 10\ny north\n", 2, 10, 0},
      {"malformed in a later section keeps the values before",
       "[Player]\nship 1\nx 5\ny 6\n[Player]\nship 2\nx oops\ny 9\n", 2, 5, 6},
      {"design out of range falls back to design 0", "[Player]\nship 3\nx 7\ny 8\n", 0, 7, 8},
      {"negative design falls back to design 0", "[Player]\nship -1\nx 7\ny 8\n", 0, 7, 8},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    SetDesignImageLoader(datatest::RecordingLoader, nullptr);
    // Without this removal, the previous case's profile would still be on disk for the "missing
    // profile" case.
    std::filesystem::remove("Data/Player.ivd");
    Write("Ships.ivd", ThreeShips());
    if (c.profile) Write("Player.ivd", *c.profile);
    // These stale values must all be overwritten by NewGame. The 4 also shows whether a "[Player]"
    // section set the ship index.
    game.players[0].playerShipIndex = 4;
    game.players[0].turretMode = true;
    game.players[0].playerHasShip = false;
    game.players[0].cursorRingAngleA = 33;
    game.players[0].cursorRingAngleB = -33;

    NewGame(game);

    ASSERT_EQ(game.catalogue.shipDesigns.size(), 3u);
    ASSERT_EQ(game.world.ships.size(), 1u);
    EXPECT_EQ(game.world.ships[0]->designIndex, c.design);
    // The hull identifies the design. For example, design 2 gives 100 * 3 = 300.
    EXPECT_EQ(game.world.ships[0]->hull, 100.0f * static_cast<float>(c.design + 1));
    EXPECT_EQ(game.world.ships[0]->team, 0);
    EXPECT_EQ(game.world.ships[0]->x, c.x);
    EXPECT_EQ(game.world.ships[0]->y, c.y);
    EXPECT_EQ(game.players[0].playerX, c.x);
    EXPECT_EQ(game.players[0].playerY, c.y);
    EXPECT_EQ(game.players[0].cameraX, c.x);
    EXPECT_EQ(game.players[0].cameraY, c.y);
    // The cursor position is double, so the expected float is widened before comparing.
    EXPECT_EQ(game.players[0].mouseWorldX, static_cast<double>(c.x));
    EXPECT_EQ(game.players[0].mouseWorldY, static_cast<double>(c.y));
    EXPECT_TRUE(game.players[0].playerHasShip);
    EXPECT_FALSE(game.players[0].turretMode);
    EXPECT_EQ(game.players[0].cursorRingAngleA, 0.0f);
    EXPECT_EQ(game.players[0].cursorRingAngleB, 0.0f);
    // Only a "[Player]" section puts the player on ship 0.
    EXPECT_EQ(game.players[0].playerShipIndex,
              c.profile && c.profile->find("[Player]") != std::string::npos ? 0 : 4);
  }
}

TEST_F(NewGameSetUp, WithoutShipDesignsThereIsNoPlayerShip) {
  // "[Ship]x" is not an exact header word, so the file yields no designs. The camera still follows
  // the profile.
  Write("Ships.ivd", "// nothing here\n[Ship]x\n");
  Write("Player.ivd", "[Player]\nship 0\nx 12\ny -3\n");
  NewGame(game);
  EXPECT_TRUE(game.catalogue.shipDesigns.empty());
  EXPECT_TRUE(game.world.ships.empty());
  EXPECT_FALSE(game.players[0].playerHasShip);
  EXPECT_EQ(game.players[0].cameraX, 12.0f);
  EXPECT_EQ(game.players[0].cameraY, -3.0f);
  EXPECT_EQ(game.players[0].mouseWorldX, 12.0);
}

TEST_F(NewGameSetUp, SeedsTheGeneratorFromTheClock) {
  Write("Ships.ivd", ThreeShips());
  // Seeding with 1 first means a state between the two clock reads can only come from NewGame.
  SeedRandom(game.random, 1);
  std::time_t before = std::time(nullptr);
  NewGame(game);
  std::time_t after = std::time(nullptr);
  // Nothing in the set-up draws, so the state is still the seed.
  EXPECT_GE(game.random.randomState, static_cast<uint32_t>(before));
  EXPECT_LE(game.random.randomState, static_cast<uint32_t>(after));
}

// The profile alone sets the design index, the position and ship index 0, without touching the
// world.
TEST_F(NewGameSetUp, LoadPlayerProfileFillsThePlayersProfile) {
  Write("Player.ivd", "[Player]\nship 2\nx 1\ny 2\n");
  LoadPlayerProfile(game.players[0]);
  EXPECT_EQ(game.players[0].shipDesignIndex, 2);
  EXPECT_EQ(game.players[0].playerX, 1.0f);
  EXPECT_EQ(game.players[0].playerY, 2.0f);
  EXPECT_EQ(game.players[0].playerShipIndex, 0);
  EXPECT_TRUE(game.world.ships.empty());  // the profile alone creates no ship
}

}  // namespace
