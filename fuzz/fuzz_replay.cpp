// Feeds arbitrary bytes to the replay reader. Whatever it accepts must
// survive a round trip, unless it keeps an older file's texture names, which
// the current format cannot hold and the writer refuses: written out again
// (always in the current format) it
// reads back equal, bit for bit, writes the same bytes again, and never takes
// more bytes than it was given, plus the key bindings and the mission's name
// an older file lacks (the writer leaves out what did not change; a
// hand-made file may not).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "fuzz/right_checksum.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameFrame(const ReplayFrame& a, const ReplayFrame& b) {
  return SameBits(a.frameFactor, b.frameFactor) && SameBits(a.gameTime, b.gameTime) &&
         a.hasMessage == b.hasMessage && a.message == b.message && a.wParam == b.wParam &&
         a.lParam == b.lParam && a.pointerX == b.pointerX && a.pointerY == b.pointerY &&
         a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight &&
         SameBits(a.worldX, b.worldX) && SameBits(a.worldY, b.worldY);
}

bool SameReplay(const Replay& a, const Replay& b) {
  const ReplaySettings &s = a.settings, &t = b.settings;
  if (s.keys != t.keys || s.mission != t.mission || s.fullscreen != t.fullscreen || s.screenWidth != t.screenWidth ||
      s.screenHeight != t.screenHeight || s.bumpMaps != t.bumpMaps ||
      s.debugOverlay != t.debugOverlay || s.scenarioMode != t.scenarioMode ||
      s.soundsEnabled != t.soundsEnabled || a.seed != b.seed || a.textureIds != b.textureIds ||
      a.dataFiles.size() != b.dataFiles.size() || a.frames.size() != b.frames.size() ||
      a.checkpoints.size() != b.checkpoints.size())
    return false;
  for (size_t i = 0; i < a.dataFiles.size(); ++i)
    if (a.dataFiles[i].name != b.dataFiles[i].name ||
        a.dataFiles[i].present != b.dataFiles[i].present || a.dataFiles[i].hash != b.dataFiles[i].hash)
      return false;
  for (size_t i = 0; i < a.frames.size(); ++i)
    if (!SameFrame(a.frames[i], b.frames[i])) return false;
  for (size_t i = 0; i < a.checkpoints.size(); ++i)
    if (a.checkpoints[i].frame != b.checkpoints[i].frame ||
        a.checkpoints[i].parts != b.checkpoints[i].parts)
      return false;
  if (a.loads.size() != b.loads.size()) return false;
  for (size_t i = 0; i < a.loads.size(); ++i)
    if (a.loads[i].frame != b.loads[i].frame || a.loads[i].save != b.loads[i].save) return false;
  return true;
}

void Check(const uint8_t* data, size_t size) {
  Replay replay;
  const ReplayError error = ParseReplay(data, size, &replay);
  if (ReplayErrorText(error, "fuzz.ivr", replay.version).empty()) std::abort();
  if (error != ReplayError::None) {
    if (!replay.frames.empty() || !replay.checkpoints.empty() || !replay.loads.empty())
      std::abort();
    return;
  }
  std::vector<uint8_t> first, second;
  std::string why;
  if (!replay.textureIds.empty()) {
    if (replay.version >= kReplayImageIndexVersion || EncodeReplay(replay, &first, &why))
      std::abort();
    return;
  }
  if (!EncodeReplay(replay, &first, &why)) std::abort();
  const size_t added = (replay.version < 2 ? 1 + kReplayKeyCount : 0) +
                       (replay.version < 3 ? 1 + replay.settings.mission.size() : 0);
  if (first.size() > size + added) std::abort();
  Replay again;
  if (ParseReplay(first.data(), first.size(), &again) != ReplayError::None) std::abort();
  if (again.version != kReplayVersion || !SameReplay(replay, again)) std::abort();
  if (!EncodeReplay(again, &second, &why) || second != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size);
  const std::vector<uint8_t> fixed = WithRightChecksum(data, size);
  if (!fixed.empty()) Check(fixed.data(), fixed.size());
  return 0;
}
