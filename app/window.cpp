/*
 * Opens the game window and its GL context, sets up the centred orthographic view, and turns
 * window messages into the host player's key table. CreateGameWindow runs in order: display mode,
 * window, context, swap interval, view, extension checks, GL state. Each failure from the window
 * step onwards tears down through DestroyGameWindow before it returns false. ResizeView is reached
 * both from creation and from size messages, and it does nothing without a GL context. WindowProc
 * handles size and close itself and passes every other message to TakeInputMessage for player 0.
 */
#include "app/window.h"

#include <cstring>

#include "core/player.h"
#include "core/settings.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "render/gl.h"

namespace {

bool ExtensionPresent(const char* name) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // A plain substring search over the driver's space-separated extension list; a null list counts
  // as no extensions.
  return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

void SetKey(Player& player, uintptr_t code, uint8_t down) {
  // Key codes of 256 or more are ignored rather than written into keys.
  if (code < 256) player.keys[code] = down;
}

}  // namespace

bool CreateGameWindow(Game& game, const char* title, int32_t width, int32_t height, int32_t bits,
                      bool fullscreenWanted) {
  using platform::BoxButtons;
  using platform::BoxIcon;

  // Recorded before the mode change so that DestroyGameWindow knows whether a display mode must be
  // restored.
  game.settings.fullscreen = fullscreenWanted;
  platform::Init();

  if (game.settings.fullscreen && !platform::ChangeDisplayMode(width, height, bits)) {
    if (platform::ShowMessageBox(
            "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
            "Mode Instead?",
            "Pane GL", BoxButtons::YesNo, BoxIcon::Exclamation)) {
      // The mode change failed, so there is no display mode to restore and the window opens
      // windowed.
      game.settings.fullscreen = false;
    } else {
      platform::ShowMessageBox("Program Will Now Close.", "ERROR", BoxButtons::Ok, BoxIcon::Stop);
      return false;
    }
  }

  // The game draws its own pointer.
  platform::ShowCursor(false);

  if (!platform::CreateWindow(title, width, height, game.settings.fullscreen)) {
    // Also restores the display mode when fullscreen had changed it.
    DestroyGameWindow(game);
    platform::ShowMessageBox("Window Creation Error.", "ERROR", BoxButtons::Ok,
                             BoxIcon::Exclamation);
    return false;
  }

  platform::CreateGlContext();
  // Where the driver offers it; nothing is said when it does not.
  if (game.settings.vsync != kVsyncDriverDefault) platform::SetSwapInterval(game.settings.vsync);

  platform::ShowAndFocusWindow();
  // Needs the context made just above, since ResizeView returns early without one.
  ResizeView(game, width, height);

  if (!ExtensionPresent("GL_ARB_multitexture")) {
    DestroyGameWindow(game);
    platform::ShowMessageBox(
        "Your Video Card Does Not Support Multitexturing\nIron Veil Will Now Close",
        "Iron Veil Error", BoxButtons::Ok, BoxIcon::Stop);
    return false;
  }

  if (!ExtensionPresent("GL_EXT_texture_env_dot3") && game.settings.bumpMaps) {
    game.settings.bumpMaps = false;
    // The cursor is shown for the message box and then hidden again.
    platform::ShowCursor(true);
    platform::ShowMessageBox(
        "Your Video Card Does Not Support Hardware Bump Mapping\nFeature has been Disabled",
        "Iron Veil Warning", BoxButtons::Ok, BoxIcon::Exclamation);
    platform::ShowCursor(false);
  }

  InitGlState();
  return true;
}

void DestroyGameWindow(Game& game) {
  if (game.settings.fullscreen) {
    platform::RestoreDisplayMode();
    platform::ShowCursor(true);
  }
  if (platform::HasGlContext()) platform::DeleteGlContext();
  platform::DestroyWindow();
}

void ResizeView(Game& game, int32_t width, int32_t height) {
  // Headless playback takes recorded size messages with no GL at all.
  if (!platform::HasGlContext()) return;
  // A zero height is raised to 1 before it reaches the viewport.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Always the configured size: a window of another size shows the same
  // part of the world, stretched.
  const int32_t halfW = game.settings.screenWidth / 2;
  const int32_t halfH = game.settings.screenHeight / 2;
  // For 1024 x 768 this is glOrtho(-512, 512, -384, 384, 1, 0): the world origin sits at the
  // window centre, one unit per configured pixel.
  glOrtho(-halfW, halfW, -halfH, halfH, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void InitGlState() {
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
}

intptr_t WindowProc(Game& game, void* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::MsgSize:
      // The width is in the low 16 bits and the height in the next 16; lParam 0x03000400 gives
      // 1024 x 768.
      ResizeView(game, static_cast<int32_t>(lParam & 0xFFFF),
                 static_cast<int32_t>((lParam >> 16) & 0xFFFF));
      return 0;
    case platform::MsgActivate:
      return 0;
    case platform::MsgClose:
      platform::PostQuitMessage(0);
      return 0;
    default:
      // The system's default handling has nothing more to do here.
      TakeInputMessage(game.players[0], message, wParam);
      return 0;
  }
}

bool TakeInputMessage(Player& player, unsigned message, uintptr_t wParam) {
  switch (message) {
    case platform::MsgKeyDown:
      SetKey(player, wParam, 1);
      return true;
    case platform::MsgKeyUp:
      SetKey(player, wParam, 0);
      return true;
    case platform::MsgLButtonDown:
      // Mouse buttons share the key table, stored under their virtual-key slots, so the rest of
      // the game reads them like keys.
      player.keys[platform::VkLButton] = 1;
      return true;
    case platform::MsgLButtonUp:
      player.keys[platform::VkLButton] = 0;
      return true;
    case platform::MsgRButtonDown:
      player.keys[platform::VkRButton] = 1;
      return true;
    case platform::MsgRButtonUp:
      player.keys[platform::VkRButton] = 0;
      return true;
    case platform::MsgMouseWheel:
      // Only the low 32 bits of wParam are kept, read as a signed value, so a downward (negative)
      // wheel step stays negative.
      player.wheelDelta = static_cast<int32_t>(static_cast<uint32_t>(wParam));
      return true;
    default:
      return false;
  }
}
