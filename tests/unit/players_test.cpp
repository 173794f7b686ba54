// A game of several players, each stepped from their own input in player
// order: keys and pointers reach only their own player, every view counts for
// the hit test, the mission fails only when every ship is lost, anyone's pause
// holds everyone, a player who leaves hands their ship to a computer pilot,
// and a game of one stepped from a list of one goes exactly as through the
// window's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "app/save/save_file.h"
#include "control/scenario.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/random.h"
#include "platform/messages.h"
#include "sim/players.h"
#include "sim/ship_update.h"
#include "sim/shots.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tests/test_game.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/test_support.h"
#include "tests/unit/world_builders.h"

namespace {

platform::Message Msg(unsigned message, uintptr_t wParam = 0) { return {message, wParam, 0}; }

PlayerInput From(const platform::Message* message) {
  PlayerInput in;
  in.message = message;
  return in;
}

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    scripted::InstallHooks();
    scripted::clock = 0;
    // What the window's hooks would say: never what a player's entry says.
    scripted::pointerWorldX = scripted::pointerWorldY = -777;
  }
  void TearDown() override { ResetGameState(game); }

  // A game as the program starts one, from the game folder, and a second
  // player with a smaller view.
  void StartTwo(bool mission = false) {
    game.settings.scenarioMode = mission;
    {
      ScopedChdir inGame(IV_TEST_BUILD_DIR "/game");
      NewGame(game, 5);
    }
    ASSERT_EQ(AddPlayer(game, 800, 600), 1);
  }

  // One frame from a list of each player's input.
  bool Frame(const std::vector<PlayerInput>& players) {
    FrameInput input;
    input.players = players;
    input.recordedClock = true;
    input.frameFactor = 0.5;
    gameTime += 0.05;
    input.gameTime = gameTime;
    return StepFrame(game, input);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame({{}, {}});
  }

  Ship& ShipOf(int32_t player) {
    return *game.world.ships[static_cast<size_t>(game.players[player].playerShipIndex)];
  }

  double gameTime = 0;
};

TEST_F(PlayersTest, AJoiningPlayerFliesTheHostsDesignBesideTheHostsStart) {
  StartTwo();
  const Player& host = game.players[0];
  const Player& guest = game.players[1];
  ASSERT_TRUE(guest.playerHasShip);
  ASSERT_EQ(game.world.ships.size(), 2u);
  EXPECT_NE(guest.playerShipIndex, host.playerShipIndex);
  const Ship& ship = *game.world.ships[static_cast<size_t>(guest.playerShipIndex)];
  EXPECT_EQ(ship.designIndex, game.world.ships[0]->designIndex);
  EXPECT_EQ(ship.team, 0);
  EXPECT_EQ(ship.x, host.startX + kJoinSpacing);
  EXPECT_EQ(ship.y, host.startY);
  EXPECT_EQ(guest.cameraX, ship.x);
  EXPECT_EQ(guest.cameraY, ship.y);
  EXPECT_EQ(guest.viewWidth, 800);
  EXPECT_EQ(guest.viewHeight, 600);
  // The host's view is the settings'.
  EXPECT_EQ(host.viewWidth, game.settings.screenWidth);
  EXPECT_EQ(host.viewHeight, game.settings.screenHeight);
}

TEST_F(PlayersTest, EachPlayersKeysFlyOnlyTheirOwnShip) {
  StartTwo();
  const float hostX = ShipOf(0).x, hostY = ShipOf(0).y, hostHeading = ShipOf(0).heading;
  const float guestX = ShipOf(1).x, guestY = ShipOf(1).y, guestHeading = ShipOf(1).heading;
  const platform::Message forward = Msg(platform::MsgKeyDown, 'W');
  const platform::Message left = Msg(platform::MsgKeyDown, 'A');
  Frame({{}, From(&forward)});
  Frame({{}, From(&left)});
  Frames(10);

  EXPECT_EQ(game.players[1].keys['W'], 1);
  EXPECT_EQ(game.players[1].keys['A'], 1);
  EXPECT_EQ(game.players[0].keys['W'], 0);
  EXPECT_EQ(game.players[0].keys['A'], 0);
  const Ship& guest = ShipOf(1);
  EXPECT_GT(Distance2D(guest.x, guest.y, guestX, guestY), 1.0f);
  EXPECT_NE(guest.heading, guestHeading);
  const Ship& host = ShipOf(0);
  EXPECT_EQ(host.x, hostX);
  EXPECT_EQ(host.y, hostY);
  EXPECT_EQ(host.heading, hostHeading);
}

TEST_F(PlayersTest, EachPointerComesFromItsEntryAndSpawnsWhereItPoints) {
  StartTwo();
  game.players[1].spawnTeam = 1;
  const size_t before = game.world.ships.size();
  const platform::Message right = Msg(platform::MsgRButtonDown);
  PlayerInput host;
  host.pointer = {.x = 10, .y = 20, .worldX = 11, .worldY = 12};
  PlayerInput guest = From(&right);
  guest.pointer = {.x = 400, .y = 150, .clientWidth = 400, .clientHeight = 300,
                   .worldX = 2500, .worldY = -1200};
  Frame({host, guest});

  ASSERT_EQ(game.world.ships.size(), before + 1);
  const Ship& spawned = *game.world.ships.back();
  EXPECT_EQ(spawned.x, 2500.0f);
  EXPECT_EQ(spawned.y, -1200.0f);
  EXPECT_EQ(spawned.team, 1);  // the guest's own choice
  // A window of half the view's size: scaled onto the 800 x 600 view.
  EXPECT_EQ(game.players[1].cursorX, 800);
  EXPECT_EQ(game.players[1].cursorY, 300);
  EXPECT_EQ(game.players[0].mouseWorldX, 11);
  EXPECT_EQ(game.players[0].mouseWorldY, 12);
  EXPECT_EQ(game.players[0].cursorX, 10);
}

// A shot is tested only where some player sees it, and hits only a ship some
// player sees: the host's 1024 x 768 view around (0, 0), the guest's 400 x 300
// around their camera.
struct ViewCase {
  const char* name;
  float guestCameraX;
  float shotX, shipX;
  bool guestGone;
  bool hit;
};

class PlayersViewTest : public PlayersTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PlayersViewTest, ShotsHitOnlyWhatSomePlayerSees) {
  const ViewCase& c = GetParam();
  AddShipDesign({.mass = 10, .hull = 100});
  AddWeaponDesign({.damage = 10, .range = 500});
  game.clock.frameFactor = 1.0;
  Player guest;
  guest.viewWidth = 400;
  guest.viewHeight = 300;
  guest.cameraX = c.guestCameraX;
  guest.gone = c.guestGone;
  game.players.push_back(guest);
  AddShip({.x = -400, .y = -300, .hull = 100});  // the shooter
  Ship* target = AddShip({.team = 1, .x = c.shipX, .hull = 100});
  CreateBlast(game, c.shotX, 0, 0, 0, 0);
  UpdateBlasts(game);
  EXPECT_FLOAT_EQ(target->hull, c.hit ? 90 : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersViewTest,
    ::testing::Values(ViewCase{"HostSees", 5000, 0, 5, false, true},
                      ViewCase{"OnlyTheGuestSees", 5000, 5000, 5005, false, true},
                      ViewCase{"NobodySees", 5000, 3000, 3005, false, false},
                      // 210 from the guest's camera: inside a 1024 view, not a 400 one.
                      ViewCase{"TheGuestsViewIsItsOwnSize", 5000, 5210, 5215, false, false},
                      // The shot in the host's view only, the ship in the guest's only.
                      ViewCase{"ShotAndShipEachSeenBySomeone", 712, 510, 520, false, true},
                      ViewCase{"AGoneGuestSeesNothing", 5000, 5000, 5005, true, false}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(PlayersTest, TheMissionFailsOnlyWhenEveryShipIsLost) {
  struct Case {
    bool hostHas, guestHas, guestGone;
    bool failure, success;
  } cases[] = {
      {true, true, false, false, true},   {false, true, false, false, true},
      {true, false, false, false, true},  {false, false, false, true, false},
      {false, false, true, true, false},  {true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    game.settings.scenarioMode = true;
    game.missionState.missionWon = true;
    game.players.resize(2);
    game.players[0].playerHasShip = c.hostHas;
    game.players[1].playerHasShip = c.guestHas;
    game.players[1].gone = c.guestGone;
    SCOPED_TRACE(testing::Message() << c.hostHas << c.guestHas << c.guestGone);
    EXPECT_EQ(FailureShown(game), c.failure);
    EXPECT_EQ(SuccessShown(game), c.success);
  }
}

TEST_F(PlayersTest, APauseByAnyPlayerHoldsEveryoneAndSaysWho) {
  StartTwo();
  Frames(2);
  const platform::Message pause = Msg(platform::MsgKeyDown, platform::VkPause);
  const platform::Message release = Msg(platform::MsgKeyUp, platform::VkPause);
  const platform::Message forward = Msg(platform::MsgKeyDown, 'W');
  Frame({{}, From(&pause)});
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(game.clock.pausedBy, 1);

  // Held by the guest, the host's thrust moves nothing and time stands still.
  const float hostX = ShipOf(0).x, hostY = ShipOf(0).y;
  const double time = game.clock.gameTime;
  Frame({From(&forward), {}});
  Frames(3);
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(ShipOf(0).x, hostX);
  EXPECT_EQ(ShipOf(0).y, hostY);
  EXPECT_EQ(game.clock.gameTime, time);

  // The host's press resumes; the host's own press then pauses as the host's.
  Frame({From(&pause), From(&release)});
  EXPECT_FALSE(game.clock.clockPaused);
  Frame({From(&release), {}});
  Frame({From(&pause), {}});
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(game.clock.pausedBy, 0);

  // Both pressing in one frame toggle once, the first in player order.
  Frame({From(&release), {}});
  Frame({From(&pause), From(&pause)});
  EXPECT_FALSE(game.clock.clockPaused);
  Frame({From(&release), From(&release)});
  Frame({From(&pause), From(&pause)});
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(game.clock.pausedBy, 0);
}

TEST_F(PlayersTest, OnlyTheHostsQuitEndsTheGame) {
  struct Case {
    int32_t player;
    unsigned message;
    bool quit, leaving;
  } cases[] = {
      {0, platform::MsgQuit, true, false},
      {1, platform::MsgQuit, false, true},
      {1, platform::MsgClose, false, true},
      {1, platform::MsgKeyDown, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    StartTwo();
    const platform::Message m = Msg(c.message);
    std::vector<PlayerInput> inputs(2);
    inputs[static_cast<size_t>(c.player)].message = &m;
    SCOPED_TRACE(testing::Message() << c.player << " " << c.message);
    EXPECT_EQ(Frame(inputs), c.quit);
    EXPECT_EQ(game.players[1].leaving, c.leaving);
    EXPECT_FALSE(game.players[0].leaving);
  }
}

TEST_F(PlayersTest, APlayerWhoLeavesHandsTheirShipToAnEscortOfTheHost) {
  StartTwo();
  const int32_t hostShip = game.players[0].playerShipIndex;
  const int32_t guestShip = game.players[1].playerShipIndex;
  // Far enough from the host's ship for a pilot to escort it.
  game.world.ships[static_cast<size_t>(guestShip)]->x += 2000;
  Frames(3);
  // Flown by the player, the ship had no pilot.
  EXPECT_EQ(game.world.ships[static_cast<size_t>(guestShip)]->aiMode, 0);

  RemovePlayer(game, 1);
  const Player& left = game.players[1];
  EXPECT_TRUE(left.gone);
  EXPECT_FALSE(left.playerHasShip);
  ASSERT_EQ(game.players.size(), 2u);  // the seat stays
  const Ship& ship = *game.world.ships[static_cast<size_t>(guestShip)];
  const float apart = Distance2D(ship.x, ship.y, ShipOf(0).x, ShipOf(0).y);
  const platform::Message forward = Msg(platform::MsgKeyDown, 'W');
  Frame({{}, From(&forward)});
  EXPECT_EQ(ship.aiMode, Escorting);
  EXPECT_EQ(ship.targetIndex, hostShip);
  EXPECT_EQ(game.players[1].keys['W'], 0);  // a gone seat takes no input
  Frames(30);
  EXPECT_LT(Distance2D(ship.x, ship.y, ShipOf(0).x, ShipOf(0).y), apart);

  // The host cannot leave: their quit ends the game instead.
  RemovePlayer(game, 0);
  EXPECT_FALSE(game.players[0].gone);
}

TEST_F(PlayersTest, EachCameraShakesByItsOwnDistanceFromABlast) {
  AddShipDesign({.mass = 10, .hull = 100});
  game.clock.frameFactor = 1.0;
  game.players.resize(2);
  game.players[0].cameraX = 1000;  // 1000 away: no shake
  game.players[1].cameraX = 100;   // 100 away
  AddShip({.team = 1, .hull = 0});
  UpdateShip(game, 0);
  ApplyFrameEvents(game);
  EXPECT_FLOAT_EQ(game.players[0].cameraShake, 375 - 1000);
  EXPECT_FLOAT_EQ(game.players[1].cameraShake, 375 - 100);
}

TEST_F(PlayersTest, TheStateHashCoversEveryPlayer) {
  StartTwo();
  Frames(2);
  const auto before = StatePartHashes(game);
  struct Case {
    const char* name;
    void (*change)(Player&);
    StatePart part;
  } cases[] = {
      {"camera", [](Player& p) { p.cameraX += 1; }, ViewPart},
      {"view", [](Player& p) { p.viewWidth += 2; }, ViewPart},
      {"pointer", [](Player& p) { p.mouseWorldX += 1; }, InputPart},
      {"ship", [](Player& p) { p.playerShipIndex += 1; }, PlayerPart},
      {"seat", [](Player& p) { p.gone = true; }, PlayerPart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player kept = game.players[1];
    c.change(game.players[1]);
    const auto after = StatePartHashes(game);
    EXPECT_NE(after[c.part], before[c.part]);
    game.players[1] = kept;
  }
}

TEST_F(PlayersTest, ARestartKeepsTheSeats) {
  StartTwo();
  AddPlayer(game, 640, 480);
  RemovePlayer(game, 2);
  {
    ScopedChdir inGame(IV_TEST_BUILD_DIR "/game");
    RestartGame(game, 9);
  }
  ASSERT_EQ(game.players.size(), 3u);
  EXPECT_TRUE(game.players[1].playerHasShip);
  EXPECT_EQ(game.players[1].viewWidth, 800);
  EXPECT_EQ(ShipOf(1).x, game.players[0].startX + kJoinSpacing);
  EXPECT_TRUE(game.players[2].gone);
  EXPECT_EQ(game.world.ships.size(), 2u);
}

TEST_F(PlayersTest, ASaveKeepsEverySeat) {
  StartTwo();
  AddPlayer(game, 640, 480);
  RemovePlayer(game, 2);
  const platform::Message pause = Msg(platform::MsgKeyDown, platform::VkPause);
  Frame({{}, From(&pause), {}});
  ASSERT_EQ(game.clock.pausedBy, 1);
  game.players[1].leaving = true;

  const std::vector<uint8_t> bytes = EncodeSave(game, {});
  auto saved = std::make_unique<SavedGame>();
  std::string problem;
  ASSERT_EQ(ParseSave(bytes.data(), bytes.size(), saved.get(), &problem), SaveError::None)
      << problem;
  EXPECT_EQ(saved->version, kSaveVersion);
  const Game& g = saved->game;
  ASSERT_EQ(g.players.size(), 3u);
  EXPECT_EQ(g.clock.pausedBy, 1);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Player& a = game.players[i];
    const Player& b = g.players[i];
    EXPECT_EQ(b.viewWidth, a.viewWidth);
    EXPECT_EQ(b.viewHeight, a.viewHeight);
    EXPECT_EQ(b.startX, a.startX);
    EXPECT_EQ(b.startY, a.startY);
    EXPECT_EQ(b.pauseLatch, a.pauseLatch);
    EXPECT_EQ(b.leaving, a.leaving);
    EXPECT_EQ(b.gone, a.gone);
  }
  EXPECT_TRUE(g.players[1].pauseLatch);
  EXPECT_TRUE(g.players[2].gone);
  EXPECT_EQ(StateHash(g), StateHash(game));
}

TEST_F(PlayersTest, ASaveOfTheFirstVersionStillLoads) {
  // Written by the game before saves kept the players' views.
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadWholeFile(IV_SOURCE_DIR "/tests/unit/saves/free-play-v1.ivs", &bytes),
            FileRead::Ok);
  auto saved = std::make_unique<SavedGame>();
  std::string problem;
  ASSERT_EQ(ParseSave(bytes.data(), bytes.size(), saved.get(), &problem), SaveError::None)
      << problem;
  EXPECT_EQ(saved->version, 1u);
  const Game& g = saved->game;
  ASSERT_EQ(g.players.size(), 1u);
  EXPECT_EQ(g.players[0].viewWidth, g.settings.screenWidth);
  EXPECT_EQ(g.players[0].viewHeight, g.settings.screenHeight);
  EXPECT_EQ(g.players[0].startX, g.players[0].playerX);
  // Read exactly: written back in its own layout it is the same file.
  EXPECT_EQ(EncodeSave(g, saved->dataFiles, 1), bytes);
  // A version it does not know is still refused.
  std::vector<uint8_t> later = bytes;
  later[8] = static_cast<uint8_t>(kSaveVersion + 1);
  EXPECT_EQ(ParseSave(later.data(), later.size(), saved.get(), &problem),
            SaveError::OtherVersion);
}

// The same one-player mission, its hands scripted frame by frame: once through
// the window's path (the message alone, the pointer through the hooks), once
// as a list of one entry. Every frame's hash must match.
namespace hands {
int pointerX = 0, pointerY = 0;
void Reader(int* x, int* y, int* w, int* h) {
  *x = pointerX;
  *y = pointerY;
  *w = 1280;
  *h = 960;
}
}  // namespace hands

platform::Message ScriptedMessage(int n, bool* any) {
  *any = true;
  if (n % 50 == 5) return Msg(platform::MsgKeyDown, 'W');
  if (n % 50 == 35) return Msg(platform::MsgKeyUp, 'W');
  if (n % 90 == 1) return Msg(platform::MsgKeyDown, 'A');
  if (n % 90 == 11) return Msg(platform::MsgKeyUp, 'A');
  if (n % 7 == 2) return Msg(platform::MsgKeyDown, platform::VkSpace);
  if (n % 7 == 4) return Msg(platform::MsgKeyUp, platform::VkSpace);
  if (n % 40 == 3) return Msg(platform::MsgLButtonDown);
  if (n % 40 == 18) return Msg(platform::MsgLButtonUp);
  if (n == 60 || n == 400) return Msg(platform::MsgKeyDown, 'Q');
  if (n == 61 || n == 401) return Msg(platform::MsgKeyUp, 'Q');
  if (n == 100) return Msg(platform::MsgMouseWheel, platform::PackWheelParam(120, 0));
  *any = false;
  return {};
}

std::vector<uint64_t> ScriptedMission(bool asList, size_t* mostBlasts) {
  ResetGameState(game);
  scripted::InstallHooks();
  SetPointerReader(hands::Reader);
  scripted::clock = 0;
  game.settings.scenarioMode = true;
  {
    ScopedChdir inGame(IV_TEST_BUILD_DIR "/game");
    NewGame(game, 31);
  }
  std::vector<uint64_t> hashes;
  double time = 0;
  int briefingFrames = 0;
  *mostBlasts = 0;
  for (int n = 0; n < 700; ++n) {
    hands::pointerX = 640 + static_cast<int>(300 * std::cos(n * 0.05));
    hands::pointerY = 480 + static_cast<int>(300 * std::sin(n * 0.05));
    scripted::pointerWorldX = game.players[0].playerX + 250 * std::cos(n * 0.07);
    scripted::pointerWorldY = game.players[0].playerY + 250 * std::sin(n * 0.07);
    bool any = false;
    const platform::Message m = ScriptedMessage(n, &any);
    FrameInput input;
    input.recordedClock = true;
    static const double kFactors[] = {0.4, 0.6, 0.5, 0.7, 0.3, 1.8};
    input.frameFactor = kFactors[n % 6] * 2;
    time += input.frameFactor / 10;
    input.gameTime = time;
    if (asList) {
      PlayerInput entry = From(any ? &m : nullptr);
      entry.pointer = {.x = hands::pointerX, .y = hands::pointerY, .clientWidth = 1280,
                       .clientHeight = 960, .worldX = scripted::pointerWorldX,
                       .worldY = scripted::pointerWorldY};
      input.players.push_back(entry);
    } else {
      input.message = any ? &m : nullptr;
    }
    StepFrame(game, input);
    if (game.missionState.briefingShown && ++briefingFrames > 20)
      game.missionState.briefingShown = false;
    hashes.push_back(StateHash(game));
    *mostBlasts = std::max(*mostBlasts, game.world.blasts.size());
  }
  return hashes;
}

TEST_F(PlayersTest, AListOfOneStepsAsTheWindowsPathDoes) {
  size_t blastsThroughHooks = 0, blastsAsList = 0;
  const std::vector<uint64_t> throughHooks = ScriptedMission(false, &blastsThroughHooks);
  const std::vector<uint64_t> asList = ScriptedMission(true, &blastsAsList);
  ASSERT_EQ(asList.size(), throughHooks.size());
  for (size_t n = 0; n < asList.size(); ++n)
    ASSERT_EQ(asList[n], throughHooks[n]) << "the two paths part at frame " << n;
  // A run where nothing happens shows nothing.
  EXPECT_GT(blastsThroughHooks, 0u);
  EXPECT_NE(throughHooks.front(), throughHooks.back());
}

}  // namespace
