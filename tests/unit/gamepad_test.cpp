// Game controllers through SDL's virtual joystick: what each pad input sends,
// pads coming and going, rebound keys, and a pad's A firing in the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/window.h"
#include "app/reset.h"
#include "control/commands.h"
#include "core/bindings.h"
#include "core/player.h"
#include "platform/gamepad.h"
#include "platform/messages.h"
#include "sim/world.h"
#include "core/clock.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

using platform::Message;

namespace {

// Key messages are checked against these two bits of lParam: ExpectKeys wants both set on a key-up
// and both clear on a key-down.
constexpr uint32_t kReleased = (1u << 30) | (1u << 31);

// Each test starts with one virtual pad attached, default key bindings and an empty message queue.
// Every input change is then read back through Taken.
class Gamepad : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(platform::InitGamepads()) << SDL_GetError();
    // Clearing the bindings before Attach means the default keys ('W', 'S', Space and so on)
    // apply, even if an earlier test rebound them.
    platform::SetGamepadKeys({});
    platform::ClearMessages();
    Attach();
  }
  // Detach comes before CloseGamepads. The final ClearMessages drops whatever the unplugging
  // queued, such as key-ups for buttons still held, so none of it reaches the next test.
  void TearDown() override {
    Detach();
    platform::CloseGamepads();
    platform::ClearMessages();
  }

  // A standard pad plugged in; the game opens it when it takes the news.
  void Attach() {
    // The virtual device gets every controller axis and button and no hats.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(index);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
    index_ = index;
    // Draining the queue here throws away whatever the plug-in produced, so each test starts with
    // nothing pending. The open-count check that follows relies on this peek having processed the
    // device news.
    Taken();
    ASSERT_EQ(platform::OpenGamepadCount(), 1);
  }
  void Detach() {
    // The guard lets Detach run twice. A test that unplugs its pad makes TearDown's call harmless.
    if (!stick_) return;
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }

  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
  }
  // A trigger's raw axis runs from -32768 (let go) to 32767 (pulled full).
  void Axis(SDL_GameControllerAxis a, int value) {
    // The cast keeps -32768..32767. Every value the tests pass lies inside that range.
    SDL_JoystickSetVirtualAxis(stick_, a, static_cast<Sint16>(value));
  }

  // Every message the pad's changes made.
  std::vector<Message> Taken() {
    // PeekMessage is called until it reports nothing left, so one call collects everything queued
    // since the last one.
    std::vector<Message> out;
    Message m;
    while (platform::PeekMessage(&m)) out.push_back(m);
    return out;
  }

  SDL_Joystick* stick_ = nullptr;
  int index_ = -1;
};

// The key is only compared for key-down and key-up messages.
struct Sent {
  unsigned message;
  uintptr_t key;
};

// Prints each message as "message:wParam " for the failure text.
std::string Describe(const std::vector<Message>& got) {
  std::string s;
  for (const Message& m : got) s += std::to_string(m.message) + ":" + std::to_string(m.wParam) + " ";
  return s;
}

void ExpectKeys(const std::vector<Message>& got, const std::vector<Sent>& want) {
  // On a count mismatch the ASSERT leaves the helper before the loop, so the loop never indexes
  // past the end of got.
  ASSERT_EQ(got.size(), want.size()) << Describe(got);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].message, want[i].message) << i;
    if (want[i].message == platform::MsgKeyDown || want[i].message == platform::MsgKeyUp) {
      EXPECT_EQ(got[i].wParam, want[i].key) << i;
      const bool up = want[i].message == platform::MsgKeyUp;
      EXPECT_EQ(static_cast<uint32_t>(got[i].lParam) & kReleased, up ? kReleased : 0u) << i;
    }
  }
}

// Each input is pressed, pressed again and released. The repeat must send nothing because nothing
// changed. Stick cases release by returning the axis to 0.
TEST_F(Gamepad, EachInputSendsItsKeyOnPressAndRelease) {
  using platform::MsgKeyDown;
  using platform::MsgKeyUp;
  struct Case {
    const char* name;
    std::function<void(Gamepad&, bool)> input;
    uintptr_t key;
  };
  auto button = [](SDL_GameControllerButton b) {
    return [b](Gamepad& g, bool on) { g.Button(b, on); };
  };
  auto stick = [](SDL_GameControllerAxis a, int full) {
    return [a, full](Gamepad& g, bool on) { g.Axis(a, on ? full : 0); };
  };
  const Case cases[] = {
      {"DpadUp", button(SDL_CONTROLLER_BUTTON_DPAD_UP), 'W'},
      {"DpadDown", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 'S'},
      {"DpadLeft", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 'A'},
      {"DpadRight", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 'D'},
      {"StickUp", stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), 'W'},
      {"StickDown", stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), 'S'},
      {"StickLeft", stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), 'A'},
      {"StickRight", stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), 'D'},
      {"A", button(SDL_CONTROLLER_BUTTON_A), platform::VkSpace},
      {"B", button(SDL_CONTROLLER_BUTTON_B), 'Q'},
      {"RightShoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), platform::VkOemPeriod},
      {"LeftShoulder", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), platform::VkOemComma},
      {"Start", button(SDL_CONTROLLER_BUTTON_START), 'P'},
      {"Back", button(SDL_CONTROLLER_BUTTON_BACK), platform::VkEscape},
  };
  for (const Case& c : cases) {
    // Names the case in any failure, since all fourteen share one test.
    SCOPED_TRACE(c.name);
    c.input(*this, true);
    ExpectKeys(Taken(), {{MsgKeyDown, c.key}});
    c.input(*this, true);  // still held: nothing more
    ExpectKeys(Taken(), {});
    c.input(*this, false);
    ExpectKeys(Taken(), {{MsgKeyUp, c.key}});
  }
}

// Stick values of 12000 send nothing while 30000 sends a key, and a trigger at -20000 sends
// nothing while 30000 clicks. The right stick and the X and Y buttons send nothing at all.
TEST_F(Gamepad, AStickNudgeOrAnUnusedButtonSendsNothing) {
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -12000);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000);  // a quarter of its pull
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Button(SDL_CONTROLLER_BUTTON_X, true);
  Button(SDL_CONTROLLER_BUTTON_Y, true);
  ExpectKeys(Taken(), {});
}

// The d-pad and the stick both map to 'W'. It goes down once and comes up only when both have let
// go.
TEST_F(Gamepad, StickAndDpadHoldOneKeyTogether) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  ExpectKeys(Taken(), {{platform::MsgKeyDown, 'W'}});
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  ExpectKeys(Taken(), {});  // the stick still holds it
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  ExpectKeys(Taken(), {{platform::MsgKeyUp, 'W'}});
}

// Pulling the trigger sets bit 0 of wParam on the button-down. Returning to -32768 sends the
// button-up with that bit clear.
TEST_F(Gamepad, RightTriggerIsTheLeftMouseButton) {
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  std::vector<Message> got = Taken();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, platform::MsgLButtonDown);
  EXPECT_EQ(got[0].wParam & 1u, 1u);  // the left button's flag
  Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  got = Taken();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, platform::MsgLButtonUp);
  EXPECT_EQ(got[0].wParam & 1u, 0u);
}

// The keys arrive in the pad's own order, with the d-pad before the fire key, even though A was
// pressed first.
TEST_F(Gamepad, ReboundKeysAreTheOnesSent) {
  platform::GamepadKeys keys;
  keys.fire = platform::VkReturn;
  keys.forward = platform::VkUp;
  platform::SetGamepadKeys(keys);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ExpectKeys(Taken(), {{platform::MsgKeyDown, platform::VkUp},
                       {platform::MsgKeyDown, platform::VkReturn}});
}

// Unplugging sends a key-up for every held input. The fresh pad then sends its own keys.
TEST_F(Gamepad, APadPulledOutLetsGoAndANewOneIsPickedUp) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  ExpectKeys(Taken(), {{platform::MsgKeyDown, 'A'}, {platform::MsgKeyDown, platform::VkSpace}});
  Detach();
  ExpectKeys(Taken(), {{platform::MsgKeyUp, 'A'}, {platform::MsgKeyUp, platform::VkSpace}});
  EXPECT_EQ(platform::OpenGamepadCount(), 0);
  Attach();
  Button(SDL_CONTROLLER_BUTTON_B, true);
  ExpectKeys(Taken(), {{platform::MsgKeyDown, 'Q'}});
}

// The whole way: the pad's message into the key table and the player's
// orders, which fire the ship's gun.
TEST_F(Gamepad, AFiresThePlayersGun) {
  // Reset before and after so the shared game global neither starts with nor keeps this test's
  // ship.
  ResetGameState(game);
  AddShipDesign({.mass = 10, .hull = 100});
  AddWeaponDesign({.maxCharge = 1000, .shotCost = 1});
  Ship* s = AddShip({});
  // A full charge of 1000 with a shot cost of 1, so any shot lowers it.
  s->weapons.emplace_back().charge = 1000;
  game.players[0].playerShipIndex = 0;
  game.players[0].playerHasShip = true;

  scripted::InstallHooks();
  game.clock.gameTime = 1;

  Button(SDL_CONTROLLER_BUTTON_A, true);
  // At most ten queued messages are fed through WindowProc, stopping once Space shows as held in
  // the player's key table. The bound keeps a silent pad from looping forever.
  for (int i = 0; i < 10 && !game.players[0].keys[platform::VkSpace]; ++i) {
    platform::Message m;
    if (platform::PeekMessage(&m)) WindowProc(game, nullptr, m.message, m.wParam, m.lParam);
  }
  ASSERT_TRUE(game.players[0].keys[platform::VkSpace]) << "no key message from the pad";
  // Turning the held Space into orders fires the gun, which spends charge.
  ApplyPlayerCommands(game, game.players[0]);
  EXPECT_LT(s->weapons[0].charge, 1000);
  ResetGameState(game);
}

}  // namespace
