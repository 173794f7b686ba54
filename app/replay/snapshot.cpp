#include "app/replay/snapshot.h"

#include "core/settings.h"
#include "sim/state_hash.h"

ReplaySettings CurrentSettings(Game& game) {
  return {game.settings.fullscreen ? 1 : 0,
          game.settings.screenWidth,
          game.settings.screenHeight,
          game.settings.bumpMaps ? 1 : 0,
          game.settings.debugOverlay ? 1 : 0,
          game.settings.scenarioMode ? 1 : 0,
          game.settings.soundsEnabled ? 1 : 0,
          game.settings.keyBindings,
          game.settings.missionName};
}

void ApplySettings(Game& game, const ReplaySettings& s) {
  game.settings.fullscreen = s.fullscreen != 0;
  game.settings.screenWidth = s.screenWidth;
  game.settings.screenHeight = s.screenHeight;
  game.settings.bumpMaps = s.bumpMaps != 0;
  game.settings.debugOverlay = s.debugOverlay != 0;
  game.settings.scenarioMode = s.scenarioMode != 0;
  game.settings.soundsEnabled = s.soundsEnabled != 0;
  game.settings.keyBindings = s.keys;
  game.settings.missionName = s.mission;
  game.settings.missionFile.clear();
}

ReplayCheckpoint CheckpointNow(Game& game, uint32_t frame) {
  ReplayCheckpoint c;
  c.frame = frame;
  const auto hashes = StatePartHashes(game);
  for (int32_t p = 0; p < kStatePartCount; ++p) {
    c.parts.emplace_back(StatePartName(static_cast<StatePart>(p)), hashes[static_cast<size_t>(p)]);
  }
  return c;
}
