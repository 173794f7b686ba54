#include <cstdlib>
#include <gtest/gtest.h>

#include "app/reset.h"
#include "control/commands.h"
#include "core/player.h"
#include "core/settings.h"
#include "gl_fixture.h"
#include "tests/test_game.h"

namespace {

class PointerGlTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ResetGameState(game);  // the game's own unprojection, reading GL
  }
  void TearDown() override {
    ResetGameState(game);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kGlTestWidth / 2, kGlTestWidth / 2, -kGlTestHeight / 2, kGlTestHeight / 2, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};

// Wherever the pointer is, the world point under it is the camera plus the
// pointer's offset from the view's centre, in configured pixels; that holds
// also when the window is not of the configured size.
TEST_F(PointerGlTest, WorldPointFollowsTheViewAtAnyConfiguredSize) {
  struct Case {
    int w, h;
  } cases[] = {{kGlTestWidth, kGlTestHeight}, {800, 600}, {1600, 1200}};
  for (const Case& c : cases) {
    game.settings.screenWidth = c.w;
    game.settings.screenHeight = c.h;
    // The projection is always the configured box, whatever the window.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-c.w / 2, c.w / 2, -c.h / 2, c.h / 2, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-1500, 250, 0);  // the camera at (1500, -250)

    PointerCommands(game, game.players[0]);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " cursor " << game.players[0].cursorX
                                    << "," << game.players[0].cursorY);
    EXPECT_GE(game.players[0].cursorX, 0);
    EXPECT_LE(game.players[0].cursorX, c.w);
    EXPECT_GE(game.players[0].cursorY, 0);
    EXPECT_LE(game.players[0].cursorY, c.h);
    EXPECT_NEAR(game.players[0].mouseWorldX, 1500 + game.players[0].cursorX - c.w / 2, 1e-3);
    EXPECT_NEAR(game.players[0].mouseWorldY, -250 + game.players[0].cursorY - c.h / 2, 1e-3);
  }
}

// With the pointer put at a known spot of the window (the window sits at the
// screen's corner under Xvfb), the cursor is that spot in configured pixels.
TEST_F(PointerGlTest, PointerIsReadInTheWindowAndScaled) {
  ASSERT_EQ(std::system("xdotool mousemove 100 200 >/dev/null 2>&1"), 0)
      << "xdotool is missing or cannot move the pointer";
  struct Case {
    int w, h, x, y;
  } cases[] = {{kGlTestWidth, kGlTestHeight, 100, 568}, {512, 384, 50, 284}};
  for (const Case& c : cases) {
    game.settings.screenWidth = c.w;
    game.settings.screenHeight = c.h;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-c.w / 2, c.w / 2, -c.h / 2, c.h / 2, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    PointerCommands(game, game.players[0]);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(game.players[0].cursorX, c.x);
    EXPECT_EQ(game.players[0].cursorY, c.y);
    EXPECT_NEAR(game.players[0].mouseWorldX, c.x - c.w / 2, 1e-3);
    EXPECT_NEAR(game.players[0].mouseWorldY, c.y - c.h / 2, 1e-3);
  }
}

}  // namespace
