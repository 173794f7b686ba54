// One game as one value: the world, the shared random generator, the clock,
// the options, the settings it was started with, the design catalogue, the
// mission and its progress, the players, and what the frame reported. Every
// function that steps the game takes it (or the part it changes) as a
// parameter; the drawing takes it by const reference. A reset is a fresh value.
#pragma once
#include <cstdint>
#include <vector>

#include "core/clock.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/events.h"
#include "sim/records.h"

// The program's bookkeeping around the frame: its result, the restart and
// next-mission keys, and the seeds that restarts take.
struct Session {
  // The parameter of the last message taken: the program's result.
  int32_t exitCode = 0;
  // This frame's message was a fresh press of the new-game key.
  bool restartPressed = false;
  // This frame took a fresh press of N on a won mission that has a next one.
  bool nextMissionPressed = false;
  // Restarts while recording or playing back follow from the recorded seed
  // and the number of restarts so far, so a replay restarts the same way.
  bool seeded = false;
  uint32_t seedBase = 0;
  uint32_t restarts = 0;
};

struct Game {
  World world;
  RandomGenerator random;
  Clock clock;
  Options options;
  Settings settings;
  DesignCatalogue catalogue;
  MissionScript mission;
  MissionState missionState;
  // Single player is a list of one.
  std::vector<Player> players = std::vector<Player>(1);
  // What this frame's simulation wants heard and felt.
  std::vector<FrameEvent> frameEvents;
  Session session;
};
