/*
 * Checks how the settings reader turns a file of words into game settings. A parameterised table
 * gives whole files and the seven original fields each should produce. Other tests compare files
 * holding the newer words (Vsync, MaxFps, Key..., Mission) against the same files with those words
 * stripped, check which mission names are taken, and show that keys are case-sensitive.
 * ReadSettingsFrom is called either with a file path or with an input stream. ResetGameState
 * restores the shared game's defaults between cases, and one test reads into local Settings values
 * instead.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "app/reset.h"
#include "core/settings.h"
#include "test_support.h"
#include "tests/test_game.h"

namespace {

// The settings the original file words give, as one comparable value.
struct Seen {
  bool fullscreen;
  int32_t width, height;
  bool bump, debug, scenario, sounds;
};

// Copies the seven original fields out of game.settings in Seen's field order, so the tests can
// compare them one by one.
Seen Current() {
  const ::Settings& s = game.settings;
  return {s.fullscreen,   s.screenWidth,  s.screenHeight, s.bumpMaps,
          s.debugOverlay, s.scenarioMode, s.soundsEnabled};
}

// What a reset gives: fullscreen at 1024 x 768 with bump maps on, and debug, scenario and sounds
// off.
const Seen kDefaults{true, 1024, 768, true, false, false, false};

struct SettingsCase {
  const char* name;
  std::string file;
  Seen expected;
};

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {
 protected:
  void SetUp() override { ResetGameState(game); }
};

// Writes the case's text to a temporary file and reads it back through the path overload.
TEST_P(SettingsFile, GivesTheseSettings) {
  TempDir dir;
  dir.Write("IronVeil.ini", GetParam().file);
  ReadSettingsFrom(game.settings, dir.File("IronVeil.ini").c_str());
  Seen got = Current();
  Seen want = GetParam().expected;
  EXPECT_EQ(got.fullscreen, want.fullscreen);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.bump, want.bump);
  EXPECT_EQ(got.debug, want.debug);
  EXPECT_EQ(got.scenario, want.scenario);
  EXPECT_EQ(got.sounds, want.sounds);
}

// Two hundred letters, longer than any key. A word that long must be skipped like any unknown
// word.
const std::string kLongWord(200, 'x');

// The cases show the reader's rules. A bad value for a known key ends reading there, so later keys
// keep their defaults: Sounds 2, a word for a number, and a comment where a value is due all do
// this. Unknown words are skipped one by one, a value may follow on the next line, the last value
// wins and a negative width is taken. The name lambda turns each case's name into the test name's
// suffix, so names must stay unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsFile,
    ::testing::Values(
        SettingsCase{"Empty", "", kDefaults},
        SettingsCase{"OnlyComments", "// nothing here\n//Fullscreen 0\n", kDefaults},
        SettingsCase{"AllSeven",
                     "Fullscreen 0\nScreenwidth 800\nScreenheight 600\nBumpmaps 0\nDebug 1\n"
                     "Scenario 1\nSounds 1\n// end\n",
                     {false, 800, 600, false, true, true, true}},
        SettingsCase{"WindowedOnly", "Fullscreen 0", {false, 1024, 768, true, false, false, false}},
        SettingsCase{"BadFlagStopsReading", "Sounds 2\nDebug 1\n", kDefaults},
        SettingsCase{"LettersForANumberStop", "Screenwidth wide\nFullscreen 0\n", kDefaults},
        SettingsCase{"CommentAfterKeyStops", "Debug // on\nFullscreen 0\n", kDefaults},
        SettingsCase{"LastValueWins", "Screenwidth 800\nScreenheight 500\nScreenwidth 1280\n",
                     {true, 1280, 500, true, false, false, false}},
        SettingsCase{"KeyAtEndWithoutValue", "Debug 1\nFullscreen", {true, 1024, 768, true, true,
                                                                     false, false}},
        SettingsCase{"OtherCaseIsNotAKey", "fullscreen 0\nFULLSCREEN 0\n", kDefaults},
        SettingsCase{"ValueOnNextLineAndSeveralPerLine", "Debug\n1 Screenwidth -5 Sounds 1",
                     {true, -5, 768, true, true, false, true}},
        SettingsCase{"UnknownKeysSkippedWordByWord", "Volume 7 Fullscreen 0 Colour red",
                     {false, 1024, 768, true, false, false, false}},
        SettingsCase{"CommentRunsToLineEnd", "// Fullscreen 0 Debug 1\nDebug 1",
                     {true, 1024, 768, true, true, false, false}},
        SettingsCase{"VeryLongWordIsHarmless", kLongWord + " Debug 1\n",
                     {true, 1024, 768, true, true, false, false}},
        SettingsCase{"LongWordEndingInAKeyIsNotAKey",
                     std::string(159, 'y') + "Fullscreen 0\n", kDefaults}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// The newer words (Vsync, MaxFps, Key...) leave the seven original keys
// exactly as a reader without them reads the file, where each is an unknown
// word skipped on its own. A newer key takes the next word only when it is a
// valid value for it; otherwise that word is read as if the key were not there.
struct NewWordCase {
  const char* name;
  std::string file;
  // The file as the reader without the newer words saw it (they are unknown
  // words there): the seven keys must come out the same.
  std::string withoutNewWords;
  // The expected keys for Forward and Fire after reading the whole file. 'W' and Space are what
  // they keep when no valid key name is given.
  int32_t forwardKey, fireKey;
};

TEST(Settings, NewerWordsLeaveTheOriginalKeysAsTheyWere) {
  // Space is written as its character code; the other expected codes are taken as the table gives
  // them.
  const int32_t W = 'W', Space = 0x20;
  const NewWordCase cases[] = {
      {"bare KeyForward before Debug 1", "KeyForward\nDebug 1\n", "Debug 1\n", W, Space},
      {"Key word before a comment", "KeyFire // Fullscreen 0\nDebug 1\n",
       "// Fullscreen 0\nDebug 1\n", W, Space},
      {"Vsync 2", "Vsync 2\nFullscreen 0\nDebug 1\n", "2\nFullscreen 0\nDebug 1\n", W, Space},
      {"MaxFps -1", "MaxFps -1\nScreenwidth 800\n", "-1\nScreenwidth 800\n", W, Space},
      {"MaxFps too large", "MaxFps 99999999999 Sounds 1", "99999999999 Sounds 1", W, Space},
      {"a key name that is a number", "KeyFire 7 Scenario 1\nKeyForward 12 Debug 1",
       "7 Scenario 1\n12 Debug 1", W, '7'},
      {"a key name that is a key word", "KeyForward Debug 1", "Debug 1", W, Space},
      {"valid values taken", "KeyForward Up Vsync 1 MaxFps 30 Fullscreen 0 KeyFire Enter",
       "Fullscreen 0", 0x26, 0x0D},
      {"the newer words at the end", "Bumpmaps 0\nKeyForward Up\nVsync\nMaxFps",
       "Bumpmaps 0\n", 0x26, Space},
      {"a mission that is not a name", "Mission ../x Scenario 1", "../x Scenario 1", W, Space},
      {"a mission name taken", "Mission holdout Scenario 1", "Scenario 1", W, Space},
      {"a bad original value still stops", "Vsync 1 Debug 2 Fullscreen 0", "Debug 2 Fullscreen 0",
       W, Space},
  };
  // For each case, the stripped file is read first to get the expected seven fields, then the full
  // file is read into a freshly reset state. In "Vsync 2", for instance, 2 is no valid Vsync
  // value, so it stays a word of its own. That matches "2\nFullscreen 0\nDebug 1\n", where 2 is an
  // unknown word skipped before Fullscreen.
  for (const NewWordCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    std::istringstream plain(c.withoutNewWords);
    ReadSettingsFrom(game.settings, plain);
    const Seen expected = Current();

    ResetGameState(game);
    std::istringstream full(c.file);
    ReadSettingsFrom(game.settings, full);
    const Seen got = Current();
    EXPECT_EQ(got.fullscreen, expected.fullscreen);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_EQ(got.bump, expected.bump);
    EXPECT_EQ(got.debug, expected.debug);
    EXPECT_EQ(got.scenario, expected.scenario);
    EXPECT_EQ(got.sounds, expected.sounds);
    EXPECT_EQ(KeyFor(game.settings.keyBindings, Action::Forward), c.forwardKey);
    EXPECT_EQ(KeyFor(game.settings.keyBindings, Action::Fire), c.fireKey);
  }
  // A last reset keeps the bindings and fields read here from carrying into later tests through
  // the shared game.
  ResetGameState(game);
}

TEST(Settings, MissionNamesOnlyAFileOfTheMissionsFolder) {
  const struct {
    const char* file;
    const char* mission;
  } cases[] = {{"Scenario 1", "defence"},           {"Mission holdout", "holdout"},
               {"Mission ../Data/Ships", "defence"}, {"Mission /etc/passwd", "defence"},
               {"Mission a.ivm", "defence"},          {"Mission one Mission two", "two"}};
  // Only a bare name is taken. A relative path, an absolute path or a name with a dot leaves the
  // default defence, a later Mission replaces an earlier one, and the reader never sets
  // missionFile.
  for (const auto& c : cases) {
    ResetGameState(game);
    std::istringstream in(c.file);
    ReadSettingsFrom(game.settings, in);
    EXPECT_EQ(game.settings.missionName, c.mission) << c.file;
    EXPECT_TRUE(game.settings.missionFile.empty());
  }
  ResetGameState(game);
}

// Keys are case-sensitive: a key in another letter case is an unknown word,
// skipped with its value. Each line as the key is written must change a
// setting, so the value alone would have counted.
TEST(Settings, KeysInAnotherLetterCaseAreIgnored) {
  const struct {
    const char* otherCase;
    const char* asWritten;
  } cases[] = {
      {"screenwidth 800", "Screenwidth 800"},   {"SCREENWIDTH 800", "Screenwidth 800"},
      {"ScreenWidth 800", "Screenwidth 800"},   {"screenHeight 600", "Screenheight 600"},
      {"fullScreen 0", "Fullscreen 0"},         {"bumpmaps 0", "Bumpmaps 0"},
      {"BumpMaps 0", "Bumpmaps 0"},             {"debug 1", "Debug 1"},
      {"SCENARIO 1", "Scenario 1"},             {"sounds 1", "Sounds 1"},
      {"vsync 1", "Vsync 1"},                   {"VSync 0", "Vsync 0"},
      {"maxfps 30", "MaxFps 30"},               {"MaxFPS 30", "MaxFps 30"},
      {"mission holdout", "Mission holdout"},   {"keyforward Q", "KeyForward Q"},
      {"Keyforward Up", "KeyForward Up"},       {"KEYFIRE Enter", "KeyFire Enter"},
      {"keyPause F5", "KeyPause F5"},
  };
  // Compares every field a key can change, the newer ones included, so a misread in any of them
  // shows.
  auto same = [](const Settings& a, const Settings& b) {
    return a.fullscreen == b.fullscreen && a.bumpMaps == b.bumpMaps &&
           a.debugOverlay == b.debugOverlay && a.scenarioMode == b.scenarioMode &&
           a.soundsEnabled == b.soundsEnabled && a.vsync == b.vsync &&
           a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight &&
           a.maxFps == b.maxFps && a.keyBindings == b.keyBindings &&
           a.missionName == b.missionName && a.missionFile == b.missionFile;
  };
  // A default-constructed Settings is the baseline; these cases leave the shared game alone.
  const Settings defaults;
  for (const auto& c : cases) {
    Settings read;
    std::istringstream written(c.asWritten);
    ReadSettingsFrom(read, written);
    // Guards the test itself: if the key as written changed nothing, the other-case line staying
    // at its defaults would prove nothing.
    EXPECT_FALSE(same(read, defaults)) << c.asWritten << " changed nothing";

    Settings misread;
    std::istringstream other(c.otherCase);
    ReadSettingsFrom(misread, other);
    EXPECT_TRUE(same(misread, defaults)) << c.otherCase << " was read as a key";
  }
}

TEST(Settings, MissingFileKeepsDefaults) {
  ResetGameState(game);
  // A path that cannot be opened leaves the reset values; the window size and the fullscreen flag
  // are checked.
  ReadSettingsFrom(game.settings, "/nonexistent/IronVeil.ini");
  Seen got = Current();
  EXPECT_EQ(got.fullscreen, kDefaults.fullscreen);
  EXPECT_EQ(got.width, kDefaults.width);
  EXPECT_EQ(got.height, kDefaults.height);
}

}  // namespace
