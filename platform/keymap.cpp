// SDL keycodes to the Windows virtual-key numbering of the game's key table.
#include "platform/messages.h"

#include <SDL.h>

namespace platform {

int VirtualKeyFromSdlKey(int32_t key) {
  // SDL letter keycodes are the lowercase characters, in order, so SDLK_c is two past SDLK_a and
  // gives 0x41 + 2, uppercase 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 0x41 + (key - SDLK_a);
  // Digits keep their character codes: SDLK_7 gives 0x37, '7'.
  if (key >= SDLK_0 && key <= SDLK_9) return 0x30 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VkF1 + (key - SDLK_F1);
  // SDL numbers F13..F24 apart from F1..F12, so they continue from the thirteenth code: F13 gives
  // VkF1 + 12.
  if (key >= SDLK_F13 && key <= SDLK_F24) return VkF1 + 12 + (key - SDLK_F13);
  // Keypad 0 is matched in the switch below, outside this range; keypad 3 gives VkNumpad0 + 3.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VkNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_SPACE: return VkSpace;
    case SDLK_ESCAPE: return VkEscape;
    case SDLK_RETURN: return VkReturn;
    case SDLK_RETURN2: return VkReturn;
    case SDLK_TAB: return VkTab;
    case SDLK_BACKSPACE: return VkBack;

    // Punctuation keys take the numeric codes of the key table; only comma and period have named
    // constants.
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return VkOemComma;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return VkOemPeriod;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    case SDLK_LESS: return 0xE2;  // the extra key of 102-key keyboards

    case SDLK_LEFT: return VkLeft;
    case SDLK_UP: return VkUp;
    case SDLK_RIGHT: return VkRight;
    case SDLK_DOWN: return VkDown;
    case SDLK_INSERT: return VkInsert;
    case SDLK_DELETE: return VkDelete;
    case SDLK_HOME: return VkHome;
    case SDLK_END: return VkEnd;
    case SDLK_PAGEUP: return VkPrior;
    case SDLK_PAGEDOWN: return VkNext;

    case SDLK_KP_0: return VkNumpad0;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DECIMAL: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    // Keypad Enter is not told apart from Return.
    case SDLK_KP_ENTER: return VkReturn;

    // Left and right Shift, Ctrl and Alt collapse to one code each, while the two GUI keys keep
    // separate codes.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VkControl;
    case SDLK_LALT:
    case SDLK_RALT: return VkMenu;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;

    case SDLK_PAUSE: return VkPause;
    case SDLK_CAPSLOCK: return VkCapital;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_PRINTSCREEN: return 0x2C;
    // Any other key gives 0, which TranslateKey drops before anything is queued.
    default: return 0;
  }
}

}  // namespace platform
