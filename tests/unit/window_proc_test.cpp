/*
 * Drives WindowProc with single platform messages, each with a null window handle and zero lParam,
 * and checks what each one leaves in the first player's input. Key and mouse-button messages set
 * and clear entries of the 256-entry keys table. The wheel message stores its packed parameter in
 * wheelDelta, and close queues a quit message. The fixture resets the shared game before every
 * test, and the checks below expect every entry and wheelDelta to start at 0.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "app/window.h"
#include "core/player.h"
#include "platform/messages.h"
#include "tests/test_game.h"

namespace {

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
};

// The down and up messages to send, the wParam that goes with them, and the keys entry they must
// set and clear.
struct KeyCase {
  unsigned down, up;
  uintptr_t wParam;
  int index;
};

TEST_F(WindowProcTest, KeyAndButtonMessagesSetAndClearTheTable) {
  const KeyCase cases[] = {
      {platform::MsgKeyDown, platform::MsgKeyUp, 0x57, 0x57},
      {platform::MsgKeyDown, platform::MsgKeyUp, 0x1B, 27},
      {platform::MsgKeyDown, platform::MsgKeyUp, 0xBE, 0xBE},
      {platform::MsgLButtonDown, platform::MsgLButtonUp, 0, 1},
      {platform::MsgRButtonDown, platform::MsgRButtonUp, 0, 2},
  };
  // Each case presses and then releases, so its entry must go to 1 and back to 0. Streaming the
  // message value names the failing case.
  for (const KeyCase& c : cases) {
    EXPECT_EQ(WindowProc(game, nullptr, c.down, c.wParam, 0), 0);
    EXPECT_EQ(game.players[0].keys[c.index], 1) << c.down;
    EXPECT_EQ(WindowProc(game, nullptr, c.up, c.wParam, 0), 0);
    EXPECT_EQ(game.players[0].keys[c.index], 0) << c.up;
  }
}

// The left button uses entry 1, the same entry that key code 1 sets, so a button release clears a
// key press.
TEST_F(WindowProcTest, ButtonsShareTheKeyTableEntries) {
  WindowProc(game, nullptr, platform::MsgKeyDown, 1, 0);
  EXPECT_EQ(game.players[0].keys[1], 1);
  WindowProc(game, nullptr, platform::MsgLButtonUp, 0, 0);
  EXPECT_EQ(game.players[0].keys[1], 0);
}

// Code 300 falls past the table's 256 entries, so no entry may change.
TEST_F(WindowProcTest, KeyCodeOutsideTheTableIsIgnored) {
  WindowProc(game, nullptr, platform::MsgKeyDown, 300, 0);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(game.players[0].keys[i], 0) << i;
}

// PackWheelParam puts its first value in the high half and its second in the low half. wheelDelta
// keeps the whole packed value, so 120 and 1 give (120 << 16) | 1, and its sign is the sign of the
// high half.
TEST_F(WindowProcTest, WheelKeepsTheSignOfItsHighHalf) {
  WindowProc(game, nullptr, platform::MsgMouseWheel, platform::PackWheelParam(-120, 0x0008), 0);
  EXPECT_LT(game.players[0].wheelDelta, 0);
  WindowProc(game, nullptr, platform::MsgMouseWheel, platform::PackWheelParam(120, 0x0001), 0);
  EXPECT_GT(game.players[0].wheelDelta, 0);
  EXPECT_EQ(game.players[0].wheelDelta, (120 << 16) | 1);
}

// Empties the queue first, so the message peeked after MsgClose can only be the one that MsgClose
// posted.
TEST_F(WindowProcTest, CloseAsksToQuitWithCodeZero) {
  platform::Message m;
  while (platform::PeekMessage(&m)) {
  }
  WindowProc(game, nullptr, platform::MsgClose, 0, 0);
  ASSERT_TRUE(platform::PeekMessage(&m));
  EXPECT_EQ(m.message, static_cast<unsigned>(platform::MsgQuit));
  EXPECT_EQ(m.wParam, 0u);
}

TEST_F(WindowProcTest, OtherMessagesLeaveInputAlone) {
  WindowProc(game, nullptr, platform::MsgActivate, 1, 0);
  WindowProc(game, nullptr, platform::MsgSysCommand, platform::ScScreenSave, 0);
  WindowProc(game, nullptr, platform::MsgChar, 'w', 0);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(game.players[0].keys[i], 0) << i;
  EXPECT_EQ(game.players[0].wheelDelta, 0);
}

}  // namespace
