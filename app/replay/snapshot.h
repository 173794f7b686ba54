// What a replay keeps of the game besides its inputs: the settings in force
// and the state hash split into parts, taken every so many frames.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "app/replay/file.h"
#include "data/designs.h"
#include "sim/state_hash.h"

// The game writes a checkpoint every this many frames, and one at the end.
constexpr uint32_t kCheckpointEvery = 60;

ReplaySettings CurrentSettings(Game& game);
void ApplySettings(Game& game, const ReplaySettings& settings);
// The state hash's parts now; `imageNumbers` as StatePartHashes takes them.
ReplayCheckpoint CheckpointNow(const Game& game, uint32_t frame,
                               const ImageHashNumbers& imageNumbers = {});
// The numbers a replay before version 5 hashed the catalogue's images by: the
// texture names its recording's loader handed out, one per load in the
// catalogue's image order (a name with both "bmp" and "tga" was loaded twice
// and kept the second; one with neither was never loaded and counted 50).
ImageHashNumbers RecordedImageNumbers(const DesignCatalogue& catalogue,
                                      const std::vector<uint32_t>& textureIds);
