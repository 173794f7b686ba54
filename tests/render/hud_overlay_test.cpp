// The overlay with a real GL context: the hull and charge bars, the radar,
// the pointer and the state it leaves behind.
#include "control/overlay_controls.h"
#include "core/player.h"
#include "core/options.h"
#include "render/hud.h"
#include "tests/render/scene_support.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

const Rgb kBlack{0, 0, 0};
constexpr int W = kGlTestWidth;
constexpr int H = kGlTestHeight;

class HudTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    AllSlotsBlack();
    // Keep the pointer away from everything it might cover.
    game.players[0].cursorX = 300;
    game.players[0].cursorY = 300;
  }
  // The player's ship, of a design with the given full hull.
  Ship* AddPlayer(int designHull, float hull) {
    Ship* s = AddShip({.design = AddShipDesign({.hull = designHull}),
                       .x = static_cast<float>(game.players[0].playerX),
                       .y = static_cast<float>(game.players[0].playerY),
                       .hull = hull});
    game.players[0].playerShipIndex = static_cast<int>(game.world.ships.size()) - 1;
    game.players[0].playerHasShip = true;
    return s;
  }
  void Draw() {
    glClear(GL_COLOR_BUFFER_BIT);
    DrawOverlay(game, renderer);
  }
  // Window pixel in overlay coordinates (origin bottom-left).
  static Rgb At(int x, int y) { return ReadPixelRGB(x, y); }
};

struct BarCase {
  int designHull;
  float hull;
  int maxCharge;
  int charge;
  int hullLength;    // pixels
  int chargeLength;  // pixels
};

TEST_F(HudTest, HullAndChargeBarsGrowLeftFromTheRightEdge) {
  const BarCase cases[] = {
      {100, 100, 60, 60, 186, 186},  // full bars are 186 pixels
      {100, 50, 60, 30, 93, 93},
      {31, 1, 50, 10, 6, 37},
      {100, 0, 60, 0, 0, 0},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hull << "/" << c.designHull << " " << c.charge << "/"
                                    << c.maxCharge);
    game.world = World{};
    ClearDesigns(game.catalogue);
    AddWeaponDesign({.maxCharge = c.maxCharge});
    Ship* s = AddPlayer(c.designHull, c.hull);
    s->weapons.emplace_back().charge = c.charge;
    s->weapons.emplace_back();  // only the first slot counts
    Draw();
    const Rgb hullColour{128, 128, 204}, chargeColour{255, 51, 51};
    if (c.hullLength > 0) EXPECT_EQ(At(W - c.hullLength, H - 10), hullColour);
    EXPECT_EQ(At(W - c.hullLength - 1, H - 10), kBlack);
    if (c.chargeLength > 0) EXPECT_EQ(At(W - c.chargeLength, H - 30), chargeColour);
    EXPECT_EQ(At(W - c.chargeLength - 1, H - 30), kBlack);
    if (c.hullLength > 0) {
      // 16 pixels high.
      EXPECT_EQ(At(W - 1, H - 10 + 7), hullColour);
      EXPECT_EQ(At(W - 1, H - 10 - 8), hullColour);
      EXPECT_EQ(At(W - 1, H - 10 + 8), kBlack);
    }
  }
}

TEST_F(HudTest, NoBarsWithoutAPlayersShip) {
  AddWeaponDesign({.maxCharge = 10});
  Ship* s = AddPlayer(100, 100);
  s->weapons.emplace_back().charge = 10;
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    game.players[0].playerHasShip = variant != 0;
    game.players[0].playerShipIndex = variant == 0 ? 0 : 5;  // lost, or an index naming no ship
    Draw();
    EXPECT_EQ(At(W - 5, H - 10), kBlack);
    EXPECT_EQ(At(W - 5, H - 30), kBlack);
  }
}

TEST_F(HudTest, NoChargeBarForAShipWithoutWeapons) {
  AddPlayer(100, 100);
  Draw();
  EXPECT_EQ(At(W - 5, H - 10), (Rgb{128, 128, 204}));
  EXPECT_EQ(At(W - 5, H - 30), kBlack);
}

TEST_F(HudTest, FramesSitOnTheTopEdge) {
  renderer.textures.energyBarTexture = Solid(40, 40, 40);
  Draw();
  // 256 wide, centred at w/2 and at w - 100; the lower half (64 rows) shows.
  EXPECT_EQ(At(W / 2 - 127, H - 1), (Rgb{40, 40, 40}));
  EXPECT_EQ(At(W / 2 + 127, H - 64), (Rgb{40, 40, 40}));
  EXPECT_EQ(At(W / 2, H - 66), kBlack);
  EXPECT_EQ(At(W / 2 - 130, H - 1), kBlack);
  EXPECT_EQ(At(W - 100 - 120, H - 30), (Rgb{40, 40, 40}));
}

// The radar's centre on screen.
constexpr int kRadarX = W - 128;
constexpr int kRadarY = 128;

TEST_F(HudTest, RadarShowsShipsAtOneToTwentyOutToItsEdge) {
  renderer.textures.blipTexture = Solid(255, 255, 255);
  game.players[0].playerX = 5000;
  game.players[0].playerY = -3000;
  AddPlayer(100, 100);
  AddShip({.x = 5000 + 2000, .y = -3000});  // east, a friend: 100 px right, blue
  AddShip({.team = 1, .x = 5000, .y = -3000 + 1000});  // north, an enemy: 50 px up, red
  AddShip({.team = 1, .x = 5000 - 2200, .y = -3000});  // too far: not drawn
  AddShip({.team = 1, .x = 5000 - 1500, .y = -3000 - 1500});  // 106 px away: just outside
  Ship* wreck = AddShip({.team = 1, .x = 5000, .y = -3000 - 1000});
  wreck->state = Destroyed;
  Draw();
  EXPECT_EQ(At(kRadarX + 100, kRadarY), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(kRadarX + 100 + 7, kRadarY - 8), (Rgb{0, 0, 255}));  // +-8 square
  EXPECT_EQ(At(kRadarX + 100 + 9, kRadarY), kBlack);
  EXPECT_EQ(At(kRadarX, kRadarY + 50), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(kRadarX - 110, kRadarY), kBlack);
  EXPECT_EQ(At(kRadarX - 75, kRadarY - 75), kBlack);
  EXPECT_EQ(At(kRadarX, kRadarY - 50), kBlack);
  // The player's own ship is not a blip; the home marker is 97 px away
  // (5000 / 60 = 83, -3000 / 60 = -50), drawn on the opposite side.
  EXPECT_EQ(At(kRadarX, kRadarY), kBlack);
  EXPECT_EQ(At(kRadarX - 83, kRadarY + 50), (Rgb{0, 255, 0}));
}

TEST_F(HudTest, RadarHomeMarkerAtOneToSixty) {
  renderer.textures.blipTexture = Solid(255, 255, 255);
  struct Case {
    float px, py;
    bool shown;
    int mx, my;  // marker offset from the radar centre
  };
  const Case cases[] = {
      {0, 0, true, 0, 0},
      {-1200, 600, true, 20, -10},
      {6000, 0, true, -100, 0},
      {-6400, 0, false, 0, 0},  // 106 px: not drawn
      {-119, 59, true, 1, 0},   // integer division truncating towards zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
    game.world = World{};
    game.players[0].playerX = c.px;
    game.players[0].playerY = c.py;
    Draw();
    if (c.shown) {
      EXPECT_EQ(At(kRadarX + c.mx, kRadarY + c.my), (Rgb{0, 255, 0}));
      EXPECT_EQ(At(kRadarX + c.mx + 14, kRadarY + c.my - 15), (Rgb{0, 255, 0}));
      EXPECT_EQ(At(kRadarX + c.mx + 16, kRadarY + c.my), kBlack);
    } else {
      EXPECT_EQ(At(kRadarX + 106, kRadarY), kBlack);
      EXPECT_EQ(At(kRadarX + 100, kRadarY), kBlack);
    }
  }
}

TEST_F(HudTest, RadarFollowsTheCameraWhileSpectatingOrWithoutAShip) {
  renderer.textures.blipTexture = Solid(255, 255, 255);
  game.players[0].playerX = 0;
  game.players[0].playerY = 0;
  game.players[0].cameraX = 600;
  game.players[0].cameraY = 0;
  game.players[0].playerShipIndex = 5;  // names no ship: none is left out
  AddShip({.team = 1, .x = 600, .y = 400});
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    game.players[0].spectating = variant == 0;
    game.players[0].playerHasShip = variant == 0;
    Draw();
    EXPECT_EQ(At(kRadarX, kRadarY + 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(kRadarX - 10, kRadarY), (Rgb{0, 255, 0}));  // home marker at -600 / 60
  }
}

TEST_F(HudTest, RadarTurnsWithTheLockedCamera) {
  renderer.textures.blipTexture = Solid(255, 255, 255);
  renderer.textures.radarTexture = TopBottom({0, 0, 60}, {0, 0, 0});
  game.players[0].playerX = 0;
  game.players[0].playerY = 0;
  game.players[0].playerHeading = -90;
  game.players[0].playerShipIndex = -1;  // no ship of the list is the player's
  AddShip({.team = 1, .x = 2000});  // ahead of a player pointing along +x
  for (int mode : {Free, Locked}) {
    SCOPED_TRACE(mode);
    game.options.cameraMode = mode;
    Draw();
    // Sampled just below the radar image's middle row, which is black.
    if (mode == Locked) {
      EXPECT_EQ(At(kRadarX + 4, kRadarY + 100), (Rgb{255, 0, 0}));
      EXPECT_EQ(At(kRadarX + 100, kRadarY - 4), kBlack);
      EXPECT_EQ(At(kRadarX - 60, kRadarY), (Rgb{0, 0, 60}));  // the image's top turned left
      EXPECT_EQ(At(kRadarX + 60, kRadarY), kBlack);
    } else {
      EXPECT_EQ(At(kRadarX + 100, kRadarY - 4), (Rgb{255, 0, 0}));
      EXPECT_EQ(At(kRadarX + 4, kRadarY + 100), (Rgb{0, 0, 60}));
      EXPECT_EQ(At(kRadarX, kRadarY + 60), (Rgb{0, 0, 60}));
      EXPECT_EQ(At(kRadarX, kRadarY - 60), kBlack);
    }
  }
}

TEST_F(HudTest, PointerRingsMaskAndTheirRedTurn) {
  renderer.textures.cursorTexture = Solid(0, 0, 100);
  renderer.textures.cursorSightTexture = Solid(0, 100, 0);
  renderer.textures.cursorRedTexture = Solid(100, 0, 0);
  renderer.textures.cursorSightRedTexture = Solid(50, 0, 0);
  renderer.textures.cursorMaskTexture = Solid(128, 128, 128);
  game.players[0].cursorX = 400;
  game.players[0].cursorY = 500;
  game.players[0].cursorRingAngleB = 45;  // ring A and the mask, turned
  game.players[0].cursorRingAngleA = 0;   // ring B, upright
  for (int over : {0, 1}) {
    SCOPED_TRACE(over);
    game.players[0].overlayLook.pointerOverShip = over != 0;
    glClearColor(0.4f, 0.4f, 0.4f, 1);  // a grey scene: 102
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    DrawOverlay(game, renderer);
    if (over) {
      // Red rings, no mask.
      EXPECT_EQ(At(400, 500), (Rgb{102 + 150, 102, 102}));
      EXPECT_EQ(At(400 + 9, 500 + 9), (Rgb{102 + 50, 102, 102}));  // ring B's corner only
    } else {
      // The mask halves the scene under ring A's turned square.
      EXPECT_EQ(At(400, 500), (Rgb{51, 51 + 100, 51 + 100}));
      EXPECT_EQ(At(400 + 9, 500 + 9), (Rgb{102, 102 + 100, 102}));
    }
    // Only ring A (and the mask), turned by 45 degrees, reaches here.
    EXPECT_EQ(At(400 + 12, 500), over ? (Rgb{202, 102, 102}) : (Rgb{51, 51, 151}));
    EXPECT_EQ(At(400 + 15, 500), (Rgb{102, 102, 102}));
  }
}

TEST_F(HudTest, LeavesTheStateAndTheWorldViewAsItFoundThem) {
  AddPlayer(100, 50);
  game.players[0].pointerOverControl = true;
  glLoadIdentity();
  glTranslatef(11, 22, 0);
  DrawOverlay(game, renderer);
  EXPECT_TRUE(game.players[0].pointerOverControl);  // the drawing only reads
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 11);
  EXPECT_EQ(m[13], 22);
  ExpectStateBetweenPasses();
}

}  // namespace
