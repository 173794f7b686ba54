// Feeds arbitrary bytes to the replay reader. Whatever it accepts must
// survive a round trip: written out again it reads back and writes the same
// bytes, and never more than it was given (the writer leaves out what did
// not change; a hand-made file may not).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  const ReplayError error = ParseReplay(data, size, &replay);
  if (ReplayErrorText(error, "fuzz.ivr", replay.version).empty()) std::abort();
  if (error != ReplayError::None) {
    if (!replay.frames.empty() || !replay.checkpoints.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> first, second;
  std::string why;
  if (!EncodeReplay(replay, &first, &why)) std::abort();
  if (first.size() > size) std::abort();
  Replay again;
  if (ParseReplay(first.data(), first.size(), &again) != ReplayError::None) std::abort();
  if (!EncodeReplay(again, &second, &why) || second != first) std::abort();
  return 0;
}
