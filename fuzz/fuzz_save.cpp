// Reads arbitrary bytes as a saved game. Mutated files hardly ever keep a
// right checksum, so it is made right first and the body is explored: what
// the reader accepts must write back to the same bytes, and must restore on
// the shipped data files (every index checked) and play 60 frames through the
// game's own frame. Built with ASan, UBSan and float-cast-overflow, so no
// value the reader accepts may lead the game into undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "app/reset.h"
#include "app/save/save_file.h"
#include "core/fnv1a.h"

namespace {

void Load(const uint8_t* data, size_t size) {
  auto saved = std::make_unique<SavedGame>();
  std::string problem;
  if (ParseSave(data, size, saved.get(), &problem) != SaveError::None) return;
  if (EncodeSave(saved->game, saved->dataFiles, saved->version) !=
      std::vector<uint8_t>(data, data + size))
    std::abort();  // what was accepted must be what is written
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr || chdir(IV_SOURCE_DIR "/content") != 0) std::abort();
  auto game = std::make_unique<Game>();
  ResetGameState(*game);
  if (RestoreSave(std::move(*saved), game.get(), &problem) == SaveError::None) {
    for (int n = 0; n < 60; ++n) {
      FrameInput input;
      input.recordedClock = true;
      input.frameFactor = 0.7;
      input.gameTime = game->clock.gameTime + 0.07;
      StepFrame(*game, input);
    }
  }
  ResetGameState(*game);
  if (chdir(here) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 20) {
    std::vector<uint8_t> fixed(data, data + size);
    const uint64_t sum = Fnv1a64(data, size - 8);
    for (int i = 0; i < 8; ++i) fixed[size - 8 + i] = static_cast<uint8_t>(sum >> (8 * i));
    Load(fixed.data(), fixed.size());
  }
  Load(data, size);
  return 0;
}
