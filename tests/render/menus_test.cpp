#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "gl_fixture.h"
#include "render/menus.h"
#include "render/textures.h"
#include "sim/world.h"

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
    ResetGameState();
    white_ = SolidTexture(255, 255, 255);
    red_ = SolidTexture(255, 0, 0);
    panelTexture = buttonTexture = optionTexture = menuTexture = white_;
    blipTexture = red_;
    // The overlay's frame: origin at the bottom-left, additive blending.
    glLoadIdentity();
    glTranslatef(-kGlTestWidth / 2, -kGlTestHeight / 2, 0);
    glBlendFunc(GL_ONE, GL_ONE);
  }
  void TearDown() override {
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &red_);
    ResetGameState();
  }
  void PointAt(int x, int y, bool click) {
    cursorX = x;
    cursorY = y;
    leftClicked = click;
    pointerOverControl = false;
  }
  GLuint white_ = 0, red_ = 0;
};

struct HoverCase {
  int x, y;
  bool over;
};

TEST_F(MenuTest, HoverTestIsStrictOnEveryEdge) {
  // A 32 x 32 control at (120, 55): inside means 104 < x < 136, 39 < y < 71.
  const HoverCase cases[] = {
      {120, 55, true},  {105, 55, true},  {104, 55, false}, {135, 55, true},
      {136, 55, false}, {120, 40, true},  {120, 39, false}, {120, 70, true},
      {120, 71, false}, {104, 39, false},
  };
  for (const HoverCase& c : cases) {
    PointAt(c.x, c.y, true);
    const int32_t result = OptionButton(120, 55, 32, 32, 1, 0);
    EXPECT_EQ(pointerOverControl, c.over) << c.x << "," << c.y;
    EXPECT_EQ(result, c.over ? 1 : 0) << c.x << "," << c.y;
  }
}

struct UseCase {
  const char* name;
  int32_t value, current;
  bool click;
  int32_t expected;
};

TEST_F(MenuTest, EachUseReturnsItsNewValue) {
  const UseCase cases[] = {
      {"option clicked", 3, 1, true, 3},
      {"option not clicked", 3, 1, false, 1},
      {"toggle 0 clicked", -2, 0, true, 1},
      {"toggle 1 clicked", -2, 1, true, 0},
      {"toggle not clicked", -2, 1, false, 1},
      {"push clicked", 0, -1, true, 0},
      {"push not clicked", 0, -1, false, -1},
  };
  for (const UseCase& c : cases) {
    PointAt(300, 300, c.click);
    EXPECT_EQ(OptionButton(300, 300, 32, 32, c.value, c.current), c.expected) << c.name;
    // The same click away from the control changes nothing.
    PointAt(10, 700, c.click);
    EXPECT_EQ(OptionButton(300, 300, 32, 32, c.value, c.current), c.current) << c.name;
  }
}

TEST_F(MenuTest, FaceBrightensUnderThePointerAndShowsTheMark) {
  // Face alone: (0.2, 0.5, 1.0) of white.
  PointAt(10, 700, false);
  OptionButton(300, 300, 32, 32, 1, 0);
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{51, 128, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  // Hovered: the face again in (0.5, 0.5, 0.5).
  PointAt(300, 300, false);
  OptionButton(300, 300, 32, 32, 1, 0);
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{179, 255, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  // Selected: the red mark at 0.7 over the face.
  PointAt(10, 700, false);
  OptionButton(300, 300, 32, 32, 1, 1);
  EXPECT_EQ(ReadPixelRGB(300, 300), (Rgb{229, 128, 255}));
  // Nothing outside the 32 x 32 square.
  EXPECT_EQ(ReadPixelRGB(300, 317), (Rgb{0, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(283, 300), (Rgb{0, 0, 0}));
}

TEST_F(MenuTest, OptionsMenuStoresEachRowsValues) {
  optionsMenuOpen = true;
  const int cx = 512, cy = 384;
  PointAt(cx + 10, cy + 142, true);  // "Locked"
  DrawOptionsMenu();
  EXPECT_EQ(cameraMode, 1);
  DrawOptionsMenu();  // clicked again: stays Locked
  EXPECT_EQ(cameraMode, 1);
  PointAt(cx - 120, cy + 142, true);  // "Free"
  DrawOptionsMenu();
  EXPECT_EQ(cameraMode, 0);

  PointAt(cx + 104, cy - 70, true);  // particles "Low"
  DrawOptionsMenu();
  EXPECT_EQ(particleLevel, 4);
  PointAt(cx + 180, cy - 70, true);  // particles "Off"
  DrawOptionsMenu();
  EXPECT_EQ(particleLevel, 0);
  PointAt(cx + 180, cy + 26, true);  // background "Off"
  DrawOptionsMenu();
  EXPECT_EQ(backgroundDetail, 4);
  PointAt(cx + 104, cy - 174, true);  // planets "Low"
  DrawOptionsMenu();
  EXPECT_EQ(planetDetail, 3);
  EXPECT_TRUE(optionsMenuOpen);
  EXPECT_TRUE(pointerOverControl);

  PointAt(cx + 150, cy + 192, true);  // close
  DrawOptionsMenu();
  EXPECT_FALSE(optionsMenuOpen);
}

TEST_F(MenuTest, OptionsButtonOpensTheMenu) {
  // 0.7 * 1024 = 716.8: inside means 664.8 < x < 768.8 and 733 < y < 767.
  PointAt(665, 740, false);
  DrawOptionsButton();
  EXPECT_TRUE(pointerOverControl);
  EXPECT_FALSE(optionsMenuOpen);
  PointAt(664, 740, true);
  DrawOptionsButton();
  EXPECT_FALSE(pointerOverControl);
  EXPECT_FALSE(optionsMenuOpen);
  PointAt(700, 766, true);
  DrawOptionsButton();
  EXPECT_TRUE(optionsMenuOpen);
}

TEST_F(MenuTest, ShipRowHasOneButtonPerDesign) {
  for (int i = 0; i < 4; ++i) shipDesigns.push_back(new ShipDesign);
  const int xs[] = {120, 154, 188, 222};
  for (int i = 0; i < 4; ++i) {
    PointAt(xs[i], 16, true);
    DrawFreePlayRows();
    EXPECT_EQ(spawnDesign, i) << xs[i];
  }
  PointAt(256, 16, true);  // where a fifth button would be
  DrawFreePlayRows();
  EXPECT_FALSE(pointerOverControl);
  EXPECT_EQ(spawnDesign, 3);
}

TEST_F(MenuTest, TeamAndSpectateRows) {
  PointAt(154, 55, true);
  DrawFreePlayRows();
  EXPECT_EQ(spawnTeam, 1);
  PointAt(120, 55, true);
  DrawFreePlayRows();
  EXPECT_EQ(spawnTeam, 0);
  PointAt(120, 95, true);
  DrawFreePlayRows();
  EXPECT_TRUE(spectating);
  DrawFreePlayRows();
  EXPECT_FALSE(spectating);
}

TEST_F(MenuTest, MenuBriefingAndRowsTakeClicksTogether) {
  for (int i = 0; i < 2; ++i) shipDesigns.push_back(new ShipDesign);
  optionsMenuOpen = true;
  briefingShown = true;
  // The briefing's close button lies outside the options panel.
  PointAt(512 + 270, 384 + 180, true);
  DrawFreePlayRows();
  DrawOptionsMenu();
  DrawBriefing();
  EXPECT_FALSE(briefingShown);
  EXPECT_TRUE(optionsMenuOpen);
  PointAt(154, 16, true);
  DrawFreePlayRows();
  DrawOptionsMenu();
  EXPECT_EQ(spawnDesign, 1);
  EXPECT_TRUE(optionsMenuOpen);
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
    BuildFonts();
    glDisable(GL_TEXTURE_2D);
  }
  void TearDown() override {
    glEnable(GL_TEXTURE_2D);
    FreeFonts();
    MenuTest::TearDown();
  }
};

TEST_F(LegendTest, KeysAreWhiteBesideTheirLabels) {
  DrawLegendKeys();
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
  DrawLegendLabels();
  const int h = kGlTestHeight;
  EXPECT_GT(CountColour(5, h - 42, 55, 16, label), 10);   // "Forward:"
  EXPECT_GT(CountColour(30, 89, 60, 16, label), 10);      // "Spectate: "
  glClear(GL_COLOR_BUFFER_BIT);
  scenarioMode = true;
  glColor3f(0.6f, 0.6f, 1.0f);
  DrawLegendLabels();
  EXPECT_GT(CountColour(5, h - 182, 80, 16, label), 10);  // "Spawn alien:" stays
  EXPECT_EQ(CountColour(30, 89, 60, 16, label), 0);
  EXPECT_EQ(CountColour(7, 49, 80, 16, label), 0);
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
    scenarioMode = c.scenario;
    playerHasShip = c.hasShip;
    missionWon = c.won;
    crateCount = c.crates;
    DrawEndTexts();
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
