// Plays what the replay reader accepts: arbitrary bytes are read with every
// value checked, and a replay that passes is played headless for up to 300
// frames through the game's own frame, on the shipped data files. Built with
// ASan, UBSan and float-cast-overflow, so no value that reading accepts may
// lead the game into undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/playback.h"
#include "app/replay/values.h"
#include "app/reset.h"
#include "fuzz/right_checksum.h"
#include "tests/test_game.h"

namespace {

constexpr size_t kFramesPlayed = 300;

void Play(const uint8_t* data, size_t size) {
  static Replay replay;
  std::string problem;
  if (ParseCheckedReplay(data, size, &replay, &problem) != ReplayError::None) return;
  // The shipped data files, read as the game reads them from its folder;
  // the fuzzer's own paths stay relative to where it was started.
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr || chdir(IV_SOURCE_DIR "/content") != 0) std::abort();
  ResetGameState(game);
  PlaybackOptions options;
  options.headless = true;
  options.maxFrames = kFramesPlayed;
  options.printOutcome = false;
  PlayLoadedReplay(game, replay, "fuzz.ivr", options);
  ResetGameState(game);
  if (chdir(here) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> fixed = WithRightChecksum(data, size);
  if (!fixed.empty()) {
    Play(fixed.data(), fixed.size());
    return 0;
  }
  Play(data, size);
  return 0;
}
