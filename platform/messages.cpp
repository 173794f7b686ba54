// The Win32-style message queue: SDL events become messages with the
// numbers the game's window procedure knows, taken one at a time.
#include "platform/messages.h"

#include <SDL.h>

#include <csignal>
#include <deque>

#include "platform/platform_internal.h"

namespace platform {
namespace {

std::deque<Message> queue;
// Like the system's quit flag: the quit message comes out only once every
// other message has been taken.
bool quitPosted = false;
int quitCode = 0;

volatile std::sig_atomic_t terminationRequested = 0;

void OnTerminate(int) { terminationRequested = 1; }

// Mouse-key flags of the button and wheel messages.
enum : unsigned { MkLButton = 0x01, MkRButton = 0x02, MkShift = 0x04, MkControl = 0x08, MkMButton = 0x10 };

unsigned ButtonState() {
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  const SDL_Keymod mods = SDL_GetModState();
  unsigned state = 0;
  if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) state |= MkLButton;
  if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) state |= MkRButton;
  if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) state |= MkMButton;
  if (mods & KMOD_SHIFT) state |= MkShift;
  if (mods & KMOD_CTRL) state |= MkControl;
  return state;
}

intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<uint32_t>(x & 0xFFFF));
}

void Append(unsigned message, uintptr_t wParam, intptr_t lParam) {
  Message m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  queue.push_back(m);
}

void TranslateKey(const SDL_KeyboardEvent& key) {
  const int vk = VirtualKeyFromSdlKey(key.keysym.sym);
  if (vk == 0) return;
  // Alt combinations, Alt itself and F10 are system keys: they go to the
  // system's menu handling and never reach the game's key table.
  if (vk == VkMenu || vk == VkF10 || (key.keysym.mod & KMOD_ALT)) return;
  // lParam: repeat count 1; bit 30 = was down before; bit 31 = being released.
  uint32_t lParam = 1;
  lParam |= static_cast<uint32_t>(key.keysym.scancode & 0xFF) << 16;
  if (key.type == SDL_KEYDOWN && key.repeat) lParam |= 1u << 30;
  if (key.type == SDL_KEYUP) lParam |= (1u << 30) | (1u << 31);
  Append(key.type == SDL_KEYDOWN ? MsgKeyDown : MsgKeyUp, static_cast<uintptr_t>(vk),
         static_cast<intptr_t>(lParam));
}

void TranslateButton(const SDL_MouseButtonEvent& button) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  unsigned message = 0;
  unsigned flag = 0;
  switch (button.button) {
    case SDL_BUTTON_LEFT: message = down ? MsgLButtonDown : MsgLButtonUp; flag = MkLButton; break;
    case SDL_BUTTON_RIGHT: message = down ? MsgRButtonDown : MsgRButtonUp; flag = MkRButton; break;
    case SDL_BUTTON_MIDDLE: message = down ? MsgMButtonDown : MsgMButtonUp; flag = MkMButton; break;
    default: return;
  }
  // SDL's button state is already past this event's time; this button's own
  // bit is known from the event.
  const unsigned state = down ? (ButtonState() | flag) : (ButtonState() & ~flag);
  Append(message, state, PackPoint(button.x, button.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel) {
  int notches = wheel.y;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;  // sideways scrolling: the game has no use for it
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  Append(MsgMouseWheel, PackWheelParam(notches * 120, ButtonState()), PackPoint(x, y));
}

}  // namespace

void PostKey(int virtualKey, bool down) {
  uint32_t lParam = 1;
  if (!down) lParam |= (1u << 30) | (1u << 31);
  Append(down ? MsgKeyDown : MsgKeyUp, static_cast<uintptr_t>(virtualKey),
         static_cast<intptr_t>(lParam));
}

void PostMouseButton(bool down, int x, int y) {
  const unsigned state = down ? (ButtonState() | MkLButton) : (ButtonState() & ~MkLButton);
  Append(down ? MsgLButtonDown : MsgLButtonUp, state, PackPoint(x, y));
}

namespace {

void TranslateWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Append(MsgSize, 0, PackSizeParam(w.data1, w.data2));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Append(MsgActivate, 1, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Append(MsgActivate, 0, 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Append(MsgClose, 0, 0);
      break;
    default:
      break;
  }
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(e.wheel);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      TranslateGamepadEvent(e);
      break;
    default:
      // Pointer motion, text input and SDL's own quit (which only follows
      // the window's close request) are not messages.
      break;
  }
}

void GatherEvents() {
  if (terminationRequested) {
    terminationRequested = 0;
    Append(MsgClose, 0, 0);
  }
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

}  // namespace

uintptr_t PackWheelParam(int delta, unsigned buttonState) {
  return (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | (buttonState & 0xFFFFu);
}

intptr_t PackSizeParam(int width, int height) {
  return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xFFFF) << 16) |
                               static_cast<uint32_t>(width & 0xFFFF));
}

bool PeekMessage(Message* out) {
  GatherEvents();
  if (!queue.empty()) {
    if (out) *out = queue.front();
    queue.pop_front();
    return true;
  }
  if (quitPosted) {
    quitPosted = false;
    if (out) {
      out->message = MsgQuit;
      out->wParam = static_cast<uintptr_t>(static_cast<intptr_t>(quitCode));
      out->lParam = 0;
    }
    return true;
  }
  return false;
}

void PostQuitMessage(int code) {
  quitPosted = true;
  quitCode = code;
}

void PostMessage(const Message& message) { queue.push_back(message); }

void InstallTerminationHandler() {
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // An interrupt from the terminal and a hang-up end the game the same clean way.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void ClearMessages() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  queue.clear();
  quitPosted = false;
  quitCode = 0;
  terminationRequested = 0;
}

}  // namespace platform
