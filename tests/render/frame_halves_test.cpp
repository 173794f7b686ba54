// A frame is a state half and a drawing that only reads: drawing the same
// frame again and again leaves every part of the state as it was, and a
// paused game holds still, in pixels and in state, and resumes where it
// stopped. Played on the shipped data with the real textures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "sim/state_hash.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "data/designs.h"
#include "render/gl.h"
#include "render/scene.h"
#include "render/textures.h"
#include "sim/world.h"
#include "tests/render/gl_fixture.h"
#include "tests/render/scripted_game.h"
#include "tests/test_game.h"

namespace {

using scripted_game::FixedPointer;
using scripted_game::PlainUnprojector;
using scripted_game::pointerX;
using scripted_game::pointerY;

std::vector<uint8_t> Framebuffer() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kGlTestWidth) * kGlTestHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

platform::Message Key(unsigned message, uintptr_t key) {
  platform::Message m;
  m.message = message;
  m.wParam = key;
  return m;
}

class FrameHalvesTest : public GlTest {
 public:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(getcwd(here_, sizeof here_), nullptr);
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
    pointerX = 700;
    pointerY = 300;
    StartGame(false);
  }
  void TearDown() override {
    FreeTextures(renderer);
    FreeFonts(renderer);
    ResetGameState(game);
    ASSERT_EQ(chdir(here_), 0);
  }

  // The shipped data and images, a fixed pointer and a clock the test moves;
  // enemies spawned close to the player so a fight starts at once. Every
  // game after the first is a restart, which keeps the texture names.
  void StartGame(bool mission) {
    if (!loaded_) {
      ResetGameState(game);
      InstallGameHooks();
      game.settings.screenWidth = kGlTestWidth;
      game.settings.screenHeight = kGlTestHeight;
      SetPointerReader(FixedPointer);
      SetPointerUnprojector(PlainUnprojector);
      NewGame(game, 2024);
      LoadTextures(renderer);
      BuildFonts(renderer);
      loaded_ = true;
    }
    game.settings.scenarioMode = mission;
    RestartGame(game, 2024);
    SetClockSource(scripted_game::Clock);
    scripted_game::clock = 0;
    if (!mission) {
      for (int i = 0; i < 3; ++i) CreateShip(game, i % 2, 1, 300.0f + 50 * i, 200.0f + 20 * i);
    }
  }

  // One frame's state half, the clock moved by `seconds`.
  void Step(double seconds, const platform::Message* message = nullptr) {
    scripted_game::clock += seconds;
    FrameInput input;
    input.message = message;
    StepFrame(game, input);
  }

  // Blows up the first enemy at the camera, so the camera shakes hard.
  void Explode() {
    for (Ship* s : game.world.ships) {
      if (s->team == 1 && s->state != Destroyed) {
        s->x = game.players[0].cameraX;
        s->y = game.players[0].cameraY;
        s->hull = -1000;
        break;
      }
    }
    Step(1 / 16.0);
  }

  char here_[4096] = {};
  bool loaded_ = false;
};

struct Scene {
  const char* name;
  std::function<void(FrameHalvesTest&)> setUp;
};

TEST_F(FrameHalvesTest, DrawingTheSameFrameAgainChangesNoPartOfTheState) {
  const Scene scenes[] = {
      {"free play", [](FrameHalvesTest&) {}},
      {"debug overlay", [](FrameHalvesTest&) { game.settings.debugOverlay = true; }},
      {"battle with the camera shaking",
       [](FrameHalvesTest& t) {
         t.Explode();
         ASSERT_GT(game.players[0].cameraShake, 0);
       }},
      {"options menu, pointer on a button",
       [](FrameHalvesTest& t) {
         game.options.optionsMenuOpen = true;
         pointerX = kGlTestWidth / 2 + 10;  // the "Locked" button
         pointerY = kGlTestHeight / 2 - 142;
         t.Step(0.05);
         ASSERT_TRUE(game.players[0].pointerOverControl);
       }},
      {"briefing",
       [](FrameHalvesTest& t) {
         t.StartGame(true);
         for (int i = 0; i < 80 && !game.missionState.briefingShown; ++i) t.Step(0.1);
         ASSERT_TRUE(game.missionState.briefingShown);
       }},
      {"failure texts",
       [](FrameHalvesTest& t) {
         t.StartGame(true);
         game.missionState.crateCount = 2;
         t.Step(0.05);
       }},
      {"success texts",
       [](FrameHalvesTest& t) {
         t.StartGame(true);
         game.missionState.missionWon = true;
         t.Step(0.05);
       }},
      {"paused",
       [](FrameHalvesTest& t) {
         const platform::Message down = Key(platform::MsgKeyDown, 'P');
         t.Step(0.05, &down);
         ASSERT_TRUE(game.clock.clockPaused);
       }},
      {"zoomed out, camera locked",
       [](FrameHalvesTest& t) {
         game.options.cameraMode = Locked;
         game.players[0].zoom = 64;
         for (int i = 0; i < 10; ++i) t.Step(0.05);
       }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    pointerX = 700;
    pointerY = 300;
    StartGame(false);
    for (int i = 0; i < 30; ++i) Step(0.05);
    scene.setUp(*this);
    if (HasFatalFailure()) return;
    Step(0.05);

    const auto before = StatePartHashes(game);
    DrawFrame(game, renderer);
    const std::vector<uint8_t> first = Framebuffer();
    for (int draw = 2; draw <= 3; ++draw) {
      SCOPED_TRACE(draw);
      EXPECT_EQ(StatePartHashes(game), before);
      DrawFrame(game, renderer);
      EXPECT_TRUE(Framebuffer() == first) << "the same state drew another picture";
    }
    const auto after = StatePartHashes(game);
    for (int32_t p = 0; p < kStatePartCount; ++p) {
      EXPECT_EQ(after[static_cast<size_t>(p)], before[static_cast<size_t>(p)])
          << "drawing changed the " << StatePartName(static_cast<StatePart>(p)) << " state";
    }
  }
}

TEST_F(FrameHalvesTest, PausedHoldsStillAndResumesWhereItStopped) {
  constexpr int kPauseAt = 40;
  constexpr int kFrames = 80;
  // The frame times of the run; the paused run takes the same ones around
  // its pause. Sixty-fourths of a second add up exactly, so the clock that
  // the pause holds back gives the resumed frames the very same times.
  auto delta = [](int n) { return (2 + n % 4) / 64.0; };
  constexpr double kPausedFrame = 1 / 32.0;

  // A run that never pauses.
  std::vector<std::array<uint64_t, kStatePartCount>> straight;
  for (int n = 0; n < kFrames; ++n) {
    if (n == kPauseAt - 2) {
      Explode();
      straight.push_back(StatePartHashes(game));
      continue;
    }
    Step(delta(n));
    straight.push_back(StatePartHashes(game));
  }

  // The same run, paused during the shake.
  StartGame(false);
  for (int n = 0; n < kPauseAt; ++n) {
    if (n == kPauseAt - 2) {
      Explode();
    } else {
      Step(delta(n));
    }
    ASSERT_EQ(StatePartHashes(game), straight[static_cast<size_t>(n)]) << "frame " << n;
  }
  ASSERT_GT(game.players[0].cameraShake, 50) << "the pause must come during a heavy shake";

  const platform::Message pDown = Key(platform::MsgKeyDown, 'P');
  const platform::Message pUp = Key(platform::MsgKeyUp, 'P');
  Step(kPausedFrame, &pDown);
  ASSERT_TRUE(game.clock.clockPaused);
  Step(kPausedFrame, &pUp);
  Step(kPausedFrame);
  const auto pausedHash = StatePartHashes(game);
  DrawFrame(game, renderer);
  const std::vector<uint8_t> pausedPicture = Framebuffer();
  for (int i = 0; i < 32; ++i) Step(kPausedFrame);  // a second later
  EXPECT_EQ(StatePartHashes(game), pausedHash) << "the paused state moved";
  DrawFrame(game, renderer);
  EXPECT_TRUE(Framebuffer() == pausedPicture) << "the paused picture moved";

  // Resumed, the run carries on exactly as the one that never paused, the
  // resuming frame taking the time of the frame the pause took.
  Step(delta(kPauseAt), &pDown);
  ASSERT_FALSE(game.clock.clockPaused);
  {
    const auto now = StatePartHashes(game);
    for (int32_t p = 0; p < kStatePartCount; ++p) {
      EXPECT_EQ(now[static_cast<size_t>(p)], straight[kPauseAt][static_cast<size_t>(p)])
          << "the resuming frame's " << StatePartName(static_cast<StatePart>(p)) << " state";
    }
    if (HasFailure()) return;
  }
  for (int n = kPauseAt + 1; n < kFrames; ++n) {
    Step(delta(n));
    ASSERT_EQ(StatePartHashes(game), straight[static_cast<size_t>(n)]) << "frame " << n;
  }
}

}  // namespace
