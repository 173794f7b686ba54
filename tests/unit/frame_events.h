// What the simulation reported for the player to hear and feel, as the
// tests read it.
#pragma once
#include <string>
#include <vector>

#include "sim/events.h"
#include "tests/test_game.h"

// The sounds queued since the list was last cleared, in order.
inline std::vector<std::string> QueuedSounds() {
  std::vector<std::string> sounds;
  for (const FrameEvent& e : game.frameEvents) {
    if (e.kind == FrameEventKind::Sound) sounds.emplace_back(e.sound ? e.sound : "");
  }
  return sounds;
}

// The shake strengths queued, in order.
inline std::vector<float> QueuedShakes() {
  std::vector<float> shakes;
  for (const FrameEvent& e : game.frameEvents) {
    if (e.kind == FrameEventKind::Shake) shakes.push_back(e.shake);
  }
  return shakes;
}
