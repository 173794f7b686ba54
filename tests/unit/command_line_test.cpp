// The command line: the replay options, their values, and the one-line
// errors for what does not parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/reset.h"
#include "core/settings.h"
#include "tests/test_game.h"

namespace {

// One parse of the replay options. The args follow the program name, and ok says whether parsing
// succeeds. The record path, replay path and headless flag are compared only on success, and the
// error text only on failure.
struct Case {
  std::vector<const char*> args;
  bool ok;
  std::string record, replay;
  bool headless;
  std::string error;  // expected error text when !ok
};

TEST(CommandLine, ReplayOptionsAndErrors) {
  // A file name may follow as the next argument or after '=', and an empty value after '=' fails
  // just like a missing one. Headless without a replay fails, and so do record and replay
  // together, near-miss options, single-dash options and bare arguments.
  const std::vector<Case> cases = {
      {{}, true, "", "", false, ""},
      {{"--record", "a.ivr"}, true, "a.ivr", "", false, ""},
      {{"--record=b.ivr"}, true, "b.ivr", "", false, ""},
      {{"--replay", "c.ivr", "--headless"}, true, "", "c.ivr", true, ""},
      {{"--headless", "--replay=d.ivr"}, true, "", "d.ivr", true, ""},
      {{"--record"}, false, "", "", false, "option '--record' needs a file name"},
      {{"--replay="}, false, "", "", false, "option '--replay' needs a file name"},
      {{"--headless"}, false, "", "", false,
       "'--headless' only plays back a replay: use it with '--replay FILE'"},
      {{"--record", "a", "--replay", "b"}, false, "", "", false,
       "'--record' and '--replay' cannot be used together"},
      {{"--recordx", "a"}, false, "", "", false, "unrecognized option '--recordx'"},
      {{"-x"}, false, "", "", false, "unrecognized option '-x'"},
      {{"game.ivr"}, false, "", "", false, "unexpected argument 'game.ivr'"},
  };
  for (const Case& c : cases) {
    // The program name goes first, as argv[0], ahead of the case's arguments.
    std::vector<const char*> argv = {"ironveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    std::string error;
    const bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error);
    // A case is labelled by its first argument, or by (none) when it has none.
    const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    EXPECT_EQ(ok, c.ok) << shown;
    if (ok) {
      EXPECT_EQ(line.recordPath, c.record) << shown;
      EXPECT_EQ(line.replayPath, c.replay) << shown;
      EXPECT_EQ(line.headless, c.headless) << shown;
    } else {
      EXPECT_EQ(error, c.error) << shown;
    }
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  const char* argv[] = {"ironveil", "--headless", "--help"};
  CommandLine line;
  std::string error;
  // Help parses even beside --headless, which on its own would fail.
  ASSERT_TRUE(ParseCommandLine(3, argv, &line, &error));
  EXPECT_TRUE(line.help);
  const std::string usage = UsageText();
  // Each option, with its value form where it takes one, must appear in the usage text.
  for (const char* option :
       {"--record FILE", "--replay FILE", "--headless", "--version", "--check [FOLDER]",
        "--mission", "--free-play", "--windowed", "--fullscreen", "--size WxH", "--debug",
        "--sounds", "--no-sounds", "--no-bump-maps"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// What a run's settings become: the file's, then the command line's over them.
struct SettingsCase {
  std::vector<const char*> args;
  std::string error;  // empty: parses
  // These are the settings expected after ApplyCommandLineSettings. Failing cases give only args
  // and error, so their settings are left zero and never read.
  bool scenario, fullscreen;
  int width, height;
  bool debug, sounds, bumpMaps;
};

TEST(CommandLine, SettingsForOneRun) {
  // As if the file had said: free play, full screen, 1024x768, sounds on.
  const SettingsCase file{{}, "", false, true, 1024, 768, false, true, true};
  // The file case expects 1024x768, no debug overlay and bump maps on, yet the test sets none of
  // these: they must already be the reset state. A size needs both numbers from 1 to 16384.
  // Repeating an option fails, and so does pairing it with its opposite. A replay or a check
  // refuses game settings, while --record goes with --mission.
  const std::vector<SettingsCase> cases = {
      file,
      {{"--mission"}, "", true, true, 1024, 768, false, true, true},
      {{"--free-play", "--windowed"}, "", false, false, 1024, 768, false, true, true},
      {{"--size", "800x600", "--windowed"}, "", false, false, 800, 600, false, true, true},
      {{"--size=1x16384", "--fullscreen"}, "", false, true, 1, 16384, false, true, true},
      {{"--debug", "--no-sounds", "--no-bump-maps"}, "", false, true, 1024, 768, true, false,
       false},
      {{"--mission", "--record", "m.ivr", "--sounds"}, "", true, true, 1024, 768, false, true, true},
      {{"--size", "800"}, "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720), not '800'"},
      {{"--size", "0x600"}, "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720), not '0x600'"},
      {{"--size", "800x-6"}, "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720), not '800x-6'"},
      {{"--size=99999x600"}, "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720), not '99999x600'"},
      {{"--size"}, "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720)"},
      {{"--mission", "--mission"}, "option '--mission' given twice"},
      {{"--size", "800x600", "--size=640x480"}, "option '--size' given twice"},
      {{"--mission", "--free-play"}, "'--mission' and '--free-play' cannot be used together"},
      {{"--fullscreen", "--windowed"}, "'--fullscreen' and '--windowed' cannot be used together"},
      {{"--replay", "r.ivr", "--windowed"}, "a replay plays with the settings it was recorded with"},
      {{"--check", "--debug"}, "'--check' takes no game settings"},
      {{"--misison"}, "unrecognized option '--misison'"},
  };
  for (const SettingsCase& c : cases) {
    std::vector<const char*> argv = {"ironveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    // All the arguments joined by spaces label the case.
    for (const char* a : c.args) shown += std::string(a) + " ";
    CommandLine line;
    std::string error;
    const bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error);
    // An assert, so a parse that wrongly succeeds or fails ends the test before its line is read.
    ASSERT_EQ(ok, c.error.empty()) << shown << error;
    if (!ok) {
      EXPECT_EQ(error, c.error) << shown;
      continue;
    }
    ResetGameState(game);
    // Only scenario mode, full screen and sounds are set as the file's values; the rest keep what
    // ResetGameState gives them.
    game.settings.scenarioMode = file.scenario;
    game.settings.fullscreen = file.fullscreen;
    game.settings.soundsEnabled = file.sounds;
    // The command line is applied over those file values, so options that are not given leave them
    // unchanged.
    ApplyCommandLineSettings(game, line);
    EXPECT_EQ(game.settings.scenarioMode, c.scenario) << shown;
    EXPECT_EQ(game.settings.fullscreen, c.fullscreen) << shown;
    EXPECT_EQ(game.settings.screenWidth, c.width) << shown;
    EXPECT_EQ(game.settings.screenHeight, c.height) << shown;
    EXPECT_EQ(game.settings.debugOverlay, c.debug) << shown;
    EXPECT_EQ(game.settings.soundsEnabled, c.sounds) << shown;
    EXPECT_EQ(game.settings.bumpMaps, c.bumpMaps) << shown;
  }
  // Later tests start from the reset state.
  ResetGameState(game);
}

TEST(CommandLine, CheckTakesAnOptionalFolder) {
  struct CheckCase {
    std::vector<const char*> args;
    std::string folder;
  };
  // Without '=', the argument after --check is taken as its folder rather than rejected as
  // unexpected, and plain --check leaves the folder empty.
  for (const CheckCase& c : {CheckCase{{"--check"}, ""}, CheckCase{{"--check", "mods/x"}, "mods/x"},
                             CheckCase{{"--check=here"}, "here"}}) {
    std::vector<const char*> argv = {"ironveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error)) << error;
    EXPECT_TRUE(line.check);
    EXPECT_EQ(line.checkFolder, c.folder);
  }
}

}  // namespace

namespace {

// --mission=NAME picks a mission of the missions folder, --mission=FILE any
// file; both play the mission, and neither goes with free play or twice.
TEST(CommandLine, MissionByNameOrFile) {
  struct MissionCase {
    std::vector<const char*> args;
    std::string name, file, error;
  };
  // A bare name sets only the mission name. A path containing / or ending in .ivm sets the file to
  // the whole path and the name to its base without .ivm. With no arguments the name is defence.
  const MissionCase cases[] = {
      {{"--mission=holdout"}, "holdout", "", ""},
      {{"--mission=mods/siege.ivm"}, "siege", "mods/siege.ivm", ""},
      {{"--mission=siege.ivm"}, "siege", "siege.ivm", ""},
      {{}, "defence", "", ""},
      {{"--mission=hold out"}, "", "", "option '--mission=' needs a mission's name (letters, digits, - and _) or a mission file (a path with / or ending in .ivm), not 'hold out'"},
      {{"--mission="}, "", "", "option '--mission=' needs a mission's name (letters, digits, - and _) or a mission file (a path with / or ending in .ivm), not ''"},
      {{"--mission", "--mission=x"}, "", "", "option '--mission' given twice"},
      {{"--mission=x", "--free-play"}, "", "", "'--mission' and '--free-play' cannot be used together"},
      {{"--free-play", "--mission=x"}, "", "", "'--free-play' and '--mission' cannot be used together"},
      {{"--mission=/tmp/x.ivm", "--record", "r.ivr"}, "", "", "a recording names its mission, so it plays only missions of the game's missions folder: copy the file there and use '--mission=NAME'"},
  };
  for (const MissionCase& c : cases) {
    std::vector<const char*> argv = {"ironveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    std::string error;
    const bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error);
    ASSERT_EQ(ok, c.error.empty()) << error;
    if (!ok) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    ResetGameState(game);
    ApplyCommandLineSettings(game, line);
    EXPECT_EQ(game.settings.missionName, c.name);
    EXPECT_EQ(game.settings.missionFile, c.file);
    // Every accepted case with arguments uses --mission, so scenario mode is on exactly when
    // arguments were given.
    EXPECT_EQ(game.settings.scenarioMode, !c.args.empty());
  }
  ResetGameState(game);
}

TEST(CommandLine, HelpListsTheShippedMissions) {
  // The list built from the built game's missions folder must hold both a mission name and title
  // text. A missing folder gives a text saying there are no missions.
  const std::string text = MissionListText(IV_TEST_BUILD_DIR "/game");
  EXPECT_NE(text.find("defence"), std::string::npos) << text;
  EXPECT_NE(text.find("Defence of the Outpost"), std::string::npos) << text;
  EXPECT_NE(MissionListText("/nonexistent").find("No missions"), std::string::npos);
}

}  // namespace
