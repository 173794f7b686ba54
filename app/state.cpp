/*
 * Resets the game's globals by calling each subsystem's own reset in turn; a subsystem that gains
 * globals needs its reset call added to ResetGameState.
 */
#include "app/state.h"

#include "app/clock.h"
#include "app/settings.h"
#include "app/window.h"
#include "control/commands.h"
#include "control/scenario.h"
#include "control/tracking.h"
#include "data/designs.h"
#include "data/newgame.h"
#include "render/camera.h"
#include "render/menus.h"
#include "render/textures.h"
#include "sim/world.h"

void ResetGameState() {
  ResetClockState();
  ResetSettings();
  ResetInputState();
  ResetWorldState();
  ClearDesigns();
  ResetProfileState();
  ResetCommandState();
  ResetTrackingState();
  ResetScenarioState();
  ResetCameraState();
  ResetMenuState();
  ResetTextureState();
}
