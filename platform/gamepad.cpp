// Game controllers (SDL's game-controller interface): the pad's buttons and
// stick become the same key and button messages the keyboard and mouse send,
// so the game, and a replay of it, cannot tell them apart.
#include <SDL.h>

#include <map>

#include "platform/gamepad.h"
#include "platform/messages.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

// What a pad can do; each becomes a key (or the left button) held or not.
enum PadInput {
  PadForward, PadBackward, PadLeft, PadRight, PadFire, PadTurretToggle, PadTurretFire,
  PadNextShip, PadPreviousShip, PadPause, PadQuit, PadInputCount,
};

// Half the stick's travel or the trigger's pull counts as pressed.
constexpr int kStickThreshold = 16384;
constexpr int kTriggerThreshold = 16384;

GamepadKeys padKeys;
// The open pads by instance id, and what each holds.
struct Pad {
  SDL_GameController* controller;
  bool held[PadInputCount];
};
std::map<SDL_JoystickID, Pad> pads;
// What the messages sent so far say is held, over all pads.
bool sent[PadInputCount] = {};

void ReadPad(Pad& pad) {
  SDL_GameController* c = pad.controller;
  auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
  auto axis = [c](SDL_GameControllerAxis a) { return static_cast<int>(SDL_GameControllerGetAxis(c, a)); };
  pad.held[PadForward] = button(SDL_CONTROLLER_BUTTON_DPAD_UP) ||
                         axis(SDL_CONTROLLER_AXIS_LEFTY) < -kStickThreshold;
  pad.held[PadBackward] = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ||
                          axis(SDL_CONTROLLER_AXIS_LEFTY) > kStickThreshold;
  pad.held[PadLeft] = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ||
                      axis(SDL_CONTROLLER_AXIS_LEFTX) < -kStickThreshold;
  pad.held[PadRight] = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
                       axis(SDL_CONTROLLER_AXIS_LEFTX) > kStickThreshold;
  pad.held[PadFire] = button(SDL_CONTROLLER_BUTTON_A);
  pad.held[PadTurretToggle] = button(SDL_CONTROLLER_BUTTON_B);
  pad.held[PadTurretFire] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
  pad.held[PadNextShip] = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  pad.held[PadPreviousShip] = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  pad.held[PadPause] = button(SDL_CONTROLLER_BUTTON_START);
  pad.held[PadQuit] = button(SDL_CONTROLLER_BUTTON_BACK);
}

int KeyOf(int input) {
  switch (input) {
    case PadForward: return padKeys.forward;
    case PadBackward: return padKeys.backward;
    case PadLeft: return padKeys.left;
    case PadRight: return padKeys.right;
    case PadFire: return padKeys.fire;
    case PadTurretToggle: return padKeys.turretToggle;
    case PadNextShip: return padKeys.nextShip;
    case PadPreviousShip: return padKeys.previousShip;
    case PadPause: return padKeys.pause;
    case PadQuit: return VkEscape;
    default: return 0;
  }
}

// Sends a message for every input whose held state, over all pads, changed.
void SendChanges() {
  for (int i = 0; i < PadInputCount; ++i) {
    bool held = false;
    for (const auto& [id, pad] : pads) held = held || pad.held[i];
    if (held == sent[i]) continue;
    sent[i] = held;
    if (i == PadTurretFire) {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      PostMouseButton(held, x, y);
    } else {
      PostKey(KeyOf(i), held);
    }
  }
}

void Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads.count(id)) {  // already open: SDL counts its own reference
    SDL_GameControllerClose(c);
    return;
  }
  Pad pad{c, {}};
  ReadPad(pad);
  pads[id] = pad;
  SendChanges();
}

void Close(SDL_JoystickID id) {
  const auto it = pads.find(id);
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads.erase(it);
  SendChanges();  // whatever it held is let go
}

}  // namespace

void SetGamepadKeys(const GamepadKeys& keys) { padKeys = keys; }

bool InitGamepads() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  // Pads keep working while another window has the focus, like the keyboard
  // does not; without this SDL drops their events then.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void CloseGamepads() {
  for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
  pads.clear();
  for (bool& s : sent) s = false;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int OpenGamepadCount() { return static_cast<int>(pads.size()); }

void TranslateGamepadEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = pads.find(e.cbutton.which);
      if (it == pads.end()) break;
      ReadPad(it->second);
      SendChanges();
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
