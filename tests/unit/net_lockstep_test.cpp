// The turn buffer: a frame is taken only with every player's turn in, in
// player order with the host's clock, and a peer's turn that is old, far
// ahead, repeated or from no player in the game is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/lockstep.h"
#include "platform/messages.h"
#include "tests/net/net_messages.h"

namespace {

// Player p's input as the frame it is for, so a mix-up shows.
FrameRecord Input(int32_t player, uint32_t frame) {
  FrameRecord f;
  f.pointerX = player * 1000 + static_cast<int32_t>(frame);
  f.worldY = frame * 0.5;
  if (player == kNetHostPlayer) {
    f.gameTime = frame / 64.0;
    f.frameFactor = 10 / 64.0;
  }
  return f;
}

// A host's buffer (delay 2) with player 1 in from frame 0 and the host from 2.
LockstepBuffer TwoPlayers() {
  LockstepBuffer b;
  StartLockstep(&b, 0, kNetHostPlayer, 2, 0);
  EXPECT_TRUE(JoinPlayer(b, 1, 0));
  return b;
}

TEST(NetLockstep, AFrameWaitsForEveryPlayerInTheGame) {
  LockstepBuffer b = TwoPlayers();
  // Frames 0 and 1 come before the host's first turn: player 1's alone.
  EXPECT_FALSE(TurnsReady(b, 0));
  ASSERT_EQ(AddTurn(b, 1, 0, Input(1, 0)), TurnRefusal::None);
  EXPECT_TRUE(TurnsReady(b, 0));
  ASSERT_EQ(AddTurn(b, 1, 2, Input(1, 2)), TurnRefusal::None);
  EXPECT_FALSE(TurnsReady(b, 2));  // the host's is missing
  uint32_t frame = 0;
  ASSERT_EQ(AddLocalTurn(b, 0, Input(0, 2), &frame), TurnRefusal::None);
  EXPECT_EQ(frame, 2u);
  EXPECT_TRUE(TurnsReady(b, 2));
  EXPECT_FALSE(TurnsReady(b, 1));
}

TEST(NetLockstep, TakenFramesComeInPlayerOrderWithTheHostsClock) {
  LockstepBuffer b = TwoPlayers();
  LockstepFrame out;
  ASSERT_EQ(AddTurn(b, 1, 0, Input(1, 0)), TurnRefusal::None);
  ASSERT_EQ(AddTurn(b, 1, 1, Input(1, 1)), TurnRefusal::None);
  ASSERT_EQ(AddTurn(b, 1, 2, Input(1, 2)), TurnRefusal::None);
  uint32_t frame;
  ASSERT_EQ(AddLocalTurn(b, 0, Input(0, 2), &frame), TurnRefusal::None);
  EXPECT_FALSE(TakeTurns(b, 1, &out));  // not the next frame
  for (uint32_t f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(TakeTurns(b, f, &out));
    EXPECT_EQ(out.frame, f);
    EXPECT_EQ(out.present[0], f == 2);
    EXPECT_TRUE(out.present[1]);
    EXPECT_FALSE(out.present[2] || out.present[3]);
    // Before the host's first turn the clock holds still at the start.
    const double time = f == 2 ? Input(0, 2).gameTime : 0.0;
    const double factor = f == 2 ? Input(0, 2).frameFactor : 0.0;
    EXPECT_EQ(out.gameTime, time);
    EXPECT_EQ(out.frameFactor, factor);
    FrameRecord one = Input(1, f);
    one.gameTime = time;
    one.frameFactor = factor;
    EXPECT_TRUE(SameRecord(out.inputs[1], one));
    if (f == 2) EXPECT_TRUE(SameRecord(out.inputs[0], Input(0, 2)));
  }
  EXPECT_EQ(b.nextFrame, 3u);
  EXPECT_FALSE(TakeTurns(b, 3, &out));
}

TEST(NetLockstep, AnotherPlayersClockIsNotTaken) {
  LockstepBuffer b = TwoPlayers();
  FrameRecord sneaky = Input(1, 0);
  sneaky.frameFactor = 99;
  sneaky.gameTime = 99;
  ASSERT_EQ(AddTurn(b, 1, 0, sneaky), TurnRefusal::None);
  LockstepFrame out;
  ASSERT_TRUE(TakeTurns(b, 0, &out));
  EXPECT_EQ(out.gameTime, 0);
  EXPECT_EQ(out.inputs[1].frameFactor, 0);
}

TEST(NetLockstep, ALatePlayerHoldsTheGameFromItsJoinFrameOnly) {
  LockstepBuffer b;
  StartLockstep(&b, 0, kNetHostPlayer, 1, 0);
  ASSERT_TRUE(JoinPlayer(b, 2, 5));
  LockstepFrame out;
  uint32_t frame;
  for (uint32_t f = 0; f < 5; ++f) {
    ASSERT_EQ(AddLocalTurn(b, f, Input(0, f + 1), &frame), TurnRefusal::None);
    ASSERT_TRUE(TakeTurns(b, f, &out)) << f;
    EXPECT_FALSE(out.present[2]);
  }
  EXPECT_EQ(AddTurn(b, 2, 4, Input(2, 4)), TurnRefusal::Old);
  EXPECT_FALSE(TurnsReady(b, 5));  // the host's turn for 5 is in; player 2's not
  ASSERT_EQ(AddTurn(b, 2, 5, Input(2, 5)), TurnRefusal::None);
  ASSERT_TRUE(TakeTurns(b, 5, &out));
  EXPECT_TRUE(out.present[0] && out.present[2]);
  EXPECT_EQ(out.inputs[2].pointerX, Input(2, 5).pointerX);
}

TEST(NetLockstep, APlayerWhoLeftIsWaitedForUpToItsLastFrameOnly) {
  LockstepBuffer b = TwoPlayers();
  for (uint32_t f = 0; f < 8; ++f) ASSERT_EQ(AddTurn(b, 1, f, Input(1, f)), TurnRefusal::None);
  uint32_t frame;
  for (uint32_t f = 0; f < 10; ++f) ASSERT_EQ(AddLocalTurn(b, f, Input(0, f + 2), &frame), TurnRefusal::None);
  // Its turns for 6 and 7 came before the host said it left after 5.
  ASSERT_TRUE(LeavePlayer(b, 1, 5));
  EXPECT_FALSE(LeavePlayer(b, 1, 6));  // leaving already
  EXPECT_EQ(AddTurn(b, 1, 6, Input(1, 6)), TurnRefusal::NotInGame);
  LockstepFrame out;
  for (uint32_t f = 0; f < 10; ++f) {
    ASSERT_TRUE(TakeTurns(b, f, &out)) << f;
    EXPECT_EQ(out.present[1], f <= 5) << f;
  }
  // Its slot is free once its last frame is behind.
  EXPECT_TRUE(JoinPlayer(b, 1, 12));
}

TEST(NetLockstep, JoiningAndLeavingAreRefusedWhereTheyWouldRewriteTakenFrames) {
  LockstepBuffer b = TwoPlayers();
  LockstepFrame out;
  ASSERT_EQ(AddTurn(b, 1, 0, Input(1, 0)), TurnRefusal::None);
  ASSERT_EQ(AddTurn(b, 1, 1, Input(1, 1)), TurnRefusal::None);
  ASSERT_TRUE(TakeTurns(b, 0, &out));
  ASSERT_TRUE(TakeTurns(b, 1, &out));
  EXPECT_FALSE(JoinPlayer(b, 1, 5));   // in the game
  EXPECT_FALSE(JoinPlayer(b, 2, 1));   // frame 1 was taken without it
  EXPECT_FALSE(JoinPlayer(b, 4, 5));   // no such player
  EXPECT_FALSE(LeavePlayer(b, 1, 0));  // frame 1 was taken with it
  EXPECT_FALSE(LeavePlayer(b, 3, 5));  // not in the game
  EXPECT_TRUE(JoinPlayer(b, 2, 2));
  EXPECT_TRUE(LeavePlayer(b, 1, 1));   // gone at once: its last frame is taken
  EXPECT_TRUE(JoinPlayer(b, 1, 9));
  // A joiner's buffer takes the players who joined before its first frame.
  LockstepBuffer joiner;
  StartLockstep(&joiner, 100, 2, 3, 1.5);
  EXPECT_TRUE(JoinPlayer(joiner, 0, 3));
  EXPECT_EQ(AddTurn(joiner, 0, 100, Input(0, 100)), TurnRefusal::None);
  EXPECT_EQ(AddTurn(joiner, 2, 102, Input(2, 102)), TurnRefusal::NotInGame);
  EXPECT_EQ(AddTurn(joiner, 2, 103, Input(2, 103)), TurnRefusal::None);
}

TEST(NetLockstep, TurnsThatCannotBelongAreRefused) {
  LockstepBuffer b = TwoPlayers();
  LockstepFrame out;
  ASSERT_EQ(AddTurn(b, 1, 0, Input(1, 0)), TurnRefusal::None);
  ASSERT_TRUE(TakeTurns(b, 0, &out));
  ASSERT_EQ(AddTurn(b, 1, 3, Input(1, 3)), TurnRefusal::None);
  const struct {
    int32_t player;
    uint32_t frame;
    TurnRefusal refusal;
  } cases[] = {
      {-1, 1, TurnRefusal::NoSuchPlayer},
      {kNetMaxPlayers, 1, TurnRefusal::NoSuchPlayer},
      {1, 0, TurnRefusal::Old},
      {1, 1 + kLockstepMaxAhead, TurnRefusal::TooFarAhead},
      {1, 0xFFFFFFFF, TurnRefusal::TooFarAhead},
      {0, 1, TurnRefusal::NotInGame},  // before the host's join frame, 2
      {2, 5, TurnRefusal::NotInGame},
      {1, 3, TurnRefusal::Duplicate},
      {1, kLockstepMaxAhead, TurnRefusal::None},  // the farthest a turn may be
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " at " + std::to_string(c.frame));
    EXPECT_EQ(AddTurn(b, c.player, c.frame, Input(1, c.frame)), c.refusal);
  }
  // The farthest turn is held for its own frame, not for the next.
  EXPECT_FALSE(TurnsReady(b, 1));
  EXPECT_EQ(AddTurn(b, 1, 1, Input(1, 1)), TurnRefusal::None);
  ASSERT_TRUE(TakeTurns(b, 1, &out));
  EXPECT_EQ(out.inputs[1].pointerX, Input(1, 1).pointerX);
}

TEST(NetLockstep, TheInputDelayFollowsTheRoundTrip) {
  const double f60 = 1.0 / 60;
  const struct {
    double roundTripMs, frameSeconds;
    uint32_t delay;
  } cases[] = {
      {0, f60, 2},         // the same machine
      {2, f60, 3},         // a LAN
      {16.6, f60, 3},      // within a frame
      {16.7, f60, 4},      // just past one
      {100, f60, 8},       // across a continent
      {100, 1.0 / 30, 5},  // at half the frame rate
      {450, f60, 29},
      {481, f60, 30},      // capped
      {1e12, f60, 30},
      {std::numeric_limits<double>::quiet_NaN(), f60, 30},
      {-1, f60, 30},
      {2, 0, 30},
      {2, std::numeric_limits<double>::infinity(), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InputDelayFor(c.roundTripMs, c.frameSeconds), c.delay)
        << c.roundTripMs << " ms at " << c.frameSeconds << " s";
}

}  // namespace
