// The message queue's order and packing, and SIGTERM becoming a close
// request; no window is needed for any of it.
#include <SDL.h>
#include <csignal>
#include <gtest/gtest.h>

#include "platform/messages.h"

using platform::Message;

namespace {

// An SDL keycode and the virtual key it must map to; 0 means the key has none.
struct KeyCase {
  int32_t sdlKey;
  int vk;
};

// Left and right modifiers share one code, and keypad Enter gives the same 0x0D as Return, so the
// reverse mapping cannot tell them apart.
const KeyCase kKeyCases[] = {
    {SDLK_a, 0x41}, {SDLK_m, 0x4D}, {SDLK_z, 0x5A},
    {SDLK_0, 0x30}, {SDLK_5, 0x35}, {SDLK_9, 0x39},
    {SDLK_SPACE, 0x20}, {SDLK_ESCAPE, 0x1B}, {SDLK_RETURN, 0x0D}, {SDLK_TAB, 0x09},
    {SDLK_BACKSPACE, 0x08},
    {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_COMMA, 0xBC}, {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE}, {SDLK_SLASH, 0xBF}, {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB}, {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
    {SDLK_LEFT, 0x25}, {SDLK_UP, 0x26}, {SDLK_RIGHT, 0x27}, {SDLK_DOWN, 0x28},
    {SDLK_F1, 0x70}, {SDLK_F10, 0x79}, {SDLK_F12, 0x7B}, {SDLK_F13, 0x7C}, {SDLK_F24, 0x87},
    {SDLK_INSERT, 0x2D}, {SDLK_DELETE, 0x2E}, {SDLK_HOME, 0x24}, {SDLK_END, 0x23},
    {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22},
    {SDLK_KP_0, 0x60}, {SDLK_KP_1, 0x61}, {SDLK_KP_9, 0x69}, {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B}, {SDLK_KP_MINUS, 0x6D}, {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F}, {SDLK_KP_ENTER, 0x0D},
    {SDLK_LSHIFT, 0x10}, {SDLK_RSHIFT, 0x10}, {SDLK_LCTRL, 0x11}, {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12}, {SDLK_RALT, 0x12},
    {SDLK_PAUSE, 0x13}, {SDLK_CAPSLOCK, 0x14},
    // No virtual key: never reaches the key table.
    {SDLK_UNKNOWN, 0}, {SDLK_AUDIOPLAY, 0}, {SDLK_KP_EQUALSAS400, 0},
};

// The key's SDL name is printed so a failing row is recognisable without looking up its code.
TEST(PlatformKeyMap, SdlKeysMapToVirtualKeys) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(platform::VirtualKeyFromSdlKey(c.sdlKey), c.vk)
        << "SDL key " << c.sdlKey << " (" << SDL_GetKeyName(c.sdlKey) << ")";
  }
}

// SDL keycodes for letters and digits are their lowercase ASCII characters, so each char can be
// passed directly: 'm' must give 'M', and '5' gives '5' unchanged.
TEST(PlatformKeyMap, EveryLetterAndDigitIsItsCapitalAscii) {
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(platform::VirtualKeyFromSdlKey(c), c - 'a' + 'A');
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(platform::VirtualKeyFromSdlKey(c), c);
}

// The delta sits in the high 16 bits as a signed value and the button bits in the low 16; for -120
// the high half read back as int16_t is -120 again.
TEST(PlatformPacking, WheelDeltaKeepsItsSignInTheHighHalf) {
  struct Case {
    int delta;
    unsigned buttons;
  };
  // Both signs, several multiples of 120, and zero and nonzero button bits, so the two halves are
  // shown not to bleed into each other.
  const Case cases[] = {{120, 0}, {-120, 0}, {-120, 0x01}, {240, 0x02}, {-360, 0x13}};
  for (const Case& c : cases) {
    const uintptr_t w = platform::PackWheelParam(c.delta, c.buttons);
    EXPECT_EQ(static_cast<int16_t>(w >> 16), c.delta);
    EXPECT_EQ(w & 0xFFFF, c.buttons);
    // The window procedure stores the whole parameter as a 32-bit signed
    // value and looks only at its sign.
    const int32_t whole = static_cast<int32_t>(static_cast<uint32_t>(w));
    EXPECT_EQ(whole < 0, c.delta < 0) << c.delta;
    // Every case has a nonzero delta, so the whole parameter is never zero even when no button bit
    // is set.
    EXPECT_NE(whole, 0);
  }
}

// Width goes in the low 16 bits and height in the high 16; a height of 0 leaves just the width, so
// 640 x 0 packs to 640.
TEST(PlatformPacking, SizePutsWidthLowAndHeightHigh) {
  const intptr_t l = platform::PackSizeParam(1024, 768);
  EXPECT_EQ(l & 0xFFFF, 1024);
  EXPECT_EQ((l >> 16) & 0xFFFF, 768);
  EXPECT_EQ(platform::PackSizeParam(640, 0), 640);
}

// The queue is shared by every caller of these free functions, so it is emptied before and after
// each test to stop messages leaking between tests.
class PlatformQueue : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearMessages(); }
  void TearDown() override { platform::ClearMessages(); }
};

// Fields not passed stay 0.
Message Msg(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  Message m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  return m;
}

// Each PeekMessage removes and returns the oldest message, and returns false once the queue is
// empty.
TEST_F(PlatformQueue, TakesOneMessagePerCallInOrder) {
  platform::PostMessage(Msg(platform::MsgKeyDown, 0x41));
  platform::PostMessage(Msg(platform::MsgKeyUp, 0x41));
  platform::PostMessage(Msg(platform::MsgSize, 0, platform::PackSizeParam(800, 600)));
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyDown);
  EXPECT_EQ(m.wParam, 0x41u);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyUp);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgSize);
  EXPECT_EQ(m.lParam, platform::PackSizeParam(800, 600));
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// The quit is posted between two messages yet comes out after both, so it waits until nothing else
// is queued; after it is taken, the queue is empty.
TEST_F(PlatformQueue, QuitComesAfterTheWaitingMessagesAndOnlyOnce) {
  platform::PostMessage(Msg(platform::MsgKeyDown, 0x20));
  platform::PostQuitMessage(0);
  platform::PostMessage(Msg(platform::MsgKeyUp, 0x20));
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyDown);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyUp);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgQuit);
  EXPECT_EQ(m.wParam, 0u);
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// The code given to PostQuitMessage comes back in wParam.
TEST_F(PlatformQueue, QuitCarriesItsCode) {
  platform::PostQuitMessage(27);
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgQuit);
  EXPECT_EQ(m.wParam, 27u);
}

// After InstallTerminationHandler, SIGTERM no longer ends the process; raise returns 0 and the
// queue holds exactly one MsgClose.
TEST_F(PlatformQueue, SigtermBecomesOneCloseMessage) {
  platform::InstallTerminationHandler();
  ASSERT_EQ(std::raise(SIGTERM), 0);  // the process must survive it
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgClose);
  EXPECT_FALSE(platform::PeekMessage(&m));
  // A second signal is a second request.
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgClose);
}

}  // namespace
