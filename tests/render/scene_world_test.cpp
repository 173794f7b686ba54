// The world passes with a real GL context: background layers and parallax,
// the planet, debris cells, shots and explosion particles.
#include <cmath>

#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "control/camera.h"
#include "render/world_view.h"
#include "render/scene.h"
#include "render/ships.h"
#include "tests/render/scene_support.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

const Rgb kBlack{0, 0, 0};

// ---------------------------------------------------------------- background

struct DetailCase {
  int detail;
  Rgb expected;
};

TEST_F(SceneTest, BackgroundDetailChoosesTheLayers) {
  // Star field modulated by white, the other layers added on top.
  renderer.textures.starfieldTexture = Solid(40, 0, 0);
  renderer.textures.nebulaTexture = Solid(0, 30, 0);
  renderer.textures.spaceLayerTexture = Solid(0, 0, 20);
  renderer.textures.spaceLayer2Texture = Solid(5, 5, 5);
  const DetailCase cases[] = {
      {1, {45, 35, 25}},  // High: all four
      {2, {40, 30, 0}},   // Medium: star field and nebula
      {3, {40, 0, 0}},    // Low: the star field alone
      {4, {0, 0, 0}},     // Off: black
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(c.detail);
    glClear(GL_COLOR_BUFFER_BIT);
    game.options.backgroundDetail = c.detail;
    DrawBackground(game, renderer);
    EXPECT_EQ(PixelAt(0, 0), c.expected);
    // The quad covers the whole screen, corners included.
    EXPECT_EQ(ReadPixelRGB(0, 0), c.expected);
    EXPECT_EQ(ReadPixelRGB(kGlTestWidth - 1, kGlTestHeight - 1), c.expected);
    ExpectStateBetweenPasses();
  }
}

TEST_F(SceneTest, BackgroundStillCoversTheScreenWhenTheLockedViewTurnsIt) {
  renderer.textures.starfieldTexture = Solid(40, 0, 0);
  game.options.backgroundDetail = 3;
  game.options.cameraMode = Locked;
  game.players[0].playerHeading = -45;
  DrawBackground(game, renderer);
  EXPECT_EQ(ReadPixelRGB(0, 0), (Rgb{40, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(kGlTestWidth - 1, 0), (Rgb{40, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(0, kGlTestHeight - 1), (Rgb{40, 0, 0}));
}

// Each layer scrolls against the camera at its own rate. A layer made of a
// bright left half and a dark right half shows its edge at s = 0.5, whose
// place on screen follows from the layer's base coordinate and span.
struct ParallaxCase {
  int unit;
  float cameraX;
  float scale;  // world units per texture repeat
  float span;
};

TEST_F(SceneTest, BackgroundLayersScrollAtTheirOwnRates) {
  const ParallaxCase cases[] = {
      {0, 0, 6000, 1.25f},   {0, 600, 6000, 1.25f}, {1, 600, 6000, 1.25f},
      {2, 300, 3000, 2.25f}, {3, 300, 1500, 2.25f}, {3, -200, 1500, 2.25f},
  };
  const float S = 1024 / 2 + 128;
  for (const ParallaxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " cameraX " << c.cameraX);
    const TextureId black = Solid(0, 0, 0);
    const TextureId halves = Grid(2, 1, {{200, 200, 200}, {0, 0, 0}});
    RenderTextures& t = renderer.textures;
    TextureId* slots[4] = {&t.starfieldTexture, &t.nebulaTexture, &t.spaceLayerTexture,
                           &t.spaceLayer2Texture};
    for (TextureId* slot : slots) *slot = black;
    *slots[c.unit] = halves;
    // Units 1 to 3 add to unit 0, so the tested layer shows on black.
    game.options.backgroundDetail = 1;
    game.players[0].cameraX = c.cameraX;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawBackground(game, renderer);
    // s at screen x is s0 + (x + S) / (2S) * span; the edge is where s = 0.5
    // (one repeat further if the first edge is off the left of the screen).
    const float s0 = c.cameraX / c.scale;
    float edge = (0.5f - s0) / c.span * 2 * S - S;
    while (edge < -400) edge += 2 * S / c.span;
    EXPECT_EQ(PixelAt(edge - 3, 0), (Rgb{200, 200, 200}));
    EXPECT_EQ(PixelAt(edge + 3, 0), kBlack);
  }
}

TEST_F(SceneTest, BackgroundScrollsDownWhenTheCameraMovesUp) {
  renderer.textures.starfieldTexture = Grid(1, 2, {{200, 200, 200}, {0, 0, 0}});
  game.options.backgroundDetail = 3;
  const float S = 640;
  for (float cy : {0.0f, 900.0f}) {
    SCOPED_TRACE(cy);
    game.players[0].cameraY = cy;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawBackground(game, renderer);
    // t = t0 - (y + S) / (2S) * span falls upwards; the first row covers t
    // in [0, 0.5) of each repeat, so the row boundary at t = -0.5 has the
    // second (dark) row below it and the first (bright) row above.
    const float t0 = -cy / 6000;
    const float edge = (t0 + 0.5f) / 1.25f * 2 * S - S;
    EXPECT_EQ(PixelAt(0, edge - 3), kBlack);
    EXPECT_EQ(PixelAt(0, edge + 3), (Rgb{200, 200, 200}));
  }
}

// ---------------------------------------------------------------- planet

struct PlanetCase {
  int detail;
  float cameraX;
  float zoomValue;
  float expectedCentre;
  float expectedHalf;
};

TEST_F(SceneTest, PlanetSizeParallaxAndZoom) {
  renderer.textures.planetTexture = Solid(90, 60, 30);
  const PlanetCase cases[] = {
      {1, 0, 0, 0, 400},
      {2, 0, 0, 0, 300},
      {3, 0, 0, 0, 150},
      {7, 0, 0, 0, 400},       // any other value: the large planet
      {3, 200, 0, -100, 150},  // half parallax: centre at -camera / 2
      {3, -400, 0, 200, 150},
      // A third of the zoom: 33 -> 11, scale 512 / (512 + 121).
      {3, 0, 33, 0, 150.0f * 512 / 633},
  };
  for (const PlanetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << c.detail << " camera " << c.cameraX
                                    << " zoom " << c.zoomValue);
    game.options.planetDetail = c.detail;
    game.players[0].cameraX = c.cameraX;
    game.players[0].zoomSmoothed = c.zoomValue;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawPlanet(game, renderer);
    const float left = c.expectedCentre - c.expectedHalf;
    const float right = c.expectedCentre + c.expectedHalf;
    EXPECT_EQ(PixelAt(left + 2, 0), (Rgb{90, 60, 30}));
    EXPECT_EQ(PixelAt(right - 2, 0), (Rgb{90, 60, 30}));
    if (left - 2 > -512) EXPECT_EQ(PixelAt(left - 2, 0), kBlack);
    if (right + 2 < 512) EXPECT_EQ(PixelAt(right + 2, 0), kBlack);
    ExpectStateBetweenPasses();
  }
}

TEST_F(SceneTest, PlanetTurnsWithTheLockedCamera) {
  // A tall test image would need a non-square planet; instead the planet's
  // centre, off the origin by the parallax, turns about the screen centre.
  renderer.textures.planetTexture = Solid(90, 60, 30);
  game.options.planetDetail = 3;
  game.players[0].cameraX = -400;  // centre at (200, 0) unturned
  game.options.cameraMode = Locked;
  game.players[0].playerHeading = -90;  // the view turns by +90: (200, 0) -> (0, 200)
  DrawPlanet(game, renderer);
  EXPECT_EQ(PixelAt(0, 200 + 140), (Rgb{90, 60, 30}));
  EXPECT_EQ(PixelAt(0, 200 - 140), (Rgb{90, 60, 30}));
  EXPECT_EQ(PixelAt(200, 0), kBlack);
}

// ---------------------------------------------------------------- debris

TEST_F(SceneTest, DebrisShowsTheCellChosenByItsFrames) {
  // A 4 x 4 sheet, every cell its own colour.
  std::vector<Rgb> cells;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) cells.push_back({col * 60 + 10, row * 60 + 10, 77});
  const TextureId sheet = Grid(4, 4, cells);
  struct Case {
    int frameA, frameB;
  };
  for (const Case c : {Case{0, 0}, Case{2, 1}, Case{3, 3}, Case{1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.frameA << "," << c.frameB);
    game.world = World{};
    Debris& d = game.world.debris.emplace_back();
    d.design = DesignWithDebrisImage(game, sheet);
    d.frameA = c.frameA;
    d.frameB = c.frameB;
    d.x = -50;
    d.y = 30;
    d.width = 20;
    d.height = 20;
    d.lifetime = 10;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawDebris(game, renderer);
    const Rgb expected{c.frameA * 60 + 10, c.frameB * 60 + 10, 77};
    EXPECT_EQ(PixelAt(-50 - 15, 30 + 15), expected);
    EXPECT_EQ(PixelAt(-50 + 15, 30 - 15), expected);
    EXPECT_EQ(PixelAt(-50 + 25, 30), kBlack);
  }
}

TEST_F(SceneTest, DebrisFadesOutDuringItsLastSecond) {
  const TextureId image = Solid(200, 100, 40);
  struct Case {
    double gameTime;
    Rgb expected;
  };
  // Born at 3 with 5 seconds to live: solid until 7, half at 7.5.
  const Case cases[] = {{3.0, {200, 100, 40}}, {7.0, {200, 100, 40}}, {7.5, {100, 50, 20}},
                        {8.0, {0, 0, 0}}, {9.0, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameTime);
    game.world = World{};
    Debris& d = game.world.debris.emplace_back();
    d.design = DesignWithDebrisImage(game, image);
    d.width = d.height = 10;
    d.lifetime = 5;
    d.birthTime = 3;
    game.clock.gameTime = c.gameTime;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawDebris(game, renderer);
    EXPECT_TRUE(Near(PixelAt(0, 0), c.expected, 1)) << PixelAt(0, 0);
  }
}

TEST_F(SceneTest, DebrisIsBlendedOverWhatLiesBelow) {
  // Half faded debris over a grey ground: src + dst * (1 - a).
  const TextureId image = Solid(200, 100, 40);
  Debris& d = game.world.debris.emplace_back();
  d.design = DesignWithDebrisImage(game, image);
  d.width = d.height = 10;
  d.lifetime = 0.5f;
  glClearColor(100.0f / 255, 100.0f / 255, 100.0f / 255, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  DrawDebris(game, renderer);
  EXPECT_TRUE(Near(PixelAt(0, 0), (Rgb{150, 100, 70}), 1)) << PixelAt(0, 0);
}

// ---------------------------------------------------------------- shots

void AddBlast(int design, float x, float y, float startX, float startY, float heading) {
  Blast& b = game.world.blasts.emplace_back();
  b.designIndex = design;
  b.x = x;
  b.y = y;
  b.startX = startX;
  b.startY = startY;
  b.heading = heading;
}

TEST_F(SceneTest, FadingShotDimsWithDistanceFlown) {
  AddWeaponDesign({.texture = Solid(255, 255, 255), .range = 1000, .spriteLayers = 1,
                   .half = 6.9f});  // drawn 6 wide: truncated
  struct Case {
    float flown;
    int expected;
  };
  // b = range / distance - 0.85, clamped to 0..1.
  const Case cases[] = {{0, 255},     {300, 255},   {540, 255},
                        {800, 102},   {1000, 38},   {1176.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flown);
    game.world.blasts.clear();
    AddBlast(0, 20, 10, 20 - c.flown, 10, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawBlasts(game, renderer);
    EXPECT_TRUE(Near(PixelAt(20, 10), (Rgb{c.expected, c.expected, c.expected}), 1))
        << PixelAt(20, 10);
  }
  ExpectStateBetweenPasses();
}

TEST_F(SceneTest, ShotOfKindOneKeepsFullBrightness) {
  AddWeaponDesign({.texture = Solid(255, 255, 255), .range = 1000, .blastKind = 1, .spriteLayers = 1,
                   .half = 6.9f});
  AddBlast(0, 0, 0, -1000, 0, 0);  // at its full range
  DrawBlasts(game, renderer);
  EXPECT_EQ(PixelAt(0, 0), (Rgb{255, 255, 255}));
}

TEST_F(SceneTest, ShotSizeIsTruncated) {
  AddWeaponDesign({.texture = Solid(255, 255, 255), .range = 1000, .blastKind = 1, .spriteLayers = 1,
                   .half = 6.9f});
  AddBlast(0, 0, 0, 0, 0, 0);
  DrawBlasts(game, renderer);
  EXPECT_EQ(PixelAt(5.5f, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(6.5f, 0), kBlack);
}

TEST_F(SceneTest, ShotLayersTurnByOneMinusTwoSixTimesTheHeading) {
  // A long thin shot: each layer shows as a spoke at its own angle, and the
  // three add up where they cross.
  WeaponDesign* w = AddWeaponDesign(
      {.texture = Solid(60, 60, 60), .range = 1000, .blastKind = 1, .spriteLayers = 3, .half = 6.9f});
  w->halfWidth = 2;
  w->halfHeight = 100;
  AddBlast(0, 0, 0, 0, 0, 10);
  DrawBlasts(game, renderer);
  const float k = 0.017453292f;
  for (float angle : {10.0f, -20.0f, 60.0f}) {
    SCOPED_TRACE(angle);
    // The spoke's far end (rotation counter-clockwise by angle).
    EXPECT_EQ(PixelAt(-90 * std::sin(angle * k), 90 * std::cos(angle * k)), (Rgb{60, 60, 60}));
  }
  EXPECT_EQ(PixelAt(0, 0), (Rgb{180, 180, 180}));
  // Unturned, nothing would be here.
  EXPECT_EQ(PixelAt(0, 90), kBlack);
}

TEST_F(SceneTest, ShotWithoutLayersOrDesignDrawsNothing) {
  AddWeaponDesign({.texture = Solid(255, 255, 255), .range = 1000, .blastKind = 1,
                   .half = 6.9f});
  AddBlast(0, 0, 0, 0, 0, 0);
  AddBlast(3, 40, 0, 0, 0, 0);  // no such weapon design
  AddBlast(-1, 80, 0, 0, 0, 0);
  DrawBlasts(game, renderer);
  EXPECT_EQ(PixelAt(0, 0), kBlack);
  EXPECT_EQ(PixelAt(40, 0), kBlack);
  EXPECT_EQ(PixelAt(80, 0), kBlack);
}

// ---------------------------------------------------------------- explosions

// A full-colour explosion of size 8 at the start of its one-second life.
ExplosionValues Flame(int kind, float x, float y) {
  return {.kind = kind, .x = x, .y = y, .size = 8, .lifetime = 1, .colour = 1};
}

TEST_F(SceneTest, ExplosionColourFadesWithAge) {
  renderer.textures.flameTexture = Solid(255, 255, 255);
  struct Case {
    float age;
    Rgb expected;
  };
  // Colour (red - a, green - a, blue - a) with a = age / lifetime.
  const Case cases[] = {{0, {255, 128, 51}}, {0.5f, {128, 0, 0}}, {1.0f, {0, 0, 0}},
                        {1.6f, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    game.world.explosions.clear();
    Explosion& e = AddExplosion(Flame(0, 0, 0));
    e.red = 1;
    e.green = 0.5f;
    e.blue = 0.2f;
    e.lifetime = 2;
    e.age = c.age * 2;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawExplosions(game, renderer);
    EXPECT_TRUE(Near(PixelAt(0, 0), c.expected, 1)) << PixelAt(0, 0);
  }
}

TEST_F(SceneTest, ExplosionImageFollowsItsKindAndParticlesAdd) {
  renderer.textures.flameTexture = Solid(100, 0, 0);
  renderer.textures.ringTexture = Solid(0, 100, 0);
  renderer.textures.shockTexture = Solid(0, 0, 100);
  renderer.textures.sparkTexture = Solid(100, 100, 0);
  const Rgb expected[] = {{100, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {100, 100, 0}};
  for (int kind = 0; kind < 5; ++kind) AddExplosion(Flame(kind, -200 + kind * 50.0f, 0));
  AddExplosion(Flame(2, 0, 100));
  AddExplosion(Flame(3, 0, 100));  // additive: the two overlap into cyan
  DrawExplosions(game, renderer);
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(PixelAt(-200 + kind * 50.0f, 0), expected[kind]) << "kind " << kind;
  }
  EXPECT_EQ(PixelAt(0, 100), (Rgb{0, 100, 100}));
  ExpectStateBetweenPasses();
}

TEST_F(SceneTest, SpritePositionAndRotation) {
  // First texture row on the top edge; turning by direction + spin
  // counter-clockwise puts it on the left at 90 degrees.
  renderer.textures.flameTexture = TopBottom({200, 0, 0}, {0, 200, 0});
  Explosion& e = AddExplosion(Flame(0, 100, -60));
  e.size = 20;
  DrawExplosions(game, renderer);
  EXPECT_EQ(PixelAt(100, -60 + 10), (Rgb{200, 0, 0}));
  EXPECT_EQ(PixelAt(100, -60 - 10), (Rgb{0, 200, 0}));
  EXPECT_EQ(PixelAt(100, -60 + 22), kBlack);
  EXPECT_EQ(PixelAt(100 + 22, -60), kBlack);

  glClear(GL_COLOR_BUFFER_BIT);
  e.direction = 60;
  e.spin = 30;
  DrawExplosions(game, renderer);
  EXPECT_EQ(PixelAt(100 - 10, -60), (Rgb{200, 0, 0}));
  EXPECT_EQ(PixelAt(100 + 10, -60), (Rgb{0, 200, 0}));
}

// ---------------------------------------------------------------- camera view

TEST_F(SceneTest, WorldViewCentresTheCameraAndScalesWithTheZoom) {
  renderer.textures.flameTexture = Solid(200, 200, 200);
  game.players[0].cameraX = game.players[0].cameraTargetX = 1000;
  game.players[0].cameraY = game.players[0].cameraTargetY = -500;
  game.players[0].playerHasShip = false;
  AddExplosion(Flame(0, 1000 + 300, -500 + 120));
  for (float z : {0.0f, 32.0f, 64.0f}) {
    SCOPED_TRACE(z);
    game.players[0].zoom = game.players[0].zoomSmoothed = z;
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    ApplyWorldView(game, renderer, StepCamera(game, game.players[0]));
    DrawExplosions(game, renderer);
    // The visible half-width is 512 + 11 x zoom world units.
    const float s = 512.0f / (512 + 11 * z);
    EXPECT_EQ(PixelAt(300 * s, 120 * s), (Rgb{200, 200, 200}));
    EXPECT_EQ(PixelAt(300 * s + 8 * s + 2, 120 * s), kBlack);
    EXPECT_EQ(PixelAt(300 * s - 8 * s - 2, 120 * s), kBlack);
  }
}

TEST_F(SceneTest, LockedCameraTurnsTheWorldAgainstThePlayersHeading) {
  renderer.textures.flameTexture = Solid(200, 200, 200);
  game.players[0].playerHasShip = false;
  game.options.cameraMode = Locked;
  game.players[0].playerHeading = -90;  // the player points along +x
  AddExplosion(Flame(0, 150, 0));
  ApplyWorldView(game, renderer, StepCamera(game, game.players[0]));
  DrawExplosions(game, renderer);
  // What lies ahead of the player shows straight up the screen.
  EXPECT_EQ(PixelAt(0, 150), (Rgb{200, 200, 200}));
  EXPECT_EQ(PixelAt(150, 0), kBlack);

  glClear(GL_COLOR_BUFFER_BIT);
  glLoadIdentity();
  game.options.cameraMode = Free;
  ApplyWorldView(game, renderer, StepCamera(game, game.players[0]));
  DrawExplosions(game, renderer);
  EXPECT_EQ(PixelAt(150, 0), (Rgb{200, 200, 200}));
  EXPECT_EQ(PixelAt(0, 150), kBlack);
}

// ---------------------------------------------------------------- the frame

TEST_F(SceneTest, FrameDrawsThePassesInOrderAndResetsTheCounters) {
  AllSlotsBlack();
  renderer.textures.planetTexture = Solid(0, 0, 200);
  renderer.textures.flameTexture = Solid(100, 0, 0);
  AddShipDesign({.texture = Solid(0, 150, 0), .half = 30});
  AddShip();
  game.players[0].playerHasShip = false;
  AddExplosion(Flame(0, 0, 0));
  renderer.drawn = {.drawnPuffCount = 99, .drawnTurretCount = 99, .drawnAttachedParticleCount = 99};
  glClearColor(0.5f, 0.5f, 0.5f, 1);  // the frame's own clear must wipe this
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  glLoadIdentity();
  glTranslatef(123, 0, 0);  // and its own identity must replace this
  DrawFrame(game, renderer);
  // The explosion adds over the ship, the ship covers the planet.
  EXPECT_EQ(PixelAt(0, 0), (Rgb{100, 150, 0}));
  EXPECT_EQ(PixelAt(0, 20), (Rgb{0, 150, 0}));
  EXPECT_EQ(PixelAt(0, 100), (Rgb{0, 0, 200}));
  EXPECT_EQ(renderer.drawn.drawnPuffCount, 0);
  EXPECT_EQ(renderer.drawn.drawnTurretCount, 0);
  EXPECT_EQ(renderer.drawn.drawnAttachedParticleCount, 0);
  ExpectStateBetweenPasses();
}

}  // namespace
