/*
 * Plays a recording back by feeding the game each recorded frame in place of live input, then
 * checks the result against the file. PlayReplay reads and validates the file, refuses it with
 * status 4 when the data files here hash differently, and hands over to PlayLoadedReplay. That
 * loop steps the game with RecordedFrameInput and compares state hashes at each checkpoint. It
 * ends with status 5 at the first drift, and it also applies the quick loads taken while
 * recording. The pointer hooks read the frame being played through the shared `playing` and
 * `playingFrame`.
 */
#include "app/replay/playback.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/replay/file.h"
#include "app/replay/snapshot.h"
#include "app/replay/values.h"
#include "app/save/quick.h"
#include "app/save/save_file.h"
#include "app/reset.h"
#include "app/session.h"
#include "app/window.h"
#include "control/scenario.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "data/mission_file.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/scene.h"
#include "render/screenshot.h"
#include "render/textures.h"
#include "sim/world.h"

namespace {

// Set by PlayLoadedReplay and cleared when it returns. The two hooks below index
// `frames[playingFrame]`, the loop's current frame.
const Replay* playing = nullptr;
bool playingHeadless = false;
size_t playingFrame = 0;

// Stands in for the live pointer: the position and client size recorded for the current frame.
void RecordedPointerReader(int* x, int* y, int* clientWidth, int* clientHeight) {
  const ReplayFrame& f = playing->frames[playingFrame];
  *x = f.pointerX;
  *y = f.pointerY;
  *clientWidth = f.clientWidth;
  *clientHeight = f.clientHeight;
}

// Returns the world point recorded for the current frame, whatever the screen point and camera
// passed in.
void RecordedUnprojector(int32_t, int32_t, double, double, double* worldX, double* worldY) {
  const ReplayFrame& f = playing->frames[playingFrame];
  *worldX = f.worldX;
  *worldY = f.worldY;
}

// The viewer's own keys and the window's close button: only quitting counts.
bool ViewerQuit() {
  platform::Message msg;
  bool quit = false;
  // Drains every pending message, even after a quit is seen. Quit, Close or an Escape key-down
  // each counts.
  while (platform::PeekMessage(&msg)) {
    if (msg.message == platform::MsgQuit || msg.message == platform::MsgClose) quit = true;
    if (msg.message == platform::MsgKeyDown && msg.wParam == platform::VkEscape) quit = true;
  }
  return quit;
}

std::string TeamCounts(const Game& game) {
  int32_t counts[3] = {0, 0, 0};
  int32_t others = 0;
  for (const Ship* s : game.world.ships) {
    // A team outside 0..2 is counted as other. For example, teams {0, 0, 2, 5} give "team 0: 2,
    // team 1: 0, team 2: 1, other teams: 1".
    if (s->team >= 0 && s->team < 3) {
      ++counts[s->team];
    } else {
      ++others;
    }
  }
  std::string text = "team 0: " + std::to_string(counts[0]) + ", team 1: " +
                      std::to_string(counts[1]) + ", team 2: " + std::to_string(counts[2]);
  if (others > 0) text += ", other teams: " + std::to_string(others);
  return text;
}

void PrintOutcome(Game& game, bool quitByRecording) {
  const Outcome outcome = GameOutcome(game);
  // Anything but victory or failure reads "quit", and becomes "ended" when the game is undecided
  // and the recording did not quit.
  const char* word = outcome == Victory ? "victory" : outcome == Failure ? "failure" : "quit";
  if (outcome == Undecided && !quitByRecording) word = "ended";
  std::printf("%s after %.1f s of game time; ships: %s; crates left: %d", word, game.clock.gameTime,
              TeamCounts(game).c_str(), game.missionState.crateCount);
  // The mission's title is preferred, and its name is used when the title is empty.
  if (game.settings.scenarioMode)
    std::printf("; mission \"%s\"", game.mission.title.empty() ? game.mission.name.c_str()
                                                               : game.mission.title.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int PlayReplay(Game& game, const std::string& path, bool headless) {
  // Static, so the object outlives the call while `playing` points into it.
  static Replay replay;
  std::string problem;
  const ReplayError readError = ReadCheckedReplay(path, &replay, &problem);
  if (readError != ReplayError::None) {
    // On OtherVersion the parser leaves the file's version in replay.version, so the message can
    // name it.
    const std::string text = CheckedReplayErrorText(readError, path, replay.version, problem);
    std::fprintf(stderr, "ironveil: %s\n", text.c_str());
    return 3;
  }
  // From version 3 a file names its mission, so the mission chain's files are hashed too. Older
  // files compare only the eight data files.
  const std::vector<std::string> differing =
      DifferingDataFiles(replay.dataFiles,
                         HashDataFiles(".", replay.version >= 3
                                                ? MissionChain(".", replay.settings.mission)
                                                : std::vector<std::string>{}));
  if (!differing.empty()) {
    std::fprintf(stderr, "ironveil: %s\n", DifferingDataFilesText(path, differing).c_str());
    return 4;
  }
  PlaybackOptions options;
  options.headless = headless;
  return PlayLoadedReplay(game, replay, path, options);
}

int PlayLoadedReplay(Game& game, const Replay& replay, const std::string& path,
                     const PlaybackOptions& options) {
  const bool headless = options.headless;
  // Beside the window it draws in, and gone with it.
  Renderer renderer;
  InstallGameHooks();
  ApplySettings(game, replay.settings);
  // Must follow ApplySettings, which would otherwise bring back the recorded value.
  game.settings.fullscreen = false;  // played back in a window of the recorded size
  playing = &replay;
  playingHeadless = headless;
  playingFrame = 0;
  // Seeds restarts before NewGame, and both use the recorded seed so the world starts as it did
  // when recording.
  SeedRestarts(game.session, replay.seed);
  SetPointerReader(RecordedPointerReader);
  SetPointerUnprojector(RecordedUnprojector);
  if (headless) {
    // No window, no GL: only the state half of each frame runs. No sound.
    platform::SetSoundOutput(false);
  } else {
    if (!CreateGameWindow(game, "Iron Veil Vevid v1.3 - replay", game.settings.screenWidth,
                          game.settings.screenHeight, 32, false)) {
      return 1;
    }
    platform::DisableScreenSaver();
    BuildFonts(renderer);
  }
  NewGame(game, replay.seed);
  if (!headless) LoadTextures(renderer);
  // Older recordings hashed images by the numbers their loader gave them.
  // The data files are the recording's, so the images are too, and a new
  // game or a load reads the same list again.
  const ImageHashNumbers imageNumbers = replay.version < kReplayImageIndexVersion
                                            ? RecordedImageNumbers(game.catalogue, replay.textureIds)
                                            : ImageHashNumbers{};
  StartClock();

  int status = 0;
  bool quit = false;
  bool viewerQuit = false;
  size_t checkpoint = 0;
  size_t nextLoad = 0;
  const double started = ReadClock();
  // options.maxFrames caps the run. With 250 frames recorded and a cap of 100, frames 0..99 play.
  const size_t frameCount = std::min(replay.frames.size(), options.maxFrames);
  for (playingFrame = 0; playingFrame < frameCount; ++playingFrame) {
    // Checked at the top so the frame that asked to quit still gets its checkpoint and loads.
    if (quit || game.players[0].keys[platform::VkEscape]) break;
    const ReplayFrame& f = replay.frames[playingFrame];
    if (!headless) {
      if (ViewerQuit()) {
        viewerQuit = true;
        break;
      }
      // Shown at the speed it was played.
      while (ReadClock() - started < f.gameTime) platform::Sleep(1);
    }
    platform::Message message;
    // A change in restarts across StepFrame shows that the frame began a new game.
    const uint32_t restarts = game.session.restarts;
    if (StepFrame(game, RecordedFrameInput(f, &message))) quit = true;
    if (!headless) {
      // A new game starts with no note on screen, as the program does.
      if (game.session.restarts != restarts) renderer.screenNote = ScreenNote{};
      DrawFrame(game, renderer);
      if (game.players[0].screenshotWanted) TakeScreenshot(game, renderer.screenNote);
      platform::SwapBuffers();
    }

    // Checkpoint frames count completed frames, so checkpoint N is compared after the frame at
    // index N-1. A checkpoint at frame 0 is always skipped by the next line.
    const uint32_t played = static_cast<uint32_t>(playingFrame + 1);
    const auto& checkpoints = replay.checkpoints;
    while (checkpoint < checkpoints.size() && checkpoints[checkpoint].frame < played) ++checkpoint;
    if (checkpoint < replay.checkpoints.size() && replay.checkpoints[checkpoint].frame == played) {
      const ReplayCheckpoint now = CheckpointNow(game, played, imageNumbers);
      const ReplayCheckpoint& then = replay.checkpoints[checkpoint];
      // Every recorded part must exist now with an equal hash, and parts that only `now` has are
      // ignored. The first differing part in recorded order is the one named.
      for (const auto& [name, hash] : then.parts) {
        uint64_t mine = 0;
        bool known = false;
        for (const auto& [myName, myHash] : now.parts) {
          if (myName == name) {
            mine = myHash;
            known = true;
          }
        }
        if (!known || mine != hash) {
          if (options.printOutcome)
            std::fprintf(stderr,
                       "ironveil: %s: the replay went its own way at frame %u: the %s state "
                       "differs first\n",
                       path.c_str(), played, name.c_str());
          status = 5;
          break;
        }
      }
      // The part loop's break only leaves that loop, and this one stops playback.
      if (status != 0) break;
      ++checkpoint;
    }
    // A game loaded while recording is loaded here too, after the frame's check.
    while (nextLoad < replay.loads.size() && replay.loads[nextLoad].frame == played) {
      std::string problem;
      const SaveError e = LoadSaveBytes(replay.loads[nextLoad].save, game, &problem);
      if (e != SaveError::None) {
        if (options.printOutcome)
          std::fprintf(stderr, "ironveil: %s: frame %u: the loaded game: %s\n", path.c_str(),
                       played, SaveErrorText(e, "", problem).c_str());
        // The same status as an unreadable replay.
        status = 3;
        break;
      }
      ++nextLoad;
    }
    if (status != 0) break;
  }
  // The outcome is printed only for a headless run that finished without error. It counts as quit
  // by the recording when StepFrame asked to quit or Escape is held in the recorded keys.
  if (headless && status == 0 && options.printOutcome)
    PrintOutcome(game, quit || game.players[0].keys[platform::VkEscape]);
  if (viewerQuit) status = 0;

  // Window, texture and font resources exist only when not headless. Sound output is switched back
  // on for the rest of the program.
  ShutdownWorld(game);
  if (!headless) {
    FreeTextures(renderer);
    FreeFonts(renderer);
    DestroyGameWindow(game);
  }
  platform::CloseSound();
  platform::SetSoundOutput(true);
  playing = nullptr;
  return status;
}

// The caller owns `message` because the input keeps a pointer to it, so it must live until
// StepFrame returns. Without a recorded message, input.message keeps its default. The clock values
// come from the record and are marked as recorded.
FrameInput RecordedFrameInput(const ReplayFrame& f, platform::Message* message) {
  FrameInput input;
  if (f.hasMessage) {
    message->message = f.message;
    message->wParam = static_cast<uintptr_t>(f.wParam);
    message->lParam = static_cast<intptr_t>(f.lParam);
    input.message = message;
  }
  input.recordedClock = true;
  input.frameFactor = f.frameFactor;
  input.gameTime = f.gameTime;
  return input;
}
