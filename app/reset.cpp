#include "app/reset.h"

#include "app/session.h"
#include "control/camera.h"
#include "control/overlay_controls.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/view.h"
#include "data/design_textures.h"
#include "data/designs.h"
#include "data/reader.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "render/pointer.h"
#include "render/ships.h"
#include "render/screenshot.h"
#include "render/textures.h"
#include "sim/events.h"
#include "sim/world.h"

void InstallGameHooks() {
  SetDesignImageLoader(LoadImageTexture);
  SetPointerUnprojector(UnprojectWithGlMatrices);
}

void ResetGameState() {
  // platform
  platform::ClearMessages();
  platform::ClearPlayedSounds();
  platform::SetMessageBoxHook(nullptr);
  // core
  ResetClockState();
  ResetRandomState();
  ResetSettings();
  ResetInputState();
  ResetViewState();
  ResetOptionsState();
  ResetPlayerState();
  ClearMission();
  ResetHooks();
  InstallGameHooks();
  // data
  SetDataFileSource(nullptr);
  ClearDesigns();
  ClearDesignTextureCache();
  // sim
  ResetWorldState();
  ClearFrameEvents();
  // control
  ResetFrameView();
  ResetOverlayControls();
  // render
  ResetDrawnCounts();
  ResetTextureState();
  ResetScreenshotState();
  // app
  ResetSessionState();
}
