// The pointer reader's order: a test's or a replay's reader, else the
// window's (the platform's, installed by the game), else nothing.
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/hooks.h"
#include "tests/test_game.h"

namespace {

// Stands in for the platform's window reader; its four values differ from ScriptedPointer's, so
// each test can tell which reader answered.
void WindowPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  *x = 10;
  *y = 20;
  *clientWidth = 640;
  *clientHeight = 480;
}

void ScriptedPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  *x = 1;
  *y = 2;
  *clientWidth = 3;
  *clientHeight = 4;
}

struct Read {
  // Every field starts at -1, so a value ReadPointer leaves unwritten fails both the zero checks
  // and the reader checks.
  int x = -1, y = -1, width = -1, height = -1;
};

Read ReadNow() {
  Read r;
  ReadPointer(&r.x, &r.y, &r.width, &r.height);
  return r;
}

class PointerHooks : public ::testing::Test {
 protected:
  // Resetting the game state before and after each test keeps readers installed by one test from
  // leaking into the next.
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
};

TEST_F(PointerHooks, WindowReaderWhenNoOtherIsSet) {
  SetWindowPointerReader(WindowPointer);
  const Read r = ReadNow();
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 480);
}

TEST_F(PointerHooks, SetReaderComesBeforeTheWindow) {
  SetWindowPointerReader(WindowPointer);
  SetPointerReader(ScriptedPointer);
  const Read r = ReadNow();
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.width, 3);
  EXPECT_EQ(r.height, 4);
}

TEST_F(PointerHooks, NothingSetReadsZeros) {
  // With both readers cleared, ReadPointer writes zeros to all four outputs instead of leaving the
  // -1s.
  ResetHooks();
  const Read r = ReadNow();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 0);
}

TEST_F(PointerHooks, KeptAndRestoredWithTheOthers) {
  SetWindowPointerReader(WindowPointer);
  // The kept set must include the window reader: after ResetHooks and RestoreHooks the width reads
  // 640 again.
  const InstalledHooks kept = KeepHooks();
  ResetHooks();
  RestoreHooks(kept);
  EXPECT_EQ(ReadNow().width, 640);
}

}  // namespace
