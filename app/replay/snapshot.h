// What a replay keeps of the game besides its inputs: the settings in force
// and the state hash split into parts, taken every so many frames.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "app/replay/file.h"

// The game writes a checkpoint every this many frames, and one at the end.
constexpr uint32_t kCheckpointEvery = 60;

ReplaySettings CurrentSettings(Game& game);
void ApplySettings(Game& game, const ReplaySettings& settings);
ReplayCheckpoint CheckpointNow(Game& game, uint32_t frame);
