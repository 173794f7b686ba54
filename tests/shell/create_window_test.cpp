// The game window's start-up checks and their message boxes, with a real
// window under Xvfb (each case opens and closes its own window).
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "app/window.h"
#include "core/settings.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "render/gl.h"
#include "tests/test_game.h"

namespace {

// One message box as the hook received it, so a case can check the text, caption, buttons and icon
// of every box in the order they were shown.
struct Box {
  std::string text, caption;
  platform::BoxButtons buttons;
  platform::BoxIcon icon;
};

class CreateGameWindowTest : public ::testing::Test {
 protected:
  // Each case starts from a fresh game and an empty box list, with Yes as the answer unless the
  // case changes `answer`.
  void SetUp() override {
    ResetGameState(game);
    boxes.clear();
    answer = true;
    // No box is really shown: the hook records each one and returns `answer`, which the lambda
    // reads through `this` when a box comes up, so a case may set it after SetUp has run.
    platform::SetMessageBoxHook([this](const std::string& text, const std::string& caption,
                                       platform::BoxButtons buttons, platform::BoxIcon icon) {
      boxes.push_back({text, caption, buttons, icon});
      return answer;
    });
  }
  // The game window is destroyed before the platform window, so a case that stops halfway, or made
  // a bare window of its own, leaves no window for the next case; the hook is removed before the
  // game is reset.
  void TearDown() override {
    DestroyGameWindow(game);
    platform::DestroyWindow();
    platform::SetMessageBoxHook(nullptr);
    ResetGameState(game);
  }
  std::vector<Box> boxes;
  bool answer = true;
};

TEST_F(CreateGameWindowTest, VsyncAbsentLeavesTheSwapIntervalToTheDriver) {
  struct Case {
    int32_t vsync;
    std::vector<int> asked;
  };
  // The driver-default setting asks for no swap interval at all, while 0 and 1 are each asked for
  // once.
  const Case cases[] = {{kVsyncDriverDefault, {}}, {0, {0}}, {1, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vsync);
    game.settings.vsync = c.vsync;
    ASSERT_TRUE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 640, 480, 32, false));
    EXPECT_EQ(platform::SwapIntervalsAsked(), c.asked);
    // Only one window can exist, so each setting's window is closed before the next case opens
    // one.
    DestroyGameWindow(game);
  }
}

// The newline is part of the text the player sees, and the comparisons need it.
const char* const kRefused =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
    "Instead?";

// A windowed start at the configured size shows no box, and leaves texturing and blending on and
// depth testing off.
TEST_F(CreateGameWindowTest, WindowedStartSetsUpTheViewWithoutAnyBox) {
  game.settings.screenWidth = 1024;
  game.settings.screenHeight = 768;
  ASSERT_TRUE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 1024, 768, 32, false));
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(game.settings.fullscreen);
  EXPECT_TRUE(game.settings.bumpMaps);  // Mesa offers the DOT3 combiner
  int w = 0, h = 0;
  platform::GetWindowClientSize(&w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[3], 0.5f);
}

// Under the test display a fullscreen request is refused, so the question box comes up; a Yes
// clears the fullscreen setting and still opens a window at the asked size.
TEST_F(CreateGameWindowTest, RefusedFullScreenAnsweredYesRunsWindowed) {
  game.settings.screenWidth = 1000;
  game.settings.screenHeight = 700;
  answer = true;
  ASSERT_TRUE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 1000, 700, 32, true));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kRefused);
  EXPECT_EQ(boxes[0].caption, "Pane GL");
  EXPECT_EQ(boxes[0].buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Exclamation);
  EXPECT_FALSE(game.settings.fullscreen);
  int w = 0, h = 0;
  platform::GetWindowClientSize(&w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
}

// A No is followed by a second box saying the program will close, and then CreateGameWindow fails
// with no window left.
TEST_F(CreateGameWindowTest, RefusedFullScreenAnsweredNoCloses) {
  answer = false;
  EXPECT_FALSE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 1000, 700, 32, true));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Pane GL");
  EXPECT_EQ(boxes[1].text, "Program Will Now Close.");
  EXPECT_EQ(boxes[1].caption, "ERROR");
  EXPECT_EQ(boxes[1].buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(boxes[1].icon, platform::BoxIcon::Stop);
  EXPECT_FALSE(platform::HasWindow());
}

TEST_F(CreateGameWindowTest, WindowThatCannotBeMadeReportsAndCleansUp) {
  // Only one window can exist, so a second one cannot be created.
  ASSERT_TRUE(platform::CreateWindow("in the way", 320, 200, false));
  // The failure is reported in a single box; TearDown then removes the window that was in the way.
  EXPECT_FALSE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 1024, 768, 32, false));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Window Creation Error.");
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Exclamation);
}

// Destroying when nothing exists, twice over, and then destroying a window with no GL context,
// each shows no box; the last one still removes the window.
TEST_F(CreateGameWindowTest, DestroyingAHalfBuiltOrMissingWindowIsQuiet) {
  game.settings.fullscreen = false;
  DestroyGameWindow(game);
  DestroyGameWindow(game);
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(platform::CreateWindow("half built", 320, 200, false));  // no context yet
  DestroyGameWindow(game);
  EXPECT_FALSE(platform::HasWindow());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CreateGameWindowTest, ResizeKeepsTheConfiguredProjection) {
  game.settings.screenWidth = 1024;
  game.settings.screenHeight = 768;
  ASSERT_TRUE(CreateGameWindow(game, "Iron Veil Vevid v1.3", 1024, 768, 32, false));
  // A resize to 512 by 0 reaches the window procedure as a packed size message.
  WindowProc(game, nullptr, platform::MsgSize, 0, platform::PackSizeParam(512, 0));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 512);
  EXPECT_EQ(viewport[3], 1);  // a height of 0 becomes 1
  // The projection keeps the 1024 by 768 settings, with no translation, so the view stays centred
  // on the origin.
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // x from -512 to 512 and y from -384 to 384, whatever the window's size.
  EXPECT_NEAR(projection[0], 2.0 / 1024, 1e-9);
  EXPECT_NEAR(projection[5], 2.0 / 768, 1e-9);
  EXPECT_DOUBLE_EQ(projection[12], 0.0);
  EXPECT_DOUBLE_EQ(projection[13], 0.0);
}

}  // namespace
