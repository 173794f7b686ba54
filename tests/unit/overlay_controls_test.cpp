// The overlay's controls without GL: the hit tests, the clicks, and what the
// drawing is handed, in the overlay's order.
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "app/reset.h"
#include "control/overlay_controls.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "data/designs.h"
#include "tests/test_game.h"

namespace {

class OverlayControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    game.settings.screenWidth = 1024;
    game.settings.screenHeight = 768;
  }
  void TearDown() override { ResetGameState(game); }
  void PointAt(int x, int y, bool click) {
    game.players[0].cursorX = x;
    game.players[0].cursorY = y;
    game.players[0].leftClicked = click;
    game.players[0].pointerOverControl = false;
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
    const int32_t result = PressButton(game.players[0], {120, 55, 32, 32}, 1, 0, &look);
    EXPECT_EQ(game.players[0].pointerOverControl, c.over) << c.x << "," << c.y;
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
    Player& player = game.players[0];
    EXPECT_EQ(PressButton(player, {300, 300, 32, 32}, c.value, c.current, &look), c.expected)
        << c.name;
    EXPECT_EQ(look.chosen, c.chosen) << c.name;
    EXPECT_EQ(look.plainFace, c.plainFace) << c.name;
    // The same click away from the control changes nothing.
    PointAt(10, 700, c.click);
    EXPECT_EQ(PressButton(player, {300, 300, 32, 32}, c.value, c.current, &look), c.current)
        << c.name;
    EXPECT_FALSE(look.over) << c.name;
  }
}

TEST_F(OverlayControlsTest, OptionsMenuStoresEachRowsValues) {
  game.settings.scenarioMode = true;
  game.options.optionsMenuOpen = true;
  const int cx = 512, cy = 384;
  PointAt(cx + 10, cy + 142, true);  // "Locked"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.cameraMode, 1);
  UpdateOverlayControls(game);  // clicked again: stays Locked
  EXPECT_EQ(game.options.cameraMode, 1);
  PointAt(cx - 120, cy + 142, true);  // "Free"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.cameraMode, 0);

  PointAt(cx + 104, cy - 70, true);  // particles "Low"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.particleLevel, 4);
  PointAt(cx + 180, cy - 70, true);  // particles "Off"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.particleLevel, 0);
  PointAt(cx + 180, cy + 26, true);  // background "Off"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.backgroundDetail, 4);
  PointAt(cx + 104, cy - 174, true);  // planets "Low"
  UpdateOverlayControls(game);
  EXPECT_EQ(game.options.planetDetail, 3);
  EXPECT_TRUE(game.options.optionsMenuOpen);
  EXPECT_TRUE(game.players[0].pointerOverControl);

  PointAt(cx + 150, cy + 192, true);  // close
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.options.optionsMenuOpen);
  // Still drawn in the frame of the click, as it was stacked then.
  EXPECT_TRUE(game.players[0].overlayLook.menuShown);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].overlayLook.menuShown);
}

TEST_F(OverlayControlsTest, OptionsButtonOpensTheMenuTheSameFrame) {
  game.settings.scenarioMode = true;
  // 0.7 * 1024 = 716.8: inside means 664.8 < x < 768.8 and 733 < y < 767.
  PointAt(665, 740, false);
  UpdateOverlayControls(game);
  EXPECT_TRUE(game.players[0].pointerOverControl);
  EXPECT_TRUE(game.players[0].overlayLook.optionsButtonOver);
  EXPECT_FALSE(game.options.optionsMenuOpen);
  PointAt(664, 740, true);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].pointerOverControl);
  EXPECT_FALSE(game.options.optionsMenuOpen);
  PointAt(700, 766, true);
  UpdateOverlayControls(game);
  EXPECT_TRUE(game.options.optionsMenuOpen);
  EXPECT_TRUE(game.players[0].overlayLook.menuShown);
}

TEST_F(OverlayControlsTest, ShipRowHasOneButtonPerDesign) {
  for (int i = 0; i < 4; ++i) game.catalogue.shipDesigns.push_back(new ShipDesign);
  const int xs[] = {120, 154, 188, 222};
  for (int i = 0; i < 4; ++i) {
    PointAt(xs[i], 16, true);
    UpdateOverlayControls(game);
    EXPECT_EQ(game.players[0].spawnDesign, i) << xs[i];
  }
  EXPECT_EQ(game.players[0].overlayLook.designs.size(), 4u);
  PointAt(256, 16, true);  // where a fifth button would be
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].pointerOverControl);
  EXPECT_EQ(game.players[0].spawnDesign, 3);
  // In the mission there are no rows at all.
  game.settings.scenarioMode = true;
  PointAt(120, 16, true);
  UpdateOverlayControls(game);
  EXPECT_EQ(game.players[0].spawnDesign, 3);
  EXPECT_TRUE(game.players[0].overlayLook.designs.empty());
}

// Places worked out by hand from the radar's left edge (the view's width less
// 256): a button of the row fits while its right edge (x + 16) is at most there.
struct RowPlaceCase {
  int32_t width, designs, design;
  int32_t x, y;
};

TEST_F(OverlayControlsTest, ShipRowWrapsBeforeTheRadar) {
  const RowPlaceCase cases[] = {
      // 1024 wide: the radar starts at 768, so 19 buttons fit (the 19th ends at 748).
      {1024, 6, 0, 120, 16},   {1024, 6, 5, 290, 16},    // the shipped six: one row, as always
      {1024, 19, 18, 732, 16},                           // a full row still does not wrap
      {1024, 20, 0, 120, 50},  {1024, 20, 18, 732, 50},  // the first row moves up...
      {1024, 20, 19, 120, 16},                           // ...and the 20th starts the next
      {1024, 40, 0, 120, 84},  {1024, 40, 19, 120, 50},  {1024, 40, 38, 120, 16},
      {1024, 40, 39, 154, 16},
      // 640 wide: the radar starts at 384, 8 buttons fit (the 8th ends at 374).
      {640, 8, 7, 358, 16},    {640, 9, 7, 358, 50},     {640, 9, 8, 120, 16},
      // Too narrow for even one beside the radar: one button a row.
      {300, 3, 0, 120, 84},    {300, 3, 2, 120, 16},
  };
  for (const RowPlaceCase& c : cases) {
    game.settings.screenWidth = c.width;
    const ButtonPlace place = DesignButton(game, c.design, c.designs);
    EXPECT_EQ(place.x, c.x) << c.width << " wide, design " << c.design << " of " << c.designs;
    EXPECT_EQ(place.y, c.y) << c.width << " wide, design " << c.design << " of " << c.designs;
    EXPECT_EQ(place.width, 32);
    EXPECT_EQ(place.height, 32);
  }
}

TEST_F(OverlayControlsTest, WrappedRowsNeitherOverlapNorReachUnderTheRadar) {
  for (const int32_t width : {640, 800, 1024, 1600}) {
    game.settings.screenWidth = width;
    for (const int32_t designs : {1, 6, 19, 20, 45, 100}) {
      std::vector<ButtonPlace> places = {TeamButton(game, 0, designs), TeamButton(game, 1, designs),
                                         SpectateButton(game, designs)};
      for (int32_t i = 0; i < designs; ++i) {
        const ButtonPlace p = DesignButton(game, i, designs);
        EXPECT_LE(p.x + p.width / 2, width - kRadarSide) << width << " wide, design " << i;
        EXPECT_GE(p.y - p.height / 2, 0) << width << " wide, design " << i;
        places.push_back(p);
      }
      for (size_t a = 0; a < places.size(); ++a)
        for (size_t b = a + 1; b < places.size(); ++b)
          EXPECT_TRUE(std::abs(places[a].x - places[b].x) >= 32 ||
                      std::abs(places[a].y - places[b].y) >= 32)
              << width << " wide, " << designs << " designs: places " << a << " and " << b;
      // The team and spectate rows keep their spacing over the top design row.
      EXPECT_EQ(TeamButton(game, 0, designs).y - DesignButton(game, 0, designs).y, 39);
      EXPECT_EQ(SpectateButton(game, designs).y - TeamButton(game, 0, designs).y, 40);
    }
  }
}

TEST_F(OverlayControlsTest, ClicksFindTheWrappedButtons) {
  for (int i = 0; i < 25; ++i) game.catalogue.shipDesigns.push_back(new ShipDesign);
  // 25 designs at 1024 wide: 0 to 18 on a row at y 50, 19 to 24 below at y 16.
  struct Click {
    int x, y;
    int32_t design;
  };
  for (const Click& c : {Click{120, 50, 0}, Click{732, 50, 18}, Click{120, 16, 19},
                         Click{290, 16, 24}}) {
    PointAt(c.x, c.y, true);
    UpdateOverlayControls(game);
    EXPECT_EQ(game.players[0].spawnDesign, c.design) << c.x << "," << c.y;
    EXPECT_TRUE(game.players[0].pointerOverControl);
  }
  ASSERT_EQ(game.players[0].overlayLook.designs.size(), 25u);
  // Where an unwrapped row would have put design 19, under the radar: nothing.
  PointAt(766, 16, true);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].pointerOverControl);
  EXPECT_EQ(game.players[0].spawnDesign, 24);
  // Past the last button of the lower row: nothing either.
  PointAt(324, 16, true);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].pointerOverControl);
  // The team and spectate rows moved up one row, and answer there.
  PointAt(154, 89, true);
  UpdateOverlayControls(game);
  EXPECT_EQ(game.players[0].spawnTeam, 1);
  PointAt(120, 129, true);
  UpdateOverlayControls(game);
  EXPECT_TRUE(game.players[0].spectating);
  EXPECT_EQ(game.players[0].spawnDesign, 24);
}

TEST_F(OverlayControlsTest, TeamAndSpectateRowsShowTheChoiceBeforeTheClick) {
  PointAt(154, 55, true);
  UpdateOverlayControls(game);
  EXPECT_EQ(game.players[0].spawnTeam, 1);
  // The frame of the click still shows team 1's button chosen.
  EXPECT_TRUE(game.players[0].overlayLook.team[0].chosen);
  EXPECT_FALSE(game.players[0].overlayLook.team[1].chosen);
  EXPECT_TRUE(game.players[0].overlayLook.team[1].over);
  PointAt(120, 55, true);
  UpdateOverlayControls(game);
  EXPECT_EQ(game.players[0].spawnTeam, 0);
  // A row's later buttons see its earlier buttons' clicks: neither is marked.
  EXPECT_FALSE(game.players[0].overlayLook.team[0].chosen);
  EXPECT_FALSE(game.players[0].overlayLook.team[1].chosen);
  PointAt(120, 95, true);
  UpdateOverlayControls(game);
  EXPECT_TRUE(game.players[0].spectating);
  EXPECT_FALSE(game.players[0].overlayLook.spectate.chosen);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].spectating);
  EXPECT_TRUE(game.players[0].overlayLook.spectate.chosen);
}

TEST_F(OverlayControlsTest, MenuBriefingAndRowsTakeClicksTogether) {
  for (int i = 0; i < 2; ++i) game.catalogue.shipDesigns.push_back(new ShipDesign);
  game.options.optionsMenuOpen = true;
  game.missionState.briefingShown = true;
  // The briefing's close button lies outside the options panel.
  PointAt(512 + 270, 384 + 180, true);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.missionState.briefingShown);
  EXPECT_TRUE(
      game.players[0].overlayLook.briefingShown);  // drawn once more, in the frame of the click
  EXPECT_TRUE(game.options.optionsMenuOpen);
  PointAt(154, 16, true);
  UpdateOverlayControls(game);
  EXPECT_EQ(game.players[0].spawnDesign, 1);
  EXPECT_TRUE(game.options.optionsMenuOpen);
  EXPECT_FALSE(game.players[0].overlayLook.briefingShown);
}

TEST_F(OverlayControlsTest, ThePointerOverAShipIsHandedToTheDrawingOnce) {
  game.players[0].cursorOverShip = 1;
  UpdateOverlayControls(game);
  EXPECT_TRUE(game.players[0].overlayLook.pointerOverShip);
  EXPECT_EQ(game.players[0].cursorOverShip, 0);
  UpdateOverlayControls(game);
  EXPECT_FALSE(game.players[0].overlayLook.pointerOverShip);
}

}  // namespace
