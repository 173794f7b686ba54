// Fuzzes the data-file reader, the design catalogue, the player profile and
// the first ship creations. The input is split at 0xFF bytes into the eight
// data files (in load order, then Data/Player.ivd); files without a piece
// are missing. Design textures are answered without GL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/newgame.h"
#include "app/state.h"
#include "core/hooks.h"
#include "sim/world.h"

namespace {

const char* const kDataFiles[] = {"Data/Engines.ivd",  "Data/Weapons.ivd",     "Data/Turrets.ivd",
                                  "Data/Sensors.ivd",  "Data/Reactors.ivd",    "Data/HyperDrives.ivd",
                                  "Data/Ships.ivd",    "Data/Player.ivd"};

TextureId FakeTexture(const std::string& name, ImageFormat) {
  return static_cast<TextureId>(100 + name.size());
}

std::string scratchFolder;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

// Data/ paths are relative to the working directory, so every input is run
// inside one scratch folder (removed at exit); the fuzzer's own relative
// paths need the original directory back afterwards.
void MakeScratchFolder() {
  if (!scratchFolder.empty()) return;
  // Memory-backed when we can: the data files are rewritten on every input.
  std::error_code error;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, error) || access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "fuzz-data-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  scratchFolder = pattern;
  std::atexit(RemoveScratchFolder);
  std::filesystem::create_directory(scratchFolder + "/Data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakeScratchFolder();
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratchFolder);
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (const char* path : kDataFiles) {
    if (start > input.size()) {
      std::filesystem::remove(path);
      continue;
    }
    size_t end = input.find('\xFF', start);
    if (end == std::string::npos) end = input.size();
    std::ofstream(path, std::ios::binary) << input.substr(start, end - start);
    start = end + 1;
  }

  ResetGameState();
  SetDesignImageLoader(FakeTexture);
  NewGame();
  // The ships the mission and the spawn command would create next.
  for (int32_t design = 0; design < 4; ++design) CreateShip(design, 1, 10, 20);
  while (!ships.empty()) RemoveShip(0);
  ResetGameState();
  std::filesystem::current_path(home);
  return 0;
}
