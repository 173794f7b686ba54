/*
 * Turns the game's settings into their replay form and back, and takes a checkpoint made of the
 * state hash's named parts. It also rebuilds, from an older recording's list of texture ids, the
 * number each catalogue image was hashed by.
 */
#include "app/replay/snapshot.h"

#include "core/settings.h"
#include "data/design_images.h"
#include "render/textures.h"
#include "sim/state_hash.h"

ReplaySettings CurrentSettings(Game& game) {
  // Each bool becomes 0 or 1 in the replay's int fields. ApplySettings reads any non-zero value
  // back as true.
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
  // The mission file is cleared, so the replayed game finds its mission by the recorded name
  // alone.
  game.settings.missionFile.clear();
}

ReplayCheckpoint CheckpointNow(const Game& game, uint32_t frame,
                               const ImageHashNumbers& imageNumbers) {
  ReplayCheckpoint c;
  c.frame = frame;
  const auto hashes = StatePartHashes(game, imageNumbers);
  // One named pair per state part, in the StatePart enum's order from 0 to kStatePartCount - 1.
  for (int32_t p = 0; p < kStatePartCount; ++p) {
    c.parts.emplace_back(StatePartName(static_cast<StatePart>(p)), hashes[static_cast<size_t>(p)]);
  }
  return c;
}

ImageHashNumbers RecordedImageNumbers(const DesignCatalogue& catalogue,
                                      const std::vector<uint32_t>& textureIds) {
  ImageHashNumbers numbers;
  size_t next = 0;
  // Hands out ids strictly in order, and 0 for every call once the list runs out.
  const auto take = [&] { return next < textureIds.size() ? textureIds[next++] : 0u; };
  for (const std::string& name : catalogue.images) {
    const DesignImageKinds kinds = DesignImageKindsOf(name);
    uint32_t number = kNoImageTexture;  // never loaded
    // Each kind present takes the next id, so a name with both kinds keeps the second. Example:
    // images A (bmp only), B (both) and C (neither) with ids 7, 8 and 9 give A 7, B 9 and C
    // kNoImageTexture.
    if (kinds.bmp) number = take();
    if (kinds.tga) number = take();
    numbers.push_back(number);
  }
  return numbers;
}
