// The readers fed from memory (as the fuzzers feed them) read exactly what
// they read from the files: the shipped data served by a data-file source
// gives the same catalogue and the same battle, frame for frame; a file the
// source does not have is missing; the settings read from a stream match
// the settings read from the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/newgame.h"
#include "app/reset.h"
#include "sim/state_hash.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "data/layout.h"
#include "data/reader.h"
#include "platform/sound.h"
#include "sim/step.h"
#include "sim/world.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/test_game.h"

namespace {

std::map<std::string, std::string> served;

bool Serve(const char* path, std::string* text) {
  const auto found = served.find(path);
  if (found == served.end()) return false;
  *text = found->second;
  return true;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Catalogue {
  size_t engines, weapons, turrets, sensors, reactors, hyperDrives, ships;
  bool operator==(const Catalogue&) const = default;
};

Catalogue Counts() {
  const DesignCatalogue& c = game.catalogue;
  return {c.engineDesigns.size(), c.weaponDesigns.size(),  c.turretDesigns.size(),
          c.sensorDesigns.size(), c.reactorDesigns.size(), c.hyperDriveDesigns.size(),
          c.shipDesigns.size()};
}

// A new game, one ship of every design against the player, and 120 frames
// of fighting, with the data from `source` (null: the files); the hashes of
// every frame.
std::vector<uint64_t> Battle(DataFileSource source) {
  ResetGameState(game);
  SetDataFileSource(source);
  scripted::InstallHooks();
  scripted::clock = 0;
  NewGame(game, 4242);
  for (size_t d = 0; d < game.catalogue.shipDesigns.size(); ++d)
    CreateShip(game, static_cast<int32_t>(d), 1, game.players[0].playerX + 150 + 60.0 * d,
               game.players[0].playerY - 100);
  std::vector<uint64_t> hashes;
  for (int n = 0; n < 120; ++n) {
    scripted::clock += 0.05;
    TickFrameClock(game.clock);
    StepSimulation(game);
    hashes.push_back(StateHash(game));
  }
  return hashes;
}

class DataSource : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(here_, sizeof here_), nullptr);
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
    platform::SetSoundOutput(false);  // the game folder's sounds stay unplayed
  }
  void TearDown() override {
    platform::SetSoundOutput(true);
    SetDataFileSource(nullptr);
    served.clear();
    ResetGameState(game);
    ASSERT_EQ(chdir(here_), 0);
  }
  char here_[4096];
};

// Every file the game reads under Data/, from the layout tables.
std::vector<std::string> DataFiles() {
  std::vector<std::string> paths;
  for (const FileLayout& file : DesignFileLayouts()) paths.push_back(file.path);
  paths.push_back(ProfileFileLayout().path);
  return paths;
}

TEST_F(DataSource, ShippedDataFromMemoryPlaysAsFromTheFiles) {
  const std::vector<uint64_t> fromFiles = Battle(nullptr);
  const Catalogue filesCatalogue = Counts();
  const int32_t filesPlayerDesign = game.players[0].shipDesignIndex;
  ASSERT_GT(filesCatalogue.ships, 1u);

  for (const std::string& path : DataFiles()) served[path] = FileText(path);
  // Served from memory in a folder without the files: only the source can
  // give them.
  char scratch[] = "/tmp/ironveil-source-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  ASSERT_EQ(chdir(scratch), 0);
  const std::vector<uint64_t> fromMemory = Battle(Serve);
  EXPECT_EQ(Counts(), filesCatalogue);
  EXPECT_EQ(game.players[0].shipDesignIndex, filesPlayerDesign);
  EXPECT_EQ(fromMemory, fromFiles);
  rmdir(scratch);
}

TEST_F(DataSource, AFileTheSourceLacksIsMissing) {
  for (const std::string& path : DataFiles()) served[path] = FileText(path);
  served.erase("Data/Ships.ivd");
  scripted::InstallHooks();  // no GL here for the design images
  SetDataFileSource(Serve);
  LoadDesigns(game.catalogue);
  EXPECT_TRUE(game.catalogue.shipDesigns.empty());
  EXPECT_FALSE(game.catalogue.engineDesigns.empty());
  // The disk (where Ships.ivd is) is read again once the source is unset.
  SetDataFileSource(nullptr);
  ClearDesigns(game.catalogue);
  LoadDesigns(game.catalogue);
  EXPECT_FALSE(game.catalogue.shipDesigns.empty());
}

TEST_F(DataSource, SettingsFromAStreamMatchTheFile) {
  const std::string text =
      "Fullscreen 0\nScreenwidth 800\n// a comment Screenheight 1\nScreenheight 600\n"
      "Debug 1\nScenario 1\nSounds 0\nMaxFps 45\nKeyFire Enter\nScreenwidth x\n";
  char path[] = "/tmp/ironveil-settings-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  // What the test compares of the settings read.
  const auto seen = [](const Settings& s) {
    return std::vector<int64_t>{s.fullscreen,   s.screenWidth,   s.screenHeight,
                                s.debugOverlay, s.scenarioMode,  s.soundsEnabled,
                                s.maxFps,       KeyFor(s.keyBindings, Action::Fire)};
  };
  Settings fileSettings;  // the defaults
  ReadSettingsFrom(fileSettings, path);
  const auto fromFile = seen(fileSettings);
  unlink(path);
  Settings streamSettings;
  std::istringstream in(text);
  ReadSettingsFrom(streamSettings, in);
  const auto fromStream = seen(streamSettings);
  EXPECT_EQ(fromStream, fromFile);
  EXPECT_EQ(fromStream, (std::vector<int64_t>{0, 800, 600, 1, 1, 0, 45,
                                              KeyFor(streamSettings.keyBindings, Action::Fire)}));
  EXPECT_NE(KeyFor(streamSettings.keyBindings, Action::Fire),
            DefaultKeyBindings()[static_cast<int>(Action::Fire)]);
}

}  // namespace
