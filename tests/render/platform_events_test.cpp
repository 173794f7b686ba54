// SDL events reaching the shared window become Win32-style messages, one
// per PeekMessage; pointer motion and text input never do.
#include <SDL.h>
#include <cstring>

#include "app/reset.h"
#include "core/hooks.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tests/render/gl_fixture.h"
#include "tests/test_game.h"

using platform::Message;

namespace {

// Fixture that puts synthetic SDL events on SDL's own queue and reads them back through
// platform::PeekMessage, so each test sees the events in the order it pushed them.
class PlatformEvents : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Whatever the window has said about itself so far is not ours.
    platform::ClearMessages();
  }
  // Clearing again here keeps messages that a failed test left unread from reaching the next test.
  void TearDown() override { platform::ClearMessages(); }

  static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e;
    // Zero-filling first leaves every field the helper does not set, such as the window id and
    // timestamp, at zero.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // A non-zero repeat marks an auto-repeated press; the first test expects it to give a key-down
    // like any other press.
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    // The scancode is derived from the keycode, so the event looks like one SDL would build from a
    // real key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void PushButton(Uint32 type, Uint8 button) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // These fixed coordinates come back packed into lParam: (20 << 16) | 10 = 1310730.
    e.button.x = 10;
    e.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // With SDL_MOUSEWHEEL_FLIPPED the same y is expected to give the opposite sign, so 1 flipped
  // gives -120.
  static void PushWheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // For SDL_WINDOWEVENT_SIZE_CHANGED, data1 and data2 are the new width and height.
  static void PushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void PushMotion() {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 5;
    e.motion.y = 6;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void PushText() {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // One character plus its terminator fits in the event's fixed text buffer.
    std::strcpy(e.text.text, "a");
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

// Motion and text are pushed between the keys to show they are skipped without disturbing the
// order; 0x20 and 0x1B are the Win32 virtual keys for space and escape.
TEST_F(PlatformEvents, KeysArriveOnePerCallWithTheirVirtualKey) {
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushMotion();
  PushText();
  PushKey(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1);  // auto-repeat
  PushMotion();
  PushKey(SDL_KEYUP, SDLK_SPACE);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);

  const struct {
    unsigned message;
    uintptr_t wParam;
  } expected[] = {{platform::MsgKeyDown, 0x20}, {platform::MsgKeyDown, 0x20},
                  {platform::MsgKeyUp, 0x20}, {platform::MsgKeyDown, 0x1B}};
  for (const auto& want : expected) {
    Message m;
    ASSERT_TRUE(platform::PeekMessage(&m));
    EXPECT_EQ(m.message, want.message);
    EXPECT_EQ(m.wParam, want.wParam);
  }
  Message m;
  // The streamed message is printed only when a message is left over, naming what leaked through.
  EXPECT_FALSE(platform::PeekMessage(&m)) << "left over: " << m.message;
}

TEST_F(PlatformEvents, MotionAndTextAloneGiveNoMessage) {
  PushMotion();
  PushText();
  PushMotion();
  Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// Left Alt, keys pressed while Alt is held and F10 are all dropped, as is a key with no virtual
// key; only F9 gets through, as 0x78.
TEST_F(PlatformEvents, SystemKeysAndUnmappedKeysAreDropped) {
  PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDLK_x, KMOD_LALT);
  PushKey(SDL_KEYUP, SDLK_x, KMOD_LALT);
  PushKey(SDL_KEYUP, SDLK_LALT);
  PushKey(SDL_KEYDOWN, SDLK_F10);
  PushKey(SDL_KEYUP, SDLK_F10);
  PushKey(SDL_KEYDOWN, SDLK_AUDIOPLAY);
  PushKey(SDL_KEYDOWN, SDLK_F9);
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyDown);
  EXPECT_EQ(m.wParam, 0x78u);
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// A modifier key is a message of its own (generic shift, 0x10), and Shift and Control held do not
// stop 'A' (0x41) from arriving.
TEST_F(PlatformEvents, ShiftAndControlAreOrdinaryKeys) {
  PushKey(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
  PushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT | KMOD_LCTRL);
  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.wParam, 0x10u);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgKeyDown);
  EXPECT_EQ(m.wParam, 0x41u);
}

TEST_F(PlatformEvents, ButtonsBecomeTheirMessages) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);  // no message for the side buttons
  // wParam carries the button's own flag while it is down.
  const struct {
    unsigned message;
    uintptr_t buttonFlags;
  } expected[] = {{platform::MsgLButtonDown, 0x01}, {platform::MsgLButtonUp, 0},
                  {platform::MsgRButtonDown, 0x02}, {platform::MsgRButtonUp, 0}};
  for (const auto& want : expected) {
    Message m;
    ASSERT_TRUE(platform::PeekMessage(&m));
    EXPECT_EQ(m.message, want.message);
    // The mask 0x13 keeps the left, right and middle button flags and ignores any others, so an up
    // message must show its button's flag cleared.
    EXPECT_EQ(m.wParam & 0x13, want.buttonFlags);
    EXPECT_EQ(m.lParam, (20 << 16) | 10);
  }
  Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// Each notch is 120; a purely sideways event (y = 0) gives no message.
TEST_F(PlatformEvents, WheelCarriesSignedNotchesTimes120) {
  PushWheel(1);
  PushWheel(-1);
  PushWheel(-2);
  PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
  PushWheel(0);  // sideways only
  const int expected[] = {120, -120, -240, -120};
  for (int delta : expected) {
    Message m;
    ASSERT_TRUE(platform::PeekMessage(&m));
    EXPECT_EQ(m.message, platform::MsgMouseWheel);
    // The delta sits in the high 16 bits of wParam and is read back as signed: -240 is stored as
    // 0xFF10.
    EXPECT_EQ(static_cast<int16_t>(m.wParam >> 16), delta);
    // The sign must also carry into bit 31 of the low 32 bits, so -120 in the high word reads as a
    // negative 32-bit value.
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(m.wParam)) < 0, delta < 0);
  }
  Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
}

// A move gives no message, focus loss and gain give an activate with wParam 0 and 1, and a close
// followed by SDL_QUIT gives only one close.
TEST_F(PlatformEvents, WindowEventsBecomeSizeActivateAndClose) {
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED, 3, 4);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit;
  std::memset(&quit, 0, sizeof quit);
  quit.type = SDL_QUIT;  // SDL's echo of the last window's close
  ASSERT_EQ(SDL_PushEvent(&quit), 1);

  Message m;
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgSize);
  // Width is in the low word and height in the high word of lParam.
  EXPECT_EQ(m.lParam & 0xFFFF, 800);
  EXPECT_EQ((m.lParam >> 16) & 0xFFFF, 600);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgActivate);
  EXPECT_EQ(m.wParam, 0u);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgActivate);
  EXPECT_EQ(m.wParam, 1u);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, platform::MsgClose);
  EXPECT_FALSE(platform::PeekMessage(&m));
}

TEST_F(PlatformEvents, PointerIsReadRelativeToTheWindow) {
  // The test window itself, whether or not it has the focus.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr) << "no test window";
  SDL_WarpMouseInWindow(window, 321, 123);
  int x = -1;
  int y = -1;
  platform::GetPointerPosition(&x, &y);
  EXPECT_EQ(x, 321);
  EXPECT_EQ(y, 123);
}

// The game reads the pointer through core's hook; with no reader of a test
// or a replay set, that is the real window's pointer and size.
TEST_F(PlatformEvents, GamePointerReadsTheWindowWithNoReaderSet) {
  // Resetting before and after leaves core's pointer reader unset here and for the tests that
  // follow.
  ResetGameState(game);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr) << "no test window";
  SDL_WarpMouseInWindow(window, 77, 55);
  int x = -1, y = -1, width = -1, height = -1;
  // ReadPointer gives the window's size along with the pointer, so it is compared against
  // SDL_GetWindowSize.
  ReadPointer(&x, &y, &width, &height);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 55);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  EXPECT_GT(windowWidth, 0);
  EXPECT_EQ(width, windowWidth);
  EXPECT_EQ(height, windowHeight);
  ResetGameState(game);
}

}  // namespace
