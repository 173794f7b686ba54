#include "app/replay/snapshot.h"

#include "core/settings.h"
#include "sim/state_hash.h"

ReplaySettings CurrentSettings() {
  return {fullscreen ? 1 : 0,    screenWidth,          screenHeight,          bumpMaps ? 1 : 0,
          debugOverlay ? 1 : 0, scenarioMode ? 1 : 0, soundsEnabled ? 1 : 0, keyBindings,
          missionName};
}

void ApplySettings(const ReplaySettings& s) {
  fullscreen = s.fullscreen != 0;
  screenWidth = s.screenWidth;
  screenHeight = s.screenHeight;
  bumpMaps = s.bumpMaps != 0;
  debugOverlay = s.debugOverlay != 0;
  scenarioMode = s.scenarioMode != 0;
  soundsEnabled = s.soundsEnabled != 0;
  keyBindings = s.keys;
  missionName = s.mission;
  missionFile.clear();
}

ReplayCheckpoint CheckpointNow(uint32_t frame) {
  ReplayCheckpoint c;
  c.frame = frame;
  const auto hashes = StatePartHashes();
  for (int32_t p = 0; p < kStatePartCount; ++p) {
    c.parts.emplace_back(StatePartName(static_cast<StatePart>(p)), hashes[static_cast<size_t>(p)]);
  }
  return c;
}
