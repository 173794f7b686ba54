/*
 * Records a game by putting wrappers around the game's input hooks. PrepareRecording keeps the
 * earlier image loader, pointer reader and unprojector in one global RecordingState, then installs
 * wrappers that call them and copy what they return into the frame record being filled.
 * StartRecording writes the header: the settings, the data-file hashes, the seed and the texture
 * ids handed out so far. Each frame, RecordMessage and the wrappers fill the record, and
 * RecordFrameEnd writes it with the clock, plus a state checkpoint every kCheckpointEvery frames.
 * FinishRecording or AbandonRecording ends the recording and frees the state.
 */
#include "app/replay/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/snapshot.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/settings.h"
#include "data/mission_file.h"
#include "platform/window.h"
#include "render/pointer.h"

namespace {


// Everything one recording holds, alive from PrepareRecording until FinishRecording or
// AbandonRecording. The hooks in place before the wrappers are kept here so each wrapper can pass
// its call on. textureIds grows with every image load, and StartRecording copies it into the
// header.
struct RecordingState {
  std::string path;
  DesignImageLoader imageLoader = nullptr;
  void* imageContext = nullptr;
  PointerReader pointerReader = nullptr;
  PointerUnprojector unprojector = nullptr;
  std::unique_ptr<ReplayWriter> writer;
  uint32_t seed = 0;
  std::vector<uint32_t> textureIds;
  ReplayFrame frame;  // filled as the frame runs
};
// Non-null only between a successful PrepareRecording and the end of the recording. RecordMessage,
// RecordFrameEnd, RecordLoad, FinishRecording and AbandonRecording return at once while it is
// null.
RecordingState* recording = nullptr;

// Calls the kept loader, or gives id 0 when there is none. The id is appended in load order, one
// entry per load, for StartRecording to put in the header.
TextureId RecordingImageLoader(void*, const std::string& fileName, ImageFormat format) {
  const RecordingState& r = *recording;
  const TextureId id = r.imageLoader ? r.imageLoader(r.imageContext, fileName, format) : 0;
  recording->textureIds.push_back(id);
  return id;
}

// With no reader handed over, reads the window's pointer and client size directly. Either way all
// four values are copied into this frame's record, so the record holds exactly what the game was
// given.
void RecordingPointerReader(int* x, int* y, int* clientWidth, int* clientHeight) {
  if (recording->pointerReader) {
    recording->pointerReader(x, y, clientWidth, clientHeight);
  } else {
    platform::GetPointerPosition(x, y);
    platform::GetWindowClientSize(clientWidth, clientHeight);
  }
  ReplayFrame& f = recording->frame;
  f.pointerX = *x;
  f.pointerY = *y;
  f.clientWidth = *clientWidth;
  f.clientHeight = *clientHeight;
}

// The unprojector is never null here, because PrepareRecording puts UnprojectWithGlMatrices in its
// place when none is given. The world point it returns is copied into the frame record.
void RecordingUnprojector(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                          double* worldX, double* worldY) {
  recording->unprojector(viewWidth, viewHeight, viewX, viewY, worldX, worldY);
  recording->frame.worldX = *worldX;
  recording->frame.worldY = *worldY;
}

}  // namespace

bool PrepareRecording(const std::string& path, std::string* error,
                      const RecordingSources& sources) {
  // Fail before the window opens when the file cannot be written at all.
  const std::string probe = path + ".part";
  // The probe file is created empty and removed at once, so a passing check leaves nothing on
  // disk.
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (f == nullptr) {
    *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  std::remove(probe.c_str());

  // The state must exist before the hooks below are swapped in, because every wrapper dereferences
  // it on its first call.
  recording = new RecordingState;
  recording->path = path;
  const InstalledHooks installed = KeepHooks();
  // A loader handed in wins, and its context goes with it. Otherwise the loader already installed,
  // as KeepHooks reports it, is kept and called through.
  recording->imageLoader = sources.imageLoader ? sources.imageLoader : installed.designImageLoader;
  recording->imageContext =
      sources.imageLoader ? sources.imageContext : installed.designImageContext;
  recording->pointerReader = sources.pointerReader;
  recording->unprojector = sources.unprojector ? sources.unprojector : UnprojectWithGlMatrices;
  // With no given seed, the current time in seconds, truncated to 32 bits, becomes the seed.
  // RecordingSeed hands it to the new game.
  recording->seed = sources.seeded ? sources.seed : static_cast<uint32_t>(std::time(nullptr));
  SetDesignImageLoader(RecordingImageLoader, nullptr);
  SetPointerReader(RecordingPointerReader);
  SetPointerUnprojector(RecordingUnprojector);
  return true;
}

bool Recording() { return recording != nullptr; }

uint32_t RecordingSeed() { return recording ? recording->seed : 0; }

// Needs a successful PrepareRecording first. Only the texture ids gathered before this call reach
// the header, so the new game's data and images must be loaded before it runs.
bool StartRecording(Game& game, std::string* error) {
  Replay header;
  header.settings = CurrentSettings(game);
  header.dataFiles = HashDataFiles(".", MissionChain(".", game.settings.missionName));
  header.seed = recording->seed;
  header.textureIds = recording->textureIds;
  recording->writer = std::make_unique<ReplayWriter>();
  if (!recording->writer->Open(recording->path, header)) {
    *error = recording->writer->error();
    return false;
  }
  return true;
}

void RecordMessage(const platform::Message* taken) {
  if (!recording) return;
  ReplayFrame& f = recording->frame;
  // The record is reused from frame to frame, and RecordFrameEnd clears none of these fields. A
  // frame therefore carries whatever message the last call here set.
  f.hasMessage = taken != nullptr;
  f.message = taken ? taken->message : 0;
  f.wParam = taken ? static_cast<uint64_t>(taken->wParam) : 0;
  f.lParam = taken ? static_cast<int64_t>(taken->lParam) : 0;
}

void RecordFrameEnd(Game& game) {
  if (!recording || !recording->writer) return;
  ReplayWriter& w = *recording->writer;
  ReplayFrame& f = recording->frame;
  f.frameFactor = game.clock.frameFactor;
  f.gameTime = game.clock.gameTime;
  w.Frame(f);
  // A checkpoint goes out whenever the writer's frame count is a multiple of kCheckpointEvery, and
  // it is tagged with that count.
  if (w.frames() % kCheckpointEvery == 0) w.Checkpoint(CheckpointNow(game, w.frames()));
}

void RecordLoad(const std::vector<uint8_t>& save) {
  if (!recording || !recording->writer) return;
  ReplayLoad load;
  // The load is tagged with the number of frames written so far. ReplayValueProblem restarts its
  // clock check at the frame with that index, which is the first frame after the load.
  load.frame = recording->writer->frames();
  load.save = save;
  recording->writer->Load(load);
}

bool FinishRecording(Game& game, std::string* error) {
  if (!recording) return true;
  bool ok = true;
  // The last frame's state too, so playback checks the very end.
  if (recording->writer && recording->writer->frames() % kCheckpointEvery != 0) {
    // Example: a recording that ends at a count of 130 has checkpoints at 60 and 120 from
    // RecordFrameEnd, and this one adds 130. At 120 nothing is added here, since that checkpoint
    // is already written. At 0 nothing is written at all.
    recording->writer->Checkpoint(CheckpointNow(game, recording->writer->frames()));
  }
  // The state is freed even when Finish fails, so the recording ends either way and Recording()
  // turns false.
  if (recording->writer && !recording->writer->Finish()) {
    *error = recording->writer->error();
    ok = false;
  }
  delete recording;
  recording = nullptr;
  return ok;
}

// Unlike FinishRecording, this writes no closing checkpoint and never reports an error.
void AbandonRecording() {
  if (!recording) return;
  if (recording->writer) recording->writer->Abandon();
  delete recording;
  recording = nullptr;
}
