// The in-process pilot's keyboard, mouse and window give what the real game
// records: its messages are packed as the game packed a player's under X,
// queued and taken one a frame with X's auto-repeat, and its world points and
// texture names are the ones the GL gave the committed recordings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/replay/file.h"
#include "app/replay/playback.h"
#include "app/replay/snapshot.h"
#include "app/reset.h"
#include "app/session.h"
#include "core/hooks.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "tests/replays/pilot_hands.h"
#include "tests/replays/pilot_window.h"
#include "tests/unit/test_support.h"
#include "tests/test_game.h"

namespace {

std::string CommittedReplay(const std::string& name) {
  return std::string(IV_SOURCE_DIR) + "/tests/replays/" + name + ".ivr";
}

bool SameMessage(const platform::Message& m, const ReplayFrame& f) {
  return m.message == f.message && m.wParam == f.wParam && static_cast<int64_t>(m.lParam) == f.lParam;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PilotHands, PacksEachMessageAsTheGameRecordedAPlayersUnderX) {
  Replay r;
  ASSERT_EQ(ReadReplayFile(CommittedReplay("mission-won"), &r), ReplayError::None);
  int downs = 0, repeats = 0, ups = 0, buttons = 0, focus = 0;
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const ReplayFrame& f = r.frames[i];
    if (!f.hasMessage) continue;
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    if (f.message == platform::MsgKeyDown || f.message == platform::MsgKeyUp) {
      const bool down = f.message == platform::MsgKeyDown;
      const bool repeat = down && (f.lParam & (1 << 30)) != 0;
      (down ? (repeat ? repeats : downs) : ups) += 1;
      EXPECT_TRUE(SameMessage(pilot::KeyMessage(static_cast<int>(f.wParam), down, repeat), f))
          << "key " << f.wParam << " lParam " << std::hex << f.lParam;
    } else if (f.message == platform::MsgLButtonDown || f.message == platform::MsgLButtonUp) {
      ++buttons;
      EXPECT_TRUE(SameMessage(
          pilot::LeftButtonMessage(f.message == platform::MsgLButtonDown, f.pointerX, f.pointerY), f));
    } else if (f.message == platform::MsgActivate) {
      ++focus;
      EXPECT_TRUE(SameMessage(pilot::FocusMessage(), f));
    } else {
      ADD_FAILURE() << "a message the pilot never makes: " << f.message;
    }
  }
  // Every kind was there to compare with.
  EXPECT_GT(downs, 0);
  EXPECT_GT(repeats, 0);
  EXPECT_GT(ups, 0);
  EXPECT_GT(buttons, 0);
  EXPECT_EQ(focus, 1);
}

struct Taken {
  double at;
  bool any;
  unsigned message = 0;
  int key = 0;
  bool repeat = false;
};

// Takes a message at each time and checks it against the expected one.
void ExpectTakes(pilot::Hands& hands, const std::vector<Taken>& takes) {
  for (const Taken& t : takes) {
    SCOPED_TRACE("taken at " + std::to_string(t.at));
    platform::Message m;
    const bool any = hands.Take(t.at, &m);
    ASSERT_EQ(any, t.any);
    if (!any) continue;
    EXPECT_EQ(m.message, t.message);
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>(t.key));
    EXPECT_EQ((m.lParam & (1 << 30)) != 0, t.repeat || t.message == platform::MsgKeyUp);
  }
}

constexpr unsigned kDown = platform::MsgKeyDown, kUp = platform::MsgKeyUp;

TEST(PilotHands, ChangesAtOneMomentGoOutOneAFrameInTheOrderMade) {
  pilot::Hands hands(pilot::KeyRepeat{false});
  EXPECT_TRUE(hands.Key('W', true, 1.0));
  EXPECT_TRUE(hands.Key('A', true, 1.0));
  EXPECT_TRUE(hands.Key('W', false, 1.0));
  EXPECT_TRUE(hands.Key('A', true, 1.0));  // already held: nothing more
  ExpectTakes(hands, {{0.5, false},
                      {1.0, true, kDown, 'W'},
                      {1.0, true, kDown, 'A'},
                      {1.0, true, kUp, 'W'},
                      {1.0, false},
                      {9.0, false}});
  EXPECT_TRUE(hands.Held('A'));
  EXPECT_FALSE(hands.Held('W'));
}

TEST(PilotHands, TheLastKeyPressedRepeatsWhileHeldAsUnderX) {
  pilot::Hands hands;  // 660 ms, then every 40 ms
  hands.Key('D', true, 0);
  ExpectTakes(hands, {{0.0, true, kDown, 'D'},
                      {0.65, false},
                      {0.67, true, kDown, 'D', true},
                      {0.69, false},
                      {0.71, true, kDown, 'D', true}});
  // A second key takes the repeat over; D's stop, and do not come back when
  // the second is let go.
  hands.Key('A', true, 0.72);
  ExpectTakes(hands, {{0.76, true, kDown, 'A'},
                      {1.37, false},
                      {1.39, true, kDown, 'A', true}});
  hands.Key('A', false, 1.40);
  ExpectTakes(hands, {{1.40, true, kUp, 'A'}, {5.0, false}});
  EXPECT_TRUE(hands.Held('D'));
  // Let go before the delay: no repeat at all.
  hands.Key('S', true, 6.0);
  hands.Key('S', false, 6.3);
  ExpectTakes(hands, {{7.0, true, kDown, 'S'}, {7.0, true, kUp, 'S'}, {8.0, false}});
}

TEST(PilotHands, RepeatsPileUpBehindABusyQueueInTheOrderTheyHappened) {
  pilot::Hands hands;
  hands.Key('W', true, 0);
  hands.Key('A', true, 0.70);  // W repeated once (0.66) before this
  ExpectTakes(hands, {{1.0, true, kDown, 'W'},
                      {1.0, true, kDown, 'W', true},
                      {1.0, true, kDown, 'A'},
                      {1.0, false}});
}

TEST(PilotHands, NoRepeatWhenTheKeyboardHasItOff) {
  pilot::Hands hands(pilot::KeyRepeat{false});
  hands.Key(platform::VkSpace, true, 0);
  ExpectTakes(hands, {{0, true, kDown, platform::VkSpace}, {60, false}});
}

TEST(PilotHands, KeysWithoutAScanCodeAreRefused) {
  pilot::Hands hands;
  EXPECT_FALSE(hands.Key(platform::VkF1, true, 0));
  EXPECT_FALSE(hands.Held(platform::VkF1));
  platform::Message m;
  EXPECT_FALSE(hands.Take(10, &m));
}

TEST(PilotHands, TheButtonIsPressedWhereThePointerIs) {
  pilot::Hands hands;
  hands.MovePointer(782, 204);
  hands.LeftButton(true, 0.1);
  hands.LeftButton(true, 0.1);  // already down: nothing more
  hands.MovePointer(10, 20);
  hands.LeftButton(false, 0.2);
  platform::Message m;
  ASSERT_TRUE(hands.Take(0.2, &m));
  EXPECT_EQ(m.message, platform::MsgLButtonDown);
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_EQ(m.lParam, (204 << 16) | 782);
  ASSERT_TRUE(hands.Take(0.2, &m));
  EXPECT_EQ(m.message, platform::MsgLButtonUp);
  EXPECT_EQ(m.wParam, 0u);
  EXPECT_EQ(m.lParam, (20 << 16) | 10);
  EXPECT_FALSE(hands.Take(0.2, &m));
}

// Plays a committed recording through the game's frame while the pilot's
// window stands beside the GL: the pointer's world point and the design
// textures' names it gives must be those the real game recorded.
class PilotWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }

  static inline const Replay* replay = nullptr;
  static inline size_t frame = 0, texture = 0;
  static inline pilot::Window window;
  static inline int worldMismatches = 0, textureMismatches = 0, compared = 0;

  static void Pointer(int* x, int* y, int* w, int* h) {
    const ReplayFrame& f = replay->frames[frame];
    *x = f.pointerX;
    *y = f.pointerY;
    *w = f.clientWidth;
    *h = f.clientHeight;
  }
  static void Unproject(int32_t viewWidth, int32_t viewHeight, double vx, double vy, double* wx,
                        double* wy) {
    const ReplayFrame& f = replay->frames[frame];
    double mx = 0, my = 0;
    window.WorldPoint(viewWidth, viewHeight, vx, vy, &mx, &my);
    ++compared;
    if (!SameBits(mx, f.worldX) || !SameBits(my, f.worldY)) {
      if (worldMismatches++ < 5)
        ADD_FAILURE() << "frame " << frame + 1 << ": world point (" << mx << ", " << my
                      << "), recorded (" << f.worldX << ", " << f.worldY << ")";
    }
    *wx = f.worldX;
    *wy = f.worldY;
  }
  static TextureId Texture(void*, const std::string& name, ImageFormat format) {
    const TextureId mine = window.Texture(name, format);
    const TextureId recorded = replay->textureIds.at(texture++);
    if (mine != recorded) ++textureMismatches;
    return recorded;
  }
};

TEST_P(PilotWindowTest, GivesTheWorldPointsAndTextureNamesTheGlGave) {
  Replay r;
  ASSERT_EQ(ReadReplayFile(CommittedReplay(GetParam()), &r), ReplayError::None);
  replay = &r;
  frame = texture = 0;
  worldMismatches = textureMismatches = compared = 0;
  ScopedChdir inGame(IV_TEST_BUILD_DIR "/game");
  platform::SetSoundOutput(false);
  ApplySettings(game, r.settings);
  window.Open();
  SeedRestarts(game.session, r.seed);
  SetPointerReader(Pointer);
  SetPointerUnprojector(Unproject);
  SetDesignImageLoader(Texture, nullptr);
  NewGame(game, r.seed);
  EXPECT_EQ(texture, r.textureIds.size());
  EXPECT_EQ(textureMismatches, 0);
  for (frame = 0; frame < r.frames.size(); ++frame) {
    const ReplayFrame& f = r.frames[frame];
    platform::Message m;
    StepFrame(game, RecordedFrameInput(f, &m));
    window.Drawn();
  }
  EXPECT_EQ(compared, static_cast<int>(r.frames.size()));
  EXPECT_EQ(worldMismatches, 0);
  platform::SetSoundOutput(true);
}

// Free play with the zoom and the locked camera; the mission, free camera;
// the mission won, locked.
INSTANTIATE_TEST_SUITE_P(CommittedRecordings, PilotWindowTest,
                         ::testing::Values("free-play", "mission", "mission-won"));

}  // namespace
