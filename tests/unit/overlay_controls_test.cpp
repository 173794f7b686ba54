// The overlay's controls without GL: the hit tests, the clicks, and what the
// drawing is handed, in the overlay's order.
#include <gtest/gtest.h>

#include "app/reset.h"
#include "control/overlay_controls.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"

namespace {

class OverlayControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    screenWidth = 1024;
    screenHeight = 768;
  }
  void TearDown() override { ResetGameState(); }
  void PointAt(int x, int y, bool click) {
    cursorX = x;
    cursorY = y;
    leftClicked = click;
    pointerOverControl = false;
  }
};

struct HoverCase {
  int x, y;
  bool over;
};

TEST_F(OverlayControlsTest, HoverTestIsStrictOnEveryEdge) {
  // A 32 x 32 control at (120, 55): inside means 104 < x < 136, 39 < y < 71.
  const HoverCase cases[] = {
      {120, 55, true},  {105, 55, true},  {104, 55, false}, {135, 55, true},
      {136, 55, false}, {120, 40, true},  {120, 39, false}, {120, 70, true},
      {120, 71, false}, {104, 39, false},
  };
  for (const HoverCase& c : cases) {
    PointAt(c.x, c.y, true);
    ButtonLook look;
    const int32_t result = PressButton({120, 55, 32, 32}, 1, 0, &look);
    EXPECT_EQ(pointerOverControl, c.over) << c.x << "," << c.y;
    EXPECT_EQ(look.over, c.over) << c.x << "," << c.y;
    EXPECT_EQ(result, c.over ? 1 : 0) << c.x << "," << c.y;
  }
}

struct UseCase {
  const char* name;
  int32_t value, current;
  bool click;
  int32_t expected;
  bool chosen, plainFace;  // as the drawing is told, before the click
};

TEST_F(OverlayControlsTest, EachUseReturnsItsNewValueAndTellsTheDrawingTheOldOne) {
  const UseCase cases[] = {
      {"option clicked", 3, 1, true, 3, false, false},
      {"option not clicked", 3, 1, false, 1, false, false},
      {"option already chosen", 3, 3, true, 3, true, false},
      {"toggle 0 clicked", -2, 0, true, 1, false, false},
      {"toggle 1 clicked", -2, 1, true, 0, true, false},
      {"toggle not clicked", -2, 1, false, 1, true, false},
      {"push clicked", 0, -1, true, 0, false, true},
      {"push not clicked", 0, -1, false, -1, false, true},
  };
  for (const UseCase& c : cases) {
    PointAt(300, 300, c.click);
    ButtonLook look;
    EXPECT_EQ(PressButton({300, 300, 32, 32}, c.value, c.current, &look), c.expected) << c.name;
    EXPECT_EQ(look.chosen, c.chosen) << c.name;
    EXPECT_EQ(look.plainFace, c.plainFace) << c.name;
    // The same click away from the control changes nothing.
    PointAt(10, 700, c.click);
    EXPECT_EQ(PressButton({300, 300, 32, 32}, c.value, c.current, &look), c.current) << c.name;
    EXPECT_FALSE(look.over) << c.name;
  }
}

TEST_F(OverlayControlsTest, OptionsMenuStoresEachRowsValues) {
  scenarioMode = true;
  optionsMenuOpen = true;
  const int cx = 512, cy = 384;
  PointAt(cx + 10, cy + 142, true);  // "Locked"
  UpdateOverlayControls();
  EXPECT_EQ(cameraMode, 1);
  UpdateOverlayControls();  // clicked again: stays Locked
  EXPECT_EQ(cameraMode, 1);
  PointAt(cx - 120, cy + 142, true);  // "Free"
  UpdateOverlayControls();
  EXPECT_EQ(cameraMode, 0);

  PointAt(cx + 104, cy - 70, true);  // particles "Low"
  UpdateOverlayControls();
  EXPECT_EQ(particleLevel, 4);
  PointAt(cx + 180, cy - 70, true);  // particles "Off"
  UpdateOverlayControls();
  EXPECT_EQ(particleLevel, 0);
  PointAt(cx + 180, cy + 26, true);  // background "Off"
  UpdateOverlayControls();
  EXPECT_EQ(backgroundDetail, 4);
  PointAt(cx + 104, cy - 174, true);  // planets "Low"
  UpdateOverlayControls();
  EXPECT_EQ(planetDetail, 3);
  EXPECT_TRUE(optionsMenuOpen);
  EXPECT_TRUE(pointerOverControl);

  PointAt(cx + 150, cy + 192, true);  // close
  UpdateOverlayControls();
  EXPECT_FALSE(optionsMenuOpen);
  // Still drawn in the frame of the click, as it was stacked then.
  EXPECT_TRUE(overlayLook.menuShown);
  UpdateOverlayControls();
  EXPECT_FALSE(overlayLook.menuShown);
}

TEST_F(OverlayControlsTest, OptionsButtonOpensTheMenuTheSameFrame) {
  scenarioMode = true;
  // 0.7 * 1024 = 716.8: inside means 664.8 < x < 768.8 and 733 < y < 767.
  PointAt(665, 740, false);
  UpdateOverlayControls();
  EXPECT_TRUE(pointerOverControl);
  EXPECT_TRUE(overlayLook.optionsButtonOver);
  EXPECT_FALSE(optionsMenuOpen);
  PointAt(664, 740, true);
  UpdateOverlayControls();
  EXPECT_FALSE(pointerOverControl);
  EXPECT_FALSE(optionsMenuOpen);
  PointAt(700, 766, true);
  UpdateOverlayControls();
  EXPECT_TRUE(optionsMenuOpen);
  EXPECT_TRUE(overlayLook.menuShown);
}

TEST_F(OverlayControlsTest, ShipRowHasOneButtonPerDesign) {
  for (int i = 0; i < 4; ++i) shipDesigns.push_back(new ShipDesign);
  const int xs[] = {120, 154, 188, 222};
  for (int i = 0; i < 4; ++i) {
    PointAt(xs[i], 16, true);
    UpdateOverlayControls();
    EXPECT_EQ(spawnDesign, i) << xs[i];
  }
  EXPECT_EQ(overlayLook.designs.size(), 4u);
  PointAt(256, 16, true);  // where a fifth button would be
  UpdateOverlayControls();
  EXPECT_FALSE(pointerOverControl);
  EXPECT_EQ(spawnDesign, 3);
  // In the mission there are no rows at all.
  scenarioMode = true;
  PointAt(120, 16, true);
  UpdateOverlayControls();
  EXPECT_EQ(spawnDesign, 3);
  EXPECT_TRUE(overlayLook.designs.empty());
}

TEST_F(OverlayControlsTest, TeamAndSpectateRowsShowTheChoiceBeforeTheClick) {
  PointAt(154, 55, true);
  UpdateOverlayControls();
  EXPECT_EQ(spawnTeam, 1);
  // The frame of the click still shows team 1's button chosen.
  EXPECT_TRUE(overlayLook.team[0].chosen);
  EXPECT_FALSE(overlayLook.team[1].chosen);
  EXPECT_TRUE(overlayLook.team[1].over);
  PointAt(120, 55, true);
  UpdateOverlayControls();
  EXPECT_EQ(spawnTeam, 0);
  // A row's later buttons see its earlier buttons' clicks: neither is marked.
  EXPECT_FALSE(overlayLook.team[0].chosen);
  EXPECT_FALSE(overlayLook.team[1].chosen);
  PointAt(120, 95, true);
  UpdateOverlayControls();
  EXPECT_TRUE(spectating);
  EXPECT_FALSE(overlayLook.spectate.chosen);
  UpdateOverlayControls();
  EXPECT_FALSE(spectating);
  EXPECT_TRUE(overlayLook.spectate.chosen);
}

TEST_F(OverlayControlsTest, MenuBriefingAndRowsTakeClicksTogether) {
  for (int i = 0; i < 2; ++i) shipDesigns.push_back(new ShipDesign);
  optionsMenuOpen = true;
  briefingShown = true;
  // The briefing's close button lies outside the options panel.
  PointAt(512 + 270, 384 + 180, true);
  UpdateOverlayControls();
  EXPECT_FALSE(briefingShown);
  EXPECT_TRUE(overlayLook.briefingShown);  // drawn once more, in the frame of the click
  EXPECT_TRUE(optionsMenuOpen);
  PointAt(154, 16, true);
  UpdateOverlayControls();
  EXPECT_EQ(spawnDesign, 1);
  EXPECT_TRUE(optionsMenuOpen);
  EXPECT_FALSE(overlayLook.briefingShown);
}

TEST_F(OverlayControlsTest, ThePointerOverAShipIsHandedToTheDrawingOnce) {
  cursorOverShip = 1;
  UpdateOverlayControls();
  EXPECT_TRUE(overlayLook.pointerOverShip);
  EXPECT_EQ(cursorOverShip, 0);
  UpdateOverlayControls();
  EXPECT_FALSE(overlayLook.pointerOverShip);
}

}  // namespace
