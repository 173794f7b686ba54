/*
 * Records a game into a replay file and plays one back. Recording swaps in hooks (image loader,
 * pointer reader, unprojector) that copy each input into the shared RecordingState frame. The
 * caller runs PrepareRecording before data loads, StartRecording after, RecordMessage and
 * RecordFrameEnd on each frame, and FinishRecording at the end. Playback reads the file, refuses
 * changed data files, installs hooks that answer from the recorded frame at playingFrame, steps
 * each frame with its recorded message and clock, and compares state hashes at each checkpoint.
 * PlayReplay's status is 0 when done, 1 with no window, 3 unreadable, 4 other data files, 5
 * diverged.
 */
#include "app/replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/replay_file.h"
#include "app/session.h"
#include "app/reset.h"
#include "app/state_hash.h"
#include "app/window.h"
#include "control/commands.h"
#include "control/scenario.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/settings.h"
#include "data/design_textures.h"
#include "data/designs.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/pointer.h"
#include "render/scene.h"
#include "render/screenshot.h"
#include "render/textures.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"

namespace {

// A checkpoint follows every 60th recorded frame, e.g. after frames 60, 120 and 180.
constexpr uint32_t kCheckpointEvery = 60;

// Flags are stored as 0 or 1, so the header holds only integers.
ReplaySettings CurrentSettings() {
  return {fullscreen ? 1 : 0,    screenWidth,          screenHeight,          bumpMaps ? 1 : 0,
          debugOverlay ? 1 : 0, scenarioMode ? 1 : 0, soundsEnabled ? 1 : 0, keyBindings};
}

// Any nonzero value counts as on.
void ApplySettings(const ReplaySettings& s) {
  fullscreen = s.fullscreen != 0;
  screenWidth = s.screenWidth;
  screenHeight = s.screenHeight;
  bumpMaps = s.bumpMaps != 0;
  debugOverlay = s.debugOverlay != 0;
  scenarioMode = s.scenarioMode != 0;
  soundsEnabled = s.soundsEnabled != 0;
  keyBindings = s.keys;
}

// Each hash is kept with its part's name, so playback matches hashes by name rather than by
// position.
ReplayCheckpoint CheckpointNow(uint32_t frame) {
  ReplayCheckpoint c;
  c.frame = frame;
  const auto hashes = StatePartHashes();
  for (int32_t p = 0; p < kStatePartCount; ++p) {
    c.parts.emplace_back(StatePartName(static_cast<StatePart>(p)), hashes[static_cast<size_t>(p)]);
  }
  return c;
}

// --- recording ----------------------------------------------------------------

struct RecordingState {
  std::string path;
  // Made only by StartRecording, so it is null between PrepareRecording and that call, which
  // RecordFrameEnd checks.
  std::unique_ptr<ReplayWriter> writer;
  uint32_t seed = 0;
  // The texture names the loader handed out, in load order. StartRecording copies them into the
  // header, so loading must finish first.
  std::vector<uint32_t> textureIds;
  // Reused across frames without a reset, so each value carries over until its hook writes it
  // again.
  ReplayFrame frame;  // filled as the frame runs
};
// Null unless recording. The Recording* hooks dereference it unchecked and are installed only once
// it is set.
RecordingState* recording = nullptr;

TextureId RecordingImageLoader(const std::string& fileName, ImageFormat format) {
  const TextureId id = LoadImageTexture(fileName, format);
  recording->textureIds.push_back(id);
  return id;
}

void RecordingPointerReader(int* x, int* y, int* clientWidth, int* clientHeight) {
  // The real pointer and window size are read and passed through, and also copied into the frame.
  platform::GetPointerPosition(x, y);
  platform::GetWindowClientSize(clientWidth, clientHeight);
  ReplayFrame& f = recording->frame;
  f.pointerX = *x;
  f.pointerY = *y;
  f.clientWidth = *clientWidth;
  f.clientHeight = *clientHeight;
}

void RecordingUnprojector(double viewX, double viewY, double* worldX, double* worldY) {
  // Stored so playback can give the same world point without any GL matrices.
  UnprojectWithGlMatrices(viewX, viewY, worldX, worldY);
  recording->frame.worldX = *worldX;
  recording->frame.worldY = *worldY;
}

// --- playback -----------------------------------------------------------------

const Replay* playing = nullptr;
bool playingHeadless = false;
// Index of the frame being stepped. The Recorded* hooks read frames[playingFrame] unchecked, so it
// is only valid inside the playback loop.
size_t playingFrame = 0;
// Next entry of the recorded texture names; once they run out, every load gets 0.
size_t nextTextureId = 0;

// Headless: no GL to make textures, so the names handed out while the data
// loaded come from the recording.
TextureId RecordedImageLoader(const std::string&, ImageFormat) {
  if (nextTextureId < playing->textureIds.size()) return playing->textureIds[nextTextureId++];
  return 0;
}

void RecordedPointerReader(int* x, int* y, int* clientWidth, int* clientHeight) {
  // The recorded values come back whatever the real pointer does.
  const ReplayFrame& f = playing->frames[playingFrame];
  *x = f.pointerX;
  *y = f.pointerY;
  *clientWidth = f.clientWidth;
  *clientHeight = f.clientHeight;
}

void RecordedUnprojector(double, double, double* worldX, double* worldY) {
  const ReplayFrame& f = playing->frames[playingFrame];
  *worldX = f.worldX;
  *worldY = f.worldY;
}

// The viewer's own keys and the window's close button: only quitting counts.
bool ViewerQuit() {
  platform::Message msg;
  bool quit = false;
  // All pending messages are drained each frame, so none pile up while the game reads only
  // recorded ones.
  while (platform::PeekMessage(&msg)) {
    if (msg.message == platform::MsgQuit || msg.message == platform::MsgClose) quit = true;
    if (msg.message == platform::MsgKeyDown && msg.wParam == platform::VkEscape) quit = true;
  }
  return quit;
}

std::string TeamCounts() {
  // Teams 0 to 2 are counted apiece. Ships of any other team go into one sum, which is shown only
  // when nonzero.
  int32_t counts[3] = {0, 0, 0};
  int32_t others = 0;
  for (const Ship* s : ships) {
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

void PrintOutcome(bool quitByRecording) {
  const Outcome outcome = GameOutcome();
  // An undecided game reads "quit" when the recording itself quit, else "ended", meaning the
  // frames ran out.
  const char* word = outcome == Victory ? "victory" : outcome == Failure ? "failure" : "quit";
  if (outcome == Undecided && !quitByRecording) word = "ended";
  std::printf("%s after %.1f s of game time; ships: %s; crates left: %d\n", word, gameTime,
              TeamCounts().c_str(), crateCount);
  std::fflush(stdout);
}

}  // namespace

// --- recording ----------------------------------------------------------------

bool PrepareRecording(const std::string& path, std::string* error) {
  // Fail before the window opens when the file cannot be written at all.
  const std::string probe = path + ".part";
  // The probe file is removed at once; the recording's own part file is made later, when the
  // writer opens.
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (f == nullptr) {
    *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  std::remove(probe.c_str());

  // Freed, together with its writer, by FinishRecording.
  recording = new RecordingState;
  recording->path = path;
  recording->seed = static_cast<uint32_t>(std::time(nullptr));
  // Installed before any data loads, so every texture name and pointer read from then on goes into
  // the recording.
  SetDesignImageLoader(RecordingImageLoader);
  SetPointerReader(RecordingPointerReader);
  SetPointerUnprojector(RecordingUnprojector);
  return true;
}

bool Recording() { return recording != nullptr; }

uint32_t RecordingSeed() { return recording ? recording->seed : 0; }

bool StartRecording(std::string* error) {
  Replay header;
  header.settings = CurrentSettings();
  // Hashes of the data files under the current directory; PlayReplay compares them before it
  // plays.
  header.dataFiles = HashDataFiles(".");
  header.seed = recording->seed;
  header.textureIds = recording->textureIds;
  recording->writer = std::make_unique<ReplayWriter>();
  // The header bytes are written as soon as the file opens.
  if (!recording->writer->Open(recording->path, header)) {
    *error = recording->writer->error();
    return false;
  }
  return true;
}

void RecordMessage(const platform::Message* taken) {
  if (!recording) return;
  ReplayFrame& f = recording->frame;
  // A null message records a frame without one.
  f.hasMessage = taken != nullptr;
  f.message = taken ? taken->message : 0;
  f.wParam = taken ? static_cast<uint64_t>(taken->wParam) : 0;
  f.lParam = taken ? static_cast<int64_t>(taken->lParam) : 0;
}

void RecordFrameEnd() {
  if (!recording || !recording->writer) return;
  ReplayWriter& w = *recording->writer;
  ReplayFrame& f = recording->frame;
  // The clock values are taken at frame end, after the step has set them.
  f.frameFactor = frameFactor;
  f.gameTime = gameTime;
  w.Frame(f);
  // frames() already counts this frame, so with 60 frames written the checkpoint carries frame 60.
  // That is the count playback has stepped when it compares.
  if (w.frames() % kCheckpointEvery == 0) w.Checkpoint(CheckpointNow(w.frames()));
}

bool FinishRecording(std::string* error) {
  if (!recording) return true;
  bool ok = true;
  // The last frame's state too, so playback checks the very end.
  if (recording->writer && recording->writer->frames() % kCheckpointEvery != 0) {
    // For example, a stop after 130 frames adds a checkpoint at 130, while a stop after 120
    // already has the regular one.
    recording->writer->Checkpoint(CheckpointNow(recording->writer->frames()));
  }
  if (recording->writer && !recording->writer->Finish()) {
    *error = recording->writer->error();
    ok = false;
  }
  delete recording;
  recording = nullptr;
  return ok;
}

// --- playback -----------------------------------------------------------------

int PlayReplay(const std::string& path, bool headless) {
  // Static, so the frames that `playing` and the hooks point into outlive this call's stack.
  static Replay replay;
  const ReplayError readError = ReadReplayFile(path, &replay);
  if (readError != ReplayError::None) {
    const std::string text = ReplayErrorText(readError, path, replay.version);
    std::fprintf(stderr, "ironveil: %s\n", text.c_str());
    return 3;
  }
  // Any data file added, removed or changed since the recording means the same inputs would not
  // give the same game.
  const std::vector<std::string> differing =
      DifferingDataFiles(replay.dataFiles, HashDataFiles("."));
  if (!differing.empty()) {
    std::fprintf(stderr, "ironveil: %s\n", DifferingDataFilesText(path, differing).c_str());
    return 4;
  }

  InstallGameHooks();
  ApplySettings(replay.settings);
  fullscreen = false;  // played back in a window of the recorded size
  playing = &replay;
  playingHeadless = headless;
  playingFrame = 0;
  nextTextureId = 0;
  SeedRestarts(replay.seed);
  SetPointerReader(RecordedPointerReader);
  SetPointerUnprojector(RecordedUnprojector);
  if (headless) {
    // No window, no GL: only the state half of each frame runs. No sound.
    SetDesignImageLoader(RecordedImageLoader);
    platform::SetSoundOutput(false);
  } else {
    if (!CreateGameWindow("Iron Veil Vevid v1.3 - replay", screenWidth, screenHeight, 32, false)) {
      return 1;
    }
    platform::DisableScreenSaver();
    BuildFonts();
  }
  // The game starts from the recorded seed before textures load, as it did while recording.
  NewGame(replay.seed);
  if (!headless) LoadTextures();
  StartClock();

  int status = 0;
  bool quit = false;
  bool viewerQuit = false;
  size_t checkpoint = 0;
  const double started = ReadClock();
  for (playingFrame = 0; playingFrame < replay.frames.size(); ++playingFrame) {
    // Stops when the last step asked to quit, or when Escape is down in the game's key state,
    // which the recorded messages drive.
    if (quit || keys[platform::VkEscape]) break;
    const ReplayFrame& f = replay.frames[playingFrame];
    if (!headless) {
      if (ViewerQuit()) {
        viewerQuit = true;
        break;
      }
      // Shown at the speed it was played.
      while (ReadClock() - started < f.gameTime) platform::Sleep(1);
    }
    // Rebuilt from the recorded fields; a frame with no message leaves input.message at its
    // default.
    platform::Message message;
    FrameInput input;
    if (f.hasMessage) {
      message.message = f.message;
      message.wParam = static_cast<uintptr_t>(f.wParam);
      message.lParam = static_cast<intptr_t>(f.lParam);
      input.message = &message;
    }
    // The step gets the recorded frame factor and game time, marked by recordedClock, instead of
    // reading the clock.
    input.recordedClock = true;
    input.frameFactor = f.frameFactor;
    input.gameTime = f.gameTime;
    if (StepFrame(input)) quit = true;
    if (!headless) {
      DrawFrame();
      if (screenshotWanted) TakeScreenshot();
      platform::SwapBuffers();
    }

    // The count of frames stepped so far, the same number the recorder's frames() had when it
    // wrote the checkpoint; after index 59, played is 60.
    const uint32_t played = static_cast<uint32_t>(playingFrame + 1);
    const auto& checkpoints = replay.checkpoints;
    while (checkpoint < checkpoints.size() && checkpoints[checkpoint].frame < played) ++checkpoint;
    if (checkpoint < replay.checkpoints.size() && replay.checkpoints[checkpoint].frame == played) {
      const ReplayCheckpoint now = CheckpointNow(played);
      const ReplayCheckpoint& then = replay.checkpoints[checkpoint];
      // Every recorded part must exist now with the same hash. Parts known now but absent from the
      // recording are not checked, and only the first differing part is reported.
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
          std::fprintf(stderr,
                       "ironveil: %s: the replay went its own way at frame %u: the %s state "
                       "differs first\n",
                       path.c_str(), played, name.c_str());
          status = 5;
          break;
        }
      }
      if (status != 0) break;
      ++checkpoint;
    }
  }
  // A headless run that matched every checkpoint prints its outcome on stdout.
  if (headless && status == 0) PrintOutcome(quit || keys[platform::VkEscape]);
  if (viewerQuit) status = 0;

  ShutdownWorld();
  if (!headless) {
    FreeTextures();
    FreeFonts();
    DestroyGameWindow();
  }
  platform::CloseSound();
  // Sound output is turned back on for whatever runs after playback.
  platform::SetSoundOutput(true);
  playing = nullptr;
  return status;
}
