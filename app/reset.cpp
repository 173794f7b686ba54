/*
 * Resets the whole program to its starting point and installs the program's own clock counter,
 * pointer reader and pointer unprojection into the core layer's hooks. ResetGameState clears the
 * platform queues first, then the hooks, reinstalls them, and replaces the game last.
 */
#include "app/reset.h"

#include "app/session.h"
#include "control/camera.h"
#include "control/overlay_controls.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "data/reader.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/pointer.h"
#include "render/textures.h"
#include "sim/events.h"
#include "sim/world.h"

namespace {

// The game's own pointer reader: the platform's pointer position and client size, with no
// recording in between.
void ReadWindowPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  platform::GetPointerPosition(x, y);
  platform::GetWindowClientSize(clientWidth, clientHeight);
}

}  // namespace

void InstallGameHooks() {
  // The machine's services the simulation reads through core/ without linking them.
  SetClockCounter(platform::PerformanceCounter, platform::PerformanceFrequency);
  SetWindowPointerReader(ReadWindowPointer);
  SetPointerUnprojector(UnprojectWithGlMatrices);
}

void ResetGameState(Game& game) {
  // platform
  platform::ClearMessages();
  platform::ClearPlayedSounds();
  platform::SetMessageBoxHook(nullptr);
  // core: the machine's clock and the hooks
  ResetClockState();
  // The hooks are cleared before InstallGameHooks runs, so any hook a test or a recording
  // installed is gone and only the game's own remain.
  ResetHooks();
  InstallGameHooks();
  // data
  SetDataFileSource(nullptr);
  // the game itself
  game = Game{};
}
