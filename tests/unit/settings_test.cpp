#include <gtest/gtest.h>
#include <string>

#include "app/reset.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

struct Settings {
  bool fullscreen;
  int32_t width, height;
  bool bump, debug, scenario, sounds;
};

Settings Current() {
  return {fullscreen, screenWidth, screenHeight, bumpMaps, debugOverlay, scenarioMode,
          soundsEnabled};
}

const Settings kDefaults{true, 1024, 768, true, false, false, false};

struct SettingsCase {
  const char* name;
  std::string file;
  Settings expected;
};

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {
 protected:
  void SetUp() override { ResetGameState(); }
};

TEST_P(SettingsFile, GivesTheseSettings) {
  TempDir dir;
  dir.Write("IronVeil.ini", GetParam().file);
  ReadSettingsFrom(dir.File("IronVeil.ini").c_str());
  Settings got = Current();
  Settings want = GetParam().expected;
  EXPECT_EQ(got.fullscreen, want.fullscreen);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.bump, want.bump);
  EXPECT_EQ(got.debug, want.debug);
  EXPECT_EQ(got.scenario, want.scenario);
  EXPECT_EQ(got.sounds, want.sounds);
}

const std::string kLongWord(200, 'x');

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

TEST(Settings, MissingFileKeepsDefaults) {
  ResetGameState();
  ReadSettingsFrom("/nonexistent/IronVeil.ini");
  Settings got = Current();
  EXPECT_EQ(got.fullscreen, kDefaults.fullscreen);
  EXPECT_EQ(got.width, kDefaults.width);
  EXPECT_EQ(got.height, kDefaults.height);
}

}  // namespace
