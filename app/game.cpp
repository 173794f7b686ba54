#include "app/game.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame.h"
#include "app/game_folder.h"
#include "app/newgame.h"
#include "app/replay/playback.h"
#include "app/replay/recorder.h"
#include "app/save/quick.h"
#include "app/save/save_file.h"
#include "app/reset.h"
#include "app/session.h"
#include "app/window.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/settings.h"
#include "data/check.h"
#include "data/mission_check.h"
#include "data/mission_file.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/scene.h"
#include "render/screenshot.h"
#include "render/textures.h"

namespace {

// The frame's one message, if any, recorded when recording.
bool TakeLiveMessage(platform::Message* msg) {
  if (!platform::PeekMessage(msg)) {
    RecordMessage(nullptr);
    return false;
  }
  RecordMessage(msg);
  return true;
}

// With a frame-rate cap, each frame waits out the rest of its share of the
// second, measured from the end of the frame before.
void PaceFrame(const Game& game, double& lastFrameEnd) {
  if (game.settings.maxFps <= 0) return;
  const double now = platform::Seconds();
  if (lastFrameEnd >= 0) {
    const double wait = FrameWait(now - lastFrameEnd, game.settings.maxFps);
    if (wait > 0) platform::Sleep(static_cast<uint32_t>(wait * 1000 + 0.5));
  }
  lastFrameEnd = platform::Seconds();
}

}  // namespace

// The mission to be played must read cleanly before a window opens: each
// problem goes to stderr as FILE:LINE: message.
static bool MissionReadable(Game& game) {
  MissionScript script;
  std::vector<MissionProblem> problems;
  const std::string path = GameMissionPath(game.settings);
  if (ReadMissionFile(path, game.settings.missionName, &script, &problems)) {
    // Its designs as the catalogue will name them: a group of no design would
    // quietly never come.
    // With no designs readable at all the game plays on shipless, as it
    // does with any unreadable data file.
    const std::vector<std::string> names = FolderShipDesignNames(".");
    if (!names.empty()) ResolveMissionDesigns(names, &script, &problems);
    if (problems.empty()) return true;
  }
  for (const MissionProblem& p : problems)
    std::fprintf(stderr, "ironveil: %s:%d: %s\n", path.c_str(), p.line, p.text.c_str());
  std::fprintf(stderr, "ironveil: the mission cannot be played; 'ironveil --check' lists what is wrong\n");
  return false;
}

void RunGame(Game& game, Renderer& renderer, SavedGame* saved, const std::string& savePath) {
  BuildFonts(renderer);
  std::string error;
  if (saved) {
    int status = 0;
    if (!StartFromSave(std::move(*saved), game, savePath, &error, &status)) {
      std::fprintf(stderr, "ironveil: %s\n", error.c_str());
      ShutdownWorld(game);
      game.session.exitCode = status;
      return;
    }
  } else if (Recording()) {
    SeedRestarts(game.session, RecordingSeed());
    NewGame(game, RecordingSeed());
  } else {
    NewGame(game);
  }
  if (Recording() && !StartRecording(game, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    ShutdownWorld(game);
    game.session.exitCode = 1;
    return;
  }
  LoadTextures(renderer);

  // Measure from here, so the first frame's factor is the time of that
  // frame and not the time spent loading; a loaded game's clock goes on.
  if (saved)
    StartClockAt(game.clock.heldSeconds + game.clock.gameTime);
  else
    StartClock();

  // When the last frame ended, on the clock, for the frame-rate cap (-1: none yet).
  double lastFrameEnd = -1;
  bool quit = false;
  while (!quit && !game.players[0].keys[platform::VkEscape]) {
    platform::Message msg;
    FrameInput input;
    if (TakeLiveMessage(&msg)) input.message = &msg;
    const uint32_t restarts = game.session.restarts;
    quit = StepFrame(game, input);
    // A new game starts with no note on screen, as the program does.
    if (game.session.restarts != restarts) renderer.screenNote = ScreenNote{};
    DrawFrame(game, renderer);
    if (game.players[0].screenshotWanted) TakeScreenshot(game, renderer.screenNote);
    platform::SwapBuffers();
    RecordFrameEnd(game);
    if (game.players[0].quickSaveWanted) QuickSave(game, renderer.screenNote);
    if (game.players[0].quickLoadWanted) QuickLoad(game, renderer.screenNote);
    PaceFrame(game, lastFrameEnd);
  }

  if (!FinishRecording(game, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    game.session.exitCode = 1;
  }
  ShutdownWorld(game);
}

void UseGamepads(const Game& game) {
  platform::GamepadKeys pad;
  pad.forward = KeyFor(game.settings.keyBindings, Action::Forward);
  pad.backward = KeyFor(game.settings.keyBindings, Action::Backward);
  pad.left = KeyFor(game.settings.keyBindings, Action::Left);
  pad.right = KeyFor(game.settings.keyBindings, Action::Right);
  pad.fire = KeyFor(game.settings.keyBindings, Action::Fire);
  pad.turretToggle = KeyFor(game.settings.keyBindings, Action::TurretToggle);
  pad.nextShip = KeyFor(game.settings.keyBindings, Action::NextShip);
  pad.previousShip = KeyFor(game.settings.keyBindings, Action::PreviousShip);
  pad.pause = KeyFor(game.settings.keyBindings, Action::Pause);
  platform::SetGamepadKeys(pad);
  // No controller support on this system: the game plays on without pads.
  platform::InitGamepads();
}

int ProgramEntry() { return ProgramEntry(0, nullptr); }

int ProgramEntry(int argc, const char* const* argv) {
  Game game;
  Renderer renderer;
  const auto started = std::filesystem::file_time_type::clock::now();
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "ironveil: %s (see 'ironveil --help')\n", error.c_str());
    return 2;
  }
  char here[4096];
  const std::string cwd = getcwd(here, sizeof here) ? here : ".";
  GameFolder folder;
  if (options.help) {
    std::fputs(UsageText(), stdout);
    if (FindGameFolder(cwd, platform::ExecutableFolder(), &folder, &error))
      std::printf("\n%s", MissionListText(folder.path).c_str());
    return 0;
  }
  if (options.version) {
    std::puts("ironveil 1.3");
    return 0;
  }
  platform::InstallTerminationHandler();

  if (options.check && !options.checkFolder.empty()) return RunDataCheck(options.checkFolder, std::cout);
  if (!FindGameFolder(cwd, platform::ExecutableFolder(), &folder, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    return 1;
  }
  if (options.check) return RunDataCheck(folder.path, std::cout);
  // A mission file named on the command line is where the user stands.
  if (!options.missionFile.empty() && std::filesystem::path(options.missionFile).is_relative())
    options.missionFile = (std::filesystem::path(cwd) / options.missionFile).string();
  if (!EnterGameFolder(folder, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    return 1;
  }
  RemoveLeftoverParts(folder, started);
  // Anything but headless playback needs a display; without one SDL would
  // run on, drawing nowhere.
  const bool headless = !options.replayPath.empty() && options.headless;
  if (!headless && !platform::DisplayAvailable()) {
    std::fprintf(stderr, "ironveil: no display: set DISPLAY or run under a desktop session\n");
    return 1;
  }
  if (!options.replayPath.empty()) {
    ReadSettingsFrom(game.settings, folder.settingsFile.c_str());
    return PlayReplay(game, ReplayPath(options.replayPath, cwd, folder), options.headless);
  }
  InstallGameHooks();
  ReadSettingsFrom(game.settings, folder.settingsFile.c_str());
  ApplyCommandLineSettings(game, options);
  // A save is read and checked before the window opens: its view size is the window's.
  std::unique_ptr<SavedGame> saved;
  std::string savePath;
  if (!options.loadPath.empty()) {
    savePath = std::filesystem::path(options.loadPath).is_relative()
                   ? (std::filesystem::path(cwd) / options.loadPath).string()
                   : options.loadPath;
    saved = std::make_unique<SavedGame>();
    int status = 0;
    if (!ReadSaveForStart(savePath, game.settings, saved.get(), &error, &status)) {
      std::fprintf(stderr, "ironveil: %s\n", error.c_str());
      return status;
    }
    game.settings = saved->game.settings;
  }
  if (!saved && game.settings.scenarioMode && !MissionReadable(game)) return 1;
  const std::string recordPath = RecordingPath(options.recordPath, cwd, folder);
  if (!recordPath.empty() && !PrepareRecording(recordPath, &error)) {
    std::fprintf(stderr, "ironveil: %s\n", error.c_str());
    return 1;
  }
  if (!CreateGameWindow(game, "Iron Veil Vevid v1.3", game.settings.screenWidth,
                        game.settings.screenHeight, 32, game.settings.fullscreen)) {
    return 0;
  }
  platform::DisableScreenSaver();
  UseGamepads(game);
  RunGame(game, renderer, saved.get(), savePath);
  // GL names go while their context still exists.
  FreeTextures(renderer);
  FreeFonts(renderer);
  platform::CloseGamepads();
  DestroyGameWindow(game);
  platform::CloseSound();
  return game.session.exitCode;
}
