// Saved games: a game saved at any frame and loaded into a fresh value (or a
// fresh process) goes on exactly as the uninterrupted game; a damaged save
// is refused with the field it got wrong, never played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "app/save/save_file.h"
#include "core/part_file.h"
#include "data/mission_file.h"
#include "platform/messages.h"
#include "sim/game.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/test_support.h"

namespace {

const char* const kGameFolder = IV_TEST_BUILD_DIR "/game";

// How a scripted game is set up and driven: the same hands at the same
// frame whatever came before, and the clock taken from the state, so a
// loaded game is driven exactly as the saved one would have been.
struct Script {
  const char* name;
  const char* mission;  // nullptr: free play with a brawl
  uint32_t seed;
  int saveAt;           // frames before the save
  int pauseFrom = -1;   // P goes down at this frame...
  int pauseUntil = -1;  // ...and again here
  int briefingClosedAt = 1000000;
};

std::unique_ptr<Game> StartScript(const Script& s) {
  auto game = std::make_unique<Game>();
  game->settings.scenarioMode = s.mission != nullptr;
  if (s.mission) game->settings.missionName = s.mission;
  {
    ScopedChdir inGame(kGameFolder);
    NewGame(*game, s.seed);
  }
  if (!s.mission) {
    const int designs = static_cast<int>(game->catalogue.shipDesigns.size());
    for (int i = 0; i < 40; ++i)
      CreateShip(*game, i % designs, 1 + i % 2, (i % 2 ? -150.0f : 150.0f) + 30.0f * (i / 2 % 5),
                 40.0f * (i / 10) - 80);
  }
  return game;
}

void StepScript(Game& game, const Script& s, int n) {
  Player& p = game.players[0];
  std::fill(std::begin(p.keys), std::end(p.keys), 0);
  p.keys['W'] = n % 70 < 45 ? 1 : 0;
  p.keys['D'] = n % 110 < 9 ? 1 : 0;
  p.keys[platform::VkSpace] = n % 6 < 2 ? 1 : 0;
  p.keys[platform::VkLButton] = n % 50 < 12 ? 1 : 0;
  p.keys['P'] = (n == s.pauseFrom || n == s.pauseUntil) ? 1 : 0;
  if (n % 97 == 30) p.wheelDelta = n % 2 ? 120 : -120;
  scripted::pointerWorldX = p.playerX + 220 * std::cos(n * 0.05);
  scripted::pointerWorldY = p.playerY + 220 * std::sin(n * 0.05);
  static const double kFactors[] = {0.5, 0.7, 0.4, 0.9, 0.6, 2.1};
  FrameInput input;
  input.recordedClock = true;
  input.frameFactor = kFactors[n % 6] * (s.mission ? 3 : 1);
  input.gameTime = game.clock.gameTime + input.frameFactor / 10;
  StepFrame(game, input);
  if (n >= s.briefingClosedAt) game.missionState.briefingShown = false;
}

// The state's parts but the frame's sounds, which the next frame starts
// afresh and a save does not keep.
std::vector<uint64_t> LastingParts(const Game& game) {
  std::vector<uint64_t> parts;
  const auto all = StatePartHashes(game);
  for (int32_t p = 0; p < kStatePartCount; ++p)
    if (p != EventsPart) parts.push_back(all[static_cast<size_t>(p)]);
  return parts;
}

std::vector<uint8_t> Save(const Game& game) {
  return EncodeSave(game, HashDataFiles(kGameFolder, game.settings.scenarioMode
                                                         ? MissionChain(kGameFolder,
                                                                        game.settings.missionName)
                                                         : std::vector<std::string>{}));
}

// Parses, checks the data files and restores, as the game does.
SaveError Load(const std::vector<uint8_t>& bytes, Game* game, std::string* problem) {
  auto saved = std::make_unique<SavedGame>();
  ScopedChdir inGame(kGameFolder);
  const SaveError e = ParseSaveHere(bytes, saved.get(), problem);
  if (e != SaveError::None) return e;
  return RestoreSave(std::move(*saved), game, problem);
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(services);
    scripted::InstallHooks();
  }
  void TearDown() override { ResetGameState(services); }
  Game services;  // for the services' reset only
};

const Script kScripts[] = {
    {"Brawl", nullptr, 77, 900},
    {"BrawlPaused", nullptr, 5, 800, 750, 920},
    {"DefenceMidTimeline", "defence", 3, 1500, -1, -1, 40},
    {"DefenceBriefingOpen", "defence", 4, 60, -1, -1, 200},
    {"Holdout", "holdout", 9, 1400, -1, -1, 40},
    {"Breakout", "breakout", 6, 1400, -1, -1, 40},
    {"Siege", "siege", 2, 1400, -1, -1, 40},
    {"SiegePaused", "siege", 2, 1300, 1280, 1360, 40},
};

TEST_F(SaveTest, ALoadedGameGoesOnBitForBit) {
  constexpr int kAfter = 500;
  for (const Script& s : kScripts) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<Game> game = StartScript(s);
    for (int n = 0; n < s.saveAt; ++n) StepScript(*game, s, n);
    if (s.mission) {
      if (s.briefingClosedAt > s.saveAt) {
        EXPECT_TRUE(game->missionState.briefingShown);
      } else {
        EXPECT_GT(game->missionState.scenarioClock, 0.0f);
      }
    }
    if (s.pauseFrom >= 0) EXPECT_TRUE(game->clock.clockPaused);
    const std::vector<uint64_t> atSave = LastingParts(*game);
    const std::vector<uint8_t> bytes = Save(*game);
    if (std::string(s.name) == "Brawl") {
      // Saved mid-fight: every kind of record a save holds is there.
      size_t fires = 0, riding = 0, smoke = 0;
      for (const Ship* ship : game->world.ships) {
        fires += ship->fires.size();
        riding += ship->attachedParticles.size();
        smoke += ship->smokePuffs.size();
      }
      EXPECT_GT(fires, 0u);
      EXPECT_GT(riding, 0u);
      EXPECT_GT(smoke, 0u);
      EXPECT_FALSE(game->world.debris.empty());
      EXPECT_FALSE(game->world.explosions.empty());
    }
    // Saving only reads, and what it wrote is the game as it was.
    EXPECT_EQ(LastingParts(*game), atSave);

    std::vector<uint64_t> expected;
    for (int n = s.saveAt; n < s.saveAt + kAfter; ++n) {
      StepScript(*game, s, n);
      expected.push_back(StateHash(*game));
    }

    auto loaded = std::make_unique<Game>();
    std::string problem;
    ASSERT_EQ(Load(bytes, loaded.get(), &problem), SaveError::None) << problem;
    // Written again straight away, the loaded game is the same file.
    EXPECT_EQ(Save(*loaded), bytes);
    EXPECT_EQ(LastingParts(*loaded), atSave);
    for (int n = s.saveAt; n < s.saveAt + kAfter; ++n) {
      StepScript(*loaded, s, n);
      ASSERT_EQ(StateHash(*loaded), expected[static_cast<size_t>(n - s.saveAt)])
          << "parted " << n - s.saveAt + 1 << " frames after the load";
    }
    // The game really went on: not a still world that any load would match.
    EXPECT_NE(expected.front(), expected.back());
  }
}

// The child half of the fresh-process test: loads the save named by the
// environment, steps it and writes every frame's hash.
TEST_F(SaveTest, ChildProcessGoesOnFromTheSave) {
  const char* path = std::getenv("IV_SAVE_CHILD");
  if (!path) GTEST_SKIP() << "run by FreshProcessGoesOnBitForBit";
  const Script& s = kScripts[std::atoi(std::getenv("IV_SAVE_SCRIPT"))];
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto loaded = std::make_unique<Game>();
  std::string problem;
  ASSERT_EQ(Load(bytes, loaded.get(), &problem), SaveError::None) << problem;
  std::ofstream out(std::string(path) + ".hashes");
  for (int n = s.saveAt; n < s.saveAt + 300; ++n) {
    StepScript(*loaded, s, n);
    out << StateHash(*loaded) << "\n";
  }
}

TEST_F(SaveTest, FreshProcessGoesOnBitForBit) {
  TempDir dir;
  for (int which : {0, 2}) {
    const Script& s = kScripts[which];
    SCOPED_TRACE(s.name);
    std::unique_ptr<Game> game = StartScript(s);
    for (int n = 0; n < s.saveAt; ++n) StepScript(*game, s, n);
    const std::vector<uint8_t> bytes = Save(*game);
    const std::string file = dir.File(std::string(s.name) + ".ivs");
    ASSERT_TRUE(WriteWholeFile(file, bytes.data(), bytes.size()));
    std::vector<uint64_t> expected;
    for (int n = s.saveAt; n < s.saveAt + 300; ++n) {
      StepScript(*game, s, n);
      expected.push_back(StateHash(*game));
    }
    const std::string command = "IV_SAVE_CHILD='" + file + "' IV_SAVE_SCRIPT=" +
                                std::to_string(which) +
                                " '" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=SaveTest.ChildProcessGoesOnFromTheSave"
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream hashes(file + ".hashes");
    std::vector<uint64_t> got;
    for (uint64_t h; hashes >> h;) got.push_back(h);
    EXPECT_EQ(got, expected);
  }
}

// A save whose bytes are damaged after the fact, and saves of games no game
// could reach (checksum right), each refused with what is wrong.
TEST_F(SaveTest, DamagedSavesAreRefusedNamingTheField) {
  std::unique_ptr<Game> game = StartScript(kScripts[0]);
  for (int n = 0; n < 120; ++n) StepScript(*game, kScripts[0], n);
  const std::vector<uint8_t> good = Save(*game);
  ASSERT_GE(game->world.ships.size(), 2u);
  size_t armed = 0;
  while (armed < game->world.ships.size() && game->world.ships[armed]->weapons.empty()) ++armed;
  ASSERT_LT(armed, game->world.ships.size());

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    SaveError error;
    std::string problem;  // the start of the named field; "" when none
  };
  auto bent = [&](auto change) {
    std::unique_ptr<Game> copy = StartScript(kScripts[0]);
    for (int n = 0; n < 120; ++n) StepScript(*copy, kScripts[0], n);
    change(*copy);
    return Save(*copy);
  };
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  std::vector<uint8_t> shortened(good.begin(), good.end() - 20);
  std::vector<uint8_t> notSave = good;
  notSave[0] = 'X';
  std::vector<uint8_t> version = good;
  version[8] = static_cast<uint8_t>(kSaveVersion + 1);
  const Case cases[] = {
      {"Empty", {}, SaveError::NotASave, ""},
      {"OtherMagic", notSave, SaveError::NotASave, ""},
      {"OtherVersion", version, SaveError::OtherVersion, ""},
      {"FlippedByte", flipped, SaveError::Corrupted, ""},
      {"CutShort", shortened, SaveError::Corrupted, ""},
      {"ShipState", bent([](Game& g) { g.world.ships[1]->state = 7; }), SaveError::Corrupted,
       "ship 1: the state is 7"},
      {"ShipTeam", bent([](Game& g) { g.world.ships[0]->team = -3; }), SaveError::Corrupted,
       "ship 0: the team is -3"},
      {"WeaponGroup", bent([](Game& g) { g.world.ships[1]->weaponGroup = 40; }),
       SaveError::Corrupted, "ship 1: the weapon group is 40"},
      {"HeadingOutOfTurn", bent([](Game& g) { g.world.ships[0]->heading = 2e20f; }),
       SaveError::Corrupted, "ship 0: the heading is"},
      {"NotFinitePlace", bent([](Game& g) { g.world.ships[1]->x = INFINITY; }),
       SaveError::Corrupted, "ship 1: a place, speed or hull value is not finite"},
      {"GameTime", bent([](Game& g) { g.clock.gameTime = NAN; }), SaveError::Corrupted,
       "the clock: the game time is"},
      {"ParticleLevel", bent([](Game& g) { g.options.particleLevel = 3; }), SaveError::Corrupted,
       "the options: the particle level is 3"},
      {"KeyTable", bent([](Game& g) { g.players[0].keys[9] = 2; }), SaveError::Corrupted,
       "player 1: a key is 2"},
      {"NoPlayers", bent([](Game& g) { g.players.clear(); }), SaveError::Corrupted,
       "the players: there are none"},
      {"ScreenWidth", bent([](Game& g) { g.settings.screenWidth = 0; }), SaveError::Corrupted,
       "the settings: the screen width is 0"},
      {"NoSuchShipDesign", bent([](Game& g) { g.world.ships[1]->designIndex = 99; }),
       SaveError::Corrupted, "ship 1: no ship design 99"},
      {"NoSuchWeapon",
       bent([armed](Game& g) { g.world.ships[armed]->weapons.back().designIndex = 1000; }),
       SaveError::Corrupted, "ship " + std::to_string(armed) + ": no weapon design 1000"},
      {"WavesOfAnotherMission",
       bent([](Game& g) { g.missionState.waveSent.assign(999, 0); }), SaveError::Corrupted,
       "the mission: 999 wave flags for a timeline of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = std::make_unique<Game>();
    loaded->clock.gameTime = 12.5;  // untouched by a refused load
    std::string problem;
    const SaveError e = Load(c.bytes, loaded.get(), &problem);
    // A shortened file fails its checksum before its shape is read.
    EXPECT_EQ(e, c.error);
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    EXPECT_EQ(loaded->clock.gameTime, 12.5);
    EXPECT_TRUE(loaded->world.ships.empty());
  }
}

TEST_F(SaveTest, ASaveOfOtherDataFilesNamesThem) {
  std::unique_ptr<Game> game = StartScript(kScripts[0]);
  std::vector<ReplayDataFile> files = HashDataFiles(kGameFolder);
  for (ReplayDataFile& f : files)
    if (f.name == "Data/Ships.ivd") f.hash ^= 1;
  const std::vector<uint8_t> bytes = EncodeSave(*game, files);
  TempDir dir;
  ASSERT_TRUE(WriteWholeFile(dir.File("other.ivs"), bytes.data(), bytes.size()));
  auto saved = std::make_unique<SavedGame>();
  std::string problem;
  ScopedChdir inGame(kGameFolder);
  EXPECT_EQ(ReadSaveFile(dir.File("other.ivs"), saved.get(), &problem), SaveError::OtherData);
  EXPECT_EQ(problem, "Data/Ships.ivd");
  const std::string text = SaveErrorText(SaveError::OtherData, "other.ivs", problem);
  EXPECT_NE(text.find("Data/Ships.ivd"), std::string::npos) << text;
  EXPECT_EQ(SaveExitCode(SaveError::OtherData), 4);
  EXPECT_EQ(SaveExitCode(SaveError::Corrupted), 3);
  EXPECT_EQ(ReadSaveFile(dir.File("missing.ivs"), saved.get(), &problem), SaveError::Unreadable);
}

}  // namespace
