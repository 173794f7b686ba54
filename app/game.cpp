#include "app/game.h"

#include "app/newgame.h"
#include "app/state.h"
#include "app/window.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/settings.h"
#include "data/design_textures.h"
#include "data/designs.h"
#include "platform/platform.h"
#include "render/scene.h"
#include "render/textures.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"

int32_t exitCode = 0;

bool PumpMessage() {
  platform::Message msg;
  if (!platform::PeekMessage(&msg)) return false;
  // The program's result is the parameter of the last message taken.
  exitCode = static_cast<int32_t>(msg.wParam);
  if (msg.message == platform::MsgQuit) return true;
  WindowProc(nullptr, msg.message, msg.wParam, msg.lParam);
  return false;
}

void RunGame() {
  BuildFonts();
  NewGame();
  LoadTextures();

  // Measure from here, so the first frame's factor is the time of that
  // frame and not the time spent loading.
  StartClock();

  bool quit = false;
  while (!quit && !keys[platform::VkEscape]) {
    quit = PumpMessage();
    TickFrameClock();
    ApplyPlayerCommands();
    TrackPlayerShip();
    UpdateShips();
    UpdateEffects();
    DrawFrame();
    platform::SwapBuffers();
  }

  ShutdownWorld();
}

void ShutdownWorld() {
  ResetWorldState();
  ClearDesigns();
  ClearDesignTextureCache();
}

int ProgramEntry() {
  platform::InstallTerminationHandler();
  InstallGameHooks();
  ReadSettings();
  if (!CreateGameWindow("Iron Veil Vevid v1.3", screenWidth, screenHeight, 32, fullscreen)) {
    return 0;
  }
  platform::DisableScreenSaver();
  RunGame();
  // GL names go while their context still exists.
  FreeTextures();
  FreeFonts();
  DestroyGameWindow();
  platform::CloseSound();
  return exitCode;
}
