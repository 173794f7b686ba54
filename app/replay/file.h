// Replay files: what a recorded game needs to be played again exactly (the
// settings, the data files' hashes, the start seed, the texture ids, every
// frame's clock and input) plus state-hash checkpoints to notice a drift.
// docs/replay-format.md describes the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bindings.h"
#include "core/fnv1a.h"
#include "core/frame_record.h"
#include "core/mission.h"
#include "core/part_file.h"

// Version 2 added the key bindings, version 3 the mission's name, version 4
// the games loaded while recording; older files play with the default
// bindings and the default mission. Version 5 hashes the design images by
// their index in the catalogue and keeps no texture names; older files keep
// the names their loader handed out, and their hashes use those.
constexpr uint32_t kReplayVersion = 5;
constexpr uint32_t kReplayImageIndexVersion = 5;
constexpr uint32_t kReplayOldestVersion = 1;
// Limits that keep a damaged file from asking for absurd amounts of memory.
constexpr size_t kReplayMaxDataFiles = 64;
constexpr size_t kReplayMaxDataFileName = 255;
constexpr size_t kReplayMaxTextureIds = 65536;
constexpr size_t kReplayMaxParts = 32;
constexpr size_t kReplayMaxPartName = 32;
constexpr size_t kReplayMaxLoadBytes = size_t{1} << 28;
// A replay keeps the bindings of the first eleven actions, those that act
// within a frame; the quick save and load keys after them are the program's.
constexpr int kReplayKeyCount = 11;

struct ReplaySettings {
  int32_t fullscreen = 0, screenWidth = 0, screenHeight = 0, bumpMaps = 0, debugOverlay = 0,
          scenarioMode = 0, soundsEnabled = 0;
  KeyBindings keys = DefaultKeyBindings();  // in the order of Action
  std::string mission = kDefaultMission;    // missions/NAME.ivm
};

struct ReplayDataFile {
  std::string name;  // relative to the game folder, e.g. "Data/Ships.ivd"
  bool present = false;
  uint64_t hash = 0;  // FNV-1a of the bytes; 0 when absent
};

// One frame's inputs (core/frame_record.h).
using ReplayFrame = FrameRecord;

// The state hash after the first `frame` frames, split into named parts.
struct ReplayCheckpoint {
  uint32_t frame = 0;
  std::vector<std::pair<std::string, uint64_t>> parts;
};

// A quick load while recording: the save's bytes, loaded after `frame` frames.
struct ReplayLoad {
  uint32_t frame = 0;
  std::vector<uint8_t> save;
};

struct Replay {
  uint32_t version = kReplayVersion;
  ReplaySettings settings;
  std::vector<ReplayDataFile> dataFiles;
  uint32_t seed = 0;
  std::vector<uint32_t> textureIds;  // before version 5 only
  std::vector<ReplayFrame> frames;
  std::vector<ReplayCheckpoint> checkpoints;  // in file order, frames increasing
  std::vector<ReplayLoad> loads;              // in file order, frames increasing
};

enum class ReplayError { None, Unreadable, NotAReplay, OtherVersion, CutShort, Corrupted };

// Reads a whole replay from memory. On failure *out is emptied, except that
// out->version holds the file's version once it was read (for OtherVersion).
ReplayError ParseReplay(const uint8_t* data, size_t size, Replay* out);
// Reads the file, then ParseReplay. A missing file or a folder is Unreadable.
ReplayError ReadReplayFile(const std::string& path, Replay* out);
// One line for stderr naming the file; `fileVersion` is used for OtherVersion.
std::string ReplayErrorText(ReplayError error, const std::string& path, uint32_t fileVersion = 0);

// The whole replay as file bytes (what ReplayWriter would write). False with
// a reason when the replay breaks the format's limits or its checkpoints do
// not fit its frames.
bool EncodeReplay(const Replay& replay, std::vector<uint8_t>* out, std::string* error);

// The game's eight data files under `folder`, in a fixed order; a file that
// cannot be read as a regular file is not present.
// With each of `missions` as missions/NAME.ivm after the data files.
std::vector<ReplayDataFile> HashDataFiles(const std::string& folder,
                                          const std::vector<std::string>& missions = {});
// The names whose presence or hash differ, or that only one side lists.
std::vector<std::string> DifferingDataFiles(const std::vector<ReplayDataFile>& recorded,
                                            const std::vector<ReplayDataFile>& current);
// One line for stderr naming the replay and the differing files.
std::string DifferingDataFilesText(const std::string& path, const std::vector<std::string>& names);

// Keeps the previous frame's values and the running checksum; the writer
// and EncodeReplay share it so that both produce the same bytes.
class ReplayEncoder {
 public:
  bool Header(const Replay& header, std::string* error);
  bool Frame(const ReplayFrame& frame, std::string* error);
  bool Checkpoint(const ReplayCheckpoint& checkpoint, std::string* error);
  bool Load(const ReplayLoad& load, std::string* error);
  void End();
  // Encoded bytes not yet taken; the owner empties it as it writes them out.
  std::vector<uint8_t>& bytes() { return bytes_; }
  uint32_t frames() const { return frames_; }

 private:
  void Put(const void* data, size_t size);
  void U8(uint8_t v) { Put(&v, 1); }
  void U32(uint32_t v);
  void U64(uint64_t v);

  std::vector<uint8_t> bytes_;
  uint64_t checksum_ = kFnvOffset;
  uint32_t frames_ = 0;
  bool anyCheckpoint_ = false;
  uint32_t lastCheckpoint_ = 0;
  bool anyLoad_ = false;
  uint32_t lastLoad_ = 0;
  ReplayFrame previous_;
};

// Streams a recording to "PATH.part" and renames it to PATH in Finish, so an
// unfinished recording never shows up under the real name. Every method
// returns false with error() set on failure; after a write failure the
// recording is lost and every later call fails too. Destruction without
// Finish removes the part file.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Uses the header fields of `header` (its frames and checkpoints are ignored).
  bool Open(const std::string& path, const Replay& header);
  bool Frame(const ReplayFrame& frame);
  // `checkpoint.frame` must be the number of frames written so far.
  bool Checkpoint(const ReplayCheckpoint& checkpoint);
  // `load.frame` must be the number of frames written so far.
  bool Load(const ReplayLoad& load);
  // Writes the end record, flushes to disk and renames the part file.
  bool Finish();
  // Drops the recording and removes the part file.
  void Abandon();

  bool isOpen() const { return part_.isOpen(); }
  uint32_t frames() const { return encoder_.frames(); }
  const std::string& error() const { return error_; }

 private:
  bool Flush(bool force);
  bool Fail(const std::string& why);
  bool NotOpen();

  PartFile part_;
  ReplayEncoder encoder_;
  std::string error_;
  bool failed_ = false;
};

// Writes a whole replay through ReplayWriter.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string* error);
