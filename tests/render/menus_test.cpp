#include <gtest/gtest.h>

#include "app/reset.h"
#include "control/overlay_controls.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "data/designs.h"
#include "gl_fixture.h"
#include "render/menus.h"
#include "render/textures.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

GLuint SolidTexture(unsigned char r, unsigned char g, unsigned char b) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const unsigned char pixels[] = {r, g, b, r, g, b, r, g, b, r, g, b};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

class MenuTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ResetGameState(game);
    white_ = SolidTexture(255, 255, 255);
    red_ = SolidTexture(255, 0, 0);
    RenderTextures& t = renderer.textures;
    t.panelTexture = t.buttonTexture = t.optionTexture = t.menuTexture = white_;
    t.blipTexture = red_;
    // The overlay's frame: origin at the bottom-left, additive blending.
    glLoadIdentity();
    glTranslatef(-kGlTestWidth / 2, -kGlTestHeight / 2, 0);
    glBlendFunc(GL_ONE, GL_ONE);
  }
  void TearDown() override {
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &red_);
    ResetGameState(game);
  }
  GLuint white_ = 0, red_ = 0;
};

TEST_F(MenuTest, FaceBrightensUnderThePointerAndShowsTheMark) {
  const ButtonPlace place{300, 300, 32, 32};
  // Face alone: (0.2, 0.5, 1.0) of white.
  DrawButton(renderer, place, ButtonLook{});
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{51, 128, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  // Hovered: the face again in (0.5, 0.5, 0.5).
  DrawButton(renderer, place, ButtonLook{.over = true});
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{179, 255, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  // Selected: the red mark at 0.7 over the face.
  DrawButton(renderer, place, ButtonLook{.chosen = true});
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{229, 128, 255}));
  // Nothing outside the 32 x 32 square.
  EXPECT_EQ(ReadPixelRGB(300, 317), (Rgb{0, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(283, 300), (Rgb{0, 0, 0}));
}

TEST_F(MenuTest, PushButtonsWearTheirOwnFace) {
  renderer.textures.optionTexture = red_;
  DrawButton(renderer, {300, 300, 32, 32}, ButtonLook{.plainFace = true});
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{51, 128, 255}));  // the white button face
  glClear(GL_COLOR_BUFFER_BIT);
  DrawButton(renderer, {300, 300, 32, 32}, ButtonLook{});
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{51, 0, 0}));  // the red option face
}

}  // namespace

namespace {

// Counts pixels of a window rectangle (origin bottom-left) that match.
template <typename Match>
int CountWhere(int x0, int y0, int w, int h, Match match) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) n += match(ReadPixelRGB(x, y)) ? 1 : 0;
  }
  return n;
}

int CountColour(int x0, int y0, int w, int h, Rgb colour) {
  return CountWhere(x0, y0, w, h, [&](const Rgb& c) { return c == colour; });
}

class LegendTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    BuildFonts(renderer);
    glDisable(GL_TEXTURE_2D);
  }
  void TearDown() override {
    glEnable(GL_TEXTURE_2D);
    FreeFonts(renderer);
    MenuTest::TearDown();
  }
};

TEST_F(LegendTest, KeysAreWhiteBesideTheirLabels) {
  DrawLegendKeys(game, renderer);
  const int h = kGlTestHeight;
  // "W" at (65, h - 40) and "Controls:" at (5, h - 20), in white.
  EXPECT_GT(CountColour(65, h - 42, 16, 16, Rgb{255, 255, 255}), 10);
  EXPECT_GT(CountColour(5, h - 22, 60, 16, Rgb{255, 255, 255}), 20);
  // Nothing where only an action label would stand.
  EXPECT_EQ(CountColour(5, h - 42, 55, 16, Rgb{255, 255, 255}), 0);
}

TEST_F(LegendTest, LabelsTakeTheOverlaysColourAndFreePlayRowsOnlyOutsideTheMission) {
  const Rgb label{153, 153, 255};
  glColor3f(0.6f, 0.6f, 1.0f);
  DrawLegendLabels(game, renderer);
  const int h = kGlTestHeight;
  EXPECT_GT(CountColour(5, h - 42, 55, 16, label), 10);   // "Forward:"
  EXPECT_GT(CountColour(30, 89, 60, 16, label), 10);      // "Spectate: "
  glClear(GL_COLOR_BUFFER_BIT);
  game.settings.scenarioMode = true;
  glColor3f(0.6f, 0.6f, 1.0f);
  DrawLegendLabels(game, renderer);
  EXPECT_GT(CountColour(5, h - 182, 80, 16, label), 10);  // "Spawn alien:" stays
  EXPECT_EQ(CountColour(30, 89, 60, 16, label), 0);
  EXPECT_EQ(CountColour(7, 49, 80, 16, label), 0);
}

// More designs than fit beside the radar: the ship row wraps, and the team
// and spectate rows with every label move up with it.
TEST_F(LegendTest, ManyDesignsWrapTheShipRowAndLiftTheRowsAbove) {
  for (int i = 0; i < 25; ++i) game.catalogue.shipDesigns.push_back(new ShipDesign);
  game.players[0].cursorX = 600;
  game.players[0].cursorY = 600;
  UpdateOverlayControls(game);
  glEnable(GL_TEXTURE_2D);
  DrawFreePlayRows(game, renderer);
  const Rgb face{51, 128, 255}, chosen{229, 128, 255};
  // 19 buttons fit at 1024 wide: designs 0 to 18 at y 50, 19 to 24 at y 16.
  // Each is sampled near its top-right corner, clear of its number.
  EXPECT_EQ(ReadPixelRGB(120 + 12, 50 + 12), chosen);  // design 0, the one chosen
  EXPECT_EQ(ReadPixelRGB(732 + 12, 50 + 12), face);    // design 18
  EXPECT_EQ(ReadPixelRGB(120 + 12, 16 + 12), face);    // design 19
  EXPECT_EQ(ReadPixelRGB(290 + 12, 16 + 12), face);    // design 24
  // Nothing right of the last button, nor where design 19 would have stood
  // unwrapped, under the radar.
  EXPECT_EQ(CountWhere(324, 0, 700, 34, [](const Rgb& c) { return c != Rgb{}; }), 0);
  EXPECT_EQ(CountWhere(766, 0, 258, 70, [](const Rgb& c) { return c != Rgb{}; }), 0);
  // The team row one row up, team 0 chosen; the spectate button above it.
  EXPECT_EQ(ReadPixelRGB(120 + 12, 89 + 12), chosen);
  EXPECT_EQ(ReadPixelRGB(154 + 12, 89 + 12), face);
  EXPECT_EQ(ReadPixelRGB(120 + 12, 129 + 12), face);
  glDisable(GL_TEXTURE_2D);

  glClear(GL_COLOR_BUFFER_BIT);
  const Rgb label{153, 153, 255};
  glColor3f(0.6f, 0.6f, 1.0f);
  DrawLegendLabels(game, renderer);
  EXPECT_GT(CountColour(30, 123, 60, 16, label), 10);  // "Spectate: "
  EXPECT_GT(CountColour(7, 83, 80, 16, label), 10);    // "Team Select: "
  EXPECT_GT(CountColour(14, 44, 80, 16, label), 10);   // "Ship Select: ", by the first row
  // Not at their places for one row.
  EXPECT_EQ(CountColour(7, 0, 97, 34, label), 0);
}

TEST_F(LegendTest, EndTextsFollowTheirRule) {
  struct Case {
    bool scenario, hasShip, won;
    int crates;
    bool failure, success;
  };
  const Case cases[] = {
      {true, false, false, 8, true, false},  {true, true, false, 8, false, false},
      {true, true, true, 8, false, true},    {true, true, true, 3, true, true},
      {false, false, false, 8, false, false}, {false, true, false, 3, true, false},
      {false, true, true, 8, false, false},
  };
  const int cx = kGlTestWidth / 2, cy = kGlTestHeight / 2;
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    game.settings.scenarioMode = c.scenario;
    game.players[0].playerHasShip = c.hasShip;
    game.missionState.missionWon = c.won;
    game.missionState.crateCount = c.crates;
    DrawEndTexts(game, renderer);
    // "Unacceptable Failure!" in red and "Mission Successful!" in (0, 1, 0.7)
    // both start at (w/2 - 50, h/2).
    const int red = CountColour(cx - 50, cy - 2, 150, 16, Rgb{255, 0, 0});
    const int green = CountWhere(cx - 50, cy - 2, 150, 16, [](const Rgb& p) {
      return p.r == 0 && p.g == 255 && p.b >= 178 && p.b <= 179;
    });
    EXPECT_EQ(red > 0, c.failure) << c.scenario << c.hasShip << c.won << c.crates;
    EXPECT_EQ(green > 0, c.success) << c.scenario << c.hasShip << c.won << c.crates;
  }
}

}  // namespace
