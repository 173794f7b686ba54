// Fuzzes the data-file reader, the design catalogue, the player profile and
// the first ship creations. The input is split at 0xFF bytes into the eight
// data files (in load order, then Data/Player.ivd); files without a piece
// are missing. The files are served from memory and design textures are
// answered without GL, so nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/newgame.h"
#include "app/reset.h"
#include "core/hooks.h"
#include "data/layout.h"
#include "data/reader.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

// The load order of the layout tables, then the profile.
const std::vector<const char*>& DataFiles() {
  static const std::vector<const char*> files = [] {
    std::vector<const char*> paths;
    for (const FileLayout& file : DesignFileLayouts()) paths.push_back(file.path);
    paths.push_back(ProfileFileLayout().path);
    return paths;
  }();
  return files;
}
std::vector<std::string> pieces;
std::vector<bool> present;

bool ServePiece(const char* path, std::string* text) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (std::strcmp(path, DataFiles()[i]) == 0) {
      if (!present[i]) return false;
      *text = pieces[i];
      return true;
    }
  return false;
}

TextureId FakeTexture(void*, const std::string& name, ImageFormat) {
  return static_cast<TextureId>(100 + name.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  pieces.resize(DataFiles().size());
  present.resize(DataFiles().size());
  size_t start = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    present[i] = start <= input.size();
    if (!present[i]) continue;
    size_t end = input.find('\xFF', start);
    if (end == std::string::npos) end = input.size();
    pieces[i].assign(input, start, end - start);
    start = end + 1;
  }

  ResetGameState(game);
  SetDesignImageLoader(FakeTexture, nullptr);
  SetDataFileSource(ServePiece);
  NewGame(game);
  // The ships the mission and the spawn command would create next.
  for (int32_t design = 0; design < 4; ++design) CreateShip(game, design, 1, 10, 20);
  while (!game.world.ships.empty()) RemoveShip(game, 0);
  ResetGameState(game);
  return 0;
}
