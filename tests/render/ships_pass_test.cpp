// The ship pass with a real GL context: hull placement and rotation, the
// bump-lit hull's light colour, turrets, particles, engine glow, smoke, the
// drawing order and the per-frame counters.
#include <cmath>

#include "core/clock.h"
#include "core/player.h"
#include "core/settings.h"
#include "render/ships.h"
#include "tests/render/scene_support.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// The colour of a cleared window pixel that nothing was drawn on, and the expected colour after a
// hull is skipped.
const Rgb kBlack{0, 0, 0};

// Adds nothing to SceneTest. Each case still starts from the reset game state at the test window
// size, with the multitexture entry points loaded and its textures deleted afterwards.
class ShipsTest : public SceneTest {};

TEST_F(ShipsTest, HullSitsOnTheShipAndTurnsWithItsHeading) {
  // Heading 0 points up the screen, -90 along +x; the image's first row is
  // the ship's nose.
  AddShipDesign({.texture = TopBottom({200, 0, 0}, {0, 200, 0}), .half = 20.7f});  // drawn 20: truncated
  game.settings.bumpMaps = false;
  struct Case {
    float heading;
    float noseX, noseY;
  };
  // Each case gives the unit vector the nose should point along on screen. The hull turns
  // counter-clockwise by the heading, so heading -90 takes the image's top edge from +y to +x.
  for (const Case c : {Case{0, 0, 1}, Case{-90, 1, 0}, Case{-180, 0, -1}, Case{-270, -1, 0}}) {
    SCOPED_TRACE(c.heading);
    game.world = World{};
    AddShip({.x = 150, .y = -100, .heading = c.heading});
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShips(game, renderer);
    // Ten units towards the nose lands in the first texel row. Ten units towards the tail lands in
    // the second.
    EXPECT_EQ(PixelAt(150 + 10 * c.noseX, -100 + 10 * c.noseY), (Rgb{200, 0, 0}));
    EXPECT_EQ(PixelAt(150 - 10 * c.noseX, -100 - 10 * c.noseY), (Rgb{0, 200, 0}));
    // A half of 20.7 is drawn as 20, so 20.5 along the nose is already past the hull's edge.
    EXPECT_EQ(PixelAt(150 + 20.5f * c.noseX, -100 + 20.5f * c.noseY), kBlack);
    ExpectStateBetweenPasses();
  }
}

// The normal map's quadrants point one channel each at the light, so the DOT3
// result shows the light colour channel by channel:
// 4 x sum((n - 0.5)(l - 0.5)) over the channels, clamped to 0..1.
int Dot3(Rgb n, float lr, float lg, float lb) {
  // Both the normal byte and the light are recentred on zero before multiplying. For example,
  // towardsRed under light (0.6, 0.6, 0.85) gives 0.5 × 0.1 plus two near-zero terms, about
  // 0.0509, then × 4 ≈ 0.204, which rounds to 52.
  auto term = [](int c, float l) { return (c / 255.0f - 0.5f) * (l - 0.5f); };
  float v = 4 * (term(n.r, lr) + term(n.g, lg) + term(n.b, lb));
  // This clamp is why a normal facing away from the light reads black instead of negative. It also
  // makes the flat quadrant's near-zero result round to 0.
  v = std::fmin(1.0f, std::fmax(0.0f, v));
  return static_cast<int>(std::lround(v * 255));
}

TEST_F(ShipsTest, BumpLitHullTakesItsLightColourFromTheHeading) {
  const Rgb towardsRed{255, 128, 128}, towardsGreen{128, 255, 128}, towardsBlue{128, 128, 255},
      flat{128, 128, 128};
  ShipDesign* d = AddShipDesign({.texture = Solid(255, 255, 255), .half = 32});
  d->hasBumpTexture = 1;
  // Texels go row by row, top row first. So red sits top-left, green top-right, blue bottom-left
  // and flat bottom-right, matching the four points sampled below.
  d->bumpTexture = TestImage(game, Grid(2, 2, {towardsRed, towardsGreen, towardsBlue, flat}));
  game.settings.bumpMaps = true;
  struct Case {
    float heading;
    float lr, lg, lb;  // the expected light, after clamping
  };
  // Heading 0: (0.6, 0.6, 0.85); heading -90: (-0.4, 1.6, 0.85) clamped.
  for (const Case c : {Case{0, 0.6f, 0.6f, 0.85f}, Case{-90, 0, 1, 0.85f}}) {
    SCOPED_TRACE(c.heading);
    game.world = World{};
    AddShip({.heading = c.heading});
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShips(game, renderer);
    // Quadrant centres in the ship's frame, turned with it.
    const float a = c.heading * 0.017453292f;
    // This turns a ship-frame point counter-clockwise by the heading, the same turn the hull gets.
    // Each quadrant centre, 16 units out on a 32-unit half hull, therefore stays on its own texel.
    auto at = [a](float x, float y) {
      return PixelAt(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
    };
    const Rgb red = at(-16, 16), green = at(16, 16), blue = at(-16, -16), none = at(16, -16);
    const int er = Dot3(towardsRed, c.lr, c.lg, c.lb);
    const int eg = Dot3(towardsGreen, c.lr, c.lg, c.lb);
    const int eb = Dot3(towardsBlue, c.lr, c.lg, c.lb);
    // The tolerance of 2 covers rounding of the 8-bit normal values against the float expectation.
    EXPECT_TRUE(Near(red, {er, er, er}, 2)) << red << " expected " << er;
    EXPECT_TRUE(Near(green, {eg, eg, eg}, 2)) << green << " expected " << eg;
    EXPECT_TRUE(Near(blue, {eb, eb, eb}, 2)) << blue << " expected " << eb;
    EXPECT_TRUE(Near(none, kBlack, 2)) << none;
    ExpectStateBetweenPasses();
  }
}

TEST_F(ShipsTest, BumpLightMultipliesTheHullImage) {
  ShipDesign* d = AddShipDesign({.texture = Solid(255, 128, 0), .half = 32});
  d->hasBumpTexture = 1;
  // The map points wholly at green. At heading -90 the green light is 1, so the DOT3 term is about
  // 255. Multiplying by it leaves the hull colour (255, 128, 0) almost unchanged.
  d->bumpTexture = TestImage(game, Solid(128, 255, 128));  // takes the green light
  game.settings.bumpMaps = true;
  AddShip({.heading = -90});  // green light 1: full
  DrawShips(game, renderer);
  EXPECT_TRUE(Near(PixelAt(0, 0), (Rgb{255, 128, 0}), 2)) << PixelAt(0, 0);
}

TEST_F(ShipsTest, HullInWhiteLightWithoutBumpMapping) {
  ShipDesign* plain = AddShipDesign({.texture = Solid(200, 120, 40), .half = 32});
  ShipDesign* bumped = AddShipDesign({.texture = Solid(200, 120, 40), .half = 32});
  bumped->hasBumpTexture = 1;
  bumped->bumpTexture = TestImage(game, Solid(255, 128, 128));
  (void)plain;
  struct Case {
    bool bumpSetting;
    int design;
  };
  // Setting off; or a design without a normal map.
  for (const Case c : {Case{false, 1}, Case{true, 0}, Case{false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.bumpSetting << " " << c.design);
    game.world = World{};
    game.settings.bumpMaps = c.bumpSetting;
    AddShip({.design = c.design, .heading = -90});
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShips(game, renderer);
    EXPECT_EQ(PixelAt(0, 0), (Rgb{200, 120, 40}));
    ExpectStateBetweenPasses();
  }
}

TEST_F(ShipsTest, DestroyedShipShowsNoHullNorTurrets) {
  AddShipDesign({.texture = Solid(0, 200, 0), .half = 32});
  AddTurretDesign({.texture = Solid(0, 0, 200), .half = 5});
  renderer.textures.ventTexture = Solid(90, 0, 0);
  game.clock.gameTime = 0;
  // The turret at x = 15 and the smoke at x = -15 both lie inside the 32-unit hull. Smoke is drawn
  // in every state, but only a Destroyed ship loses its hull and turret.
  for (int state : {Alive, Disabled, Exploding, Destroyed}) {
    SCOPED_TRACE(state);
    game.world = World{};
    Ship* s = AddShip();
    s->state = state;
    s->turrets.emplace_back().x = 15;
    Puff& smoke = s->smokePuffs.emplace_back();
    smoke.x = -15;
    smoke.width = smoke.height = 5;
    smoke.lifetime = 1;
    glClear(GL_COLOR_BUFFER_BIT);
    // The counter is cleared before each draw so the check counts only this case's turret, whether
    // or not DrawShips resets it itself.
    renderer.drawn.drawnTurretCount = 0;
    DrawShips(game, renderer);
    const bool wreck = state == Destroyed;
    EXPECT_EQ(PixelAt(0, 20), (wreck ? kBlack : Rgb{0, 200, 0}));
    EXPECT_EQ(PixelAt(15, 0), (wreck ? kBlack : Rgb{0, 0, 200}));
    EXPECT_EQ(renderer.drawn.drawnTurretCount, wreck ? 0 : 1);
    // Smoke is additive over whatever lies below.
    EXPECT_EQ(PixelAt(-15, 0), (wreck ? Rgb{90, 0, 0} : Rgb{90, 200, 0}));
  }
}

TEST_F(ShipsTest, PlayersShipIsDrawnOverTheOthers) {
  AddShipDesign({.texture = Solid(200, 0, 0), .half = 32});
  AddShipDesign({.texture = Solid(0, 200, 0), .half = 32});
  AddShipDesign({.texture = Solid(0, 0, 200), .half = 32});
  AddShip();
  AddShip({.design = 1});
  AddShip({.design = 2});
  struct Case {
    int player;
    Rgb onTop;
  };
  // The player's ship last even at index 0; with no valid index every ship
  // once, in list order, the last on top.
  for (const Case c : {Case{0, {200, 0, 0}}, Case{1, {0, 200, 0}}, Case{2, {0, 0, 200}},
                       Case{3, {0, 0, 200}}, Case{-1, {0, 0, 200}}}) {
    SCOPED_TRACE(c.player);
    game.players[0].playerShipIndex = c.player;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShips(game, renderer);
    EXPECT_EQ(PixelAt(0, 0), c.onTop);
  }
}

TEST_F(ShipsTest, EveryShipIsDrawnOnceWhatever) {
  // Additive smoke shows how often a ship is drawn.
  renderer.textures.ventTexture = Solid(50, 50, 50);
  // Indices 0 and 1 are valid and 7 is not. A ship drawn twice would show its 50-grey smoke twice,
  // reading 100 instead of 50.
  for (int player : {0, 1, 7}) {
    SCOPED_TRACE(player);
    game.world = World{};
    game.players[0].playerShipIndex = player;
    for (int i = 0; i < 2; ++i) {
      Ship* s = AddShip({.x = i * 100.0f});
      Puff& smoke = s->smokePuffs.emplace_back();
      smoke.x = i * 100.0f;
      smoke.width = smoke.height = 5;
      smoke.lifetime = 1;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    DrawShips(game, renderer);
    EXPECT_EQ(PixelAt(0, 0), (Rgb{50, 50, 50}));
    EXPECT_EQ(PixelAt(100, 0), (Rgb{50, 50, 50}));
  }
}

TEST_F(ShipsTest, TurretsShowTheirOwnDesignsImageAndAim) {
  AddShipDesign({.texture = Solid(0, 0, 0), .half = 32});
  for (Rgb c : {Rgb{200, 0, 0}, Rgb{0, 0, 200}}) {
    AddTurretDesign({.texture = TopBottom(c, {0, 90, 0}), .half = 6});
  }
  Ship* s = AddShip();
  // Design 5 does not exist. Aim -90 turns the turret's top row towards +x, so 3 units right of x
  // = 60 is red or blue and 3 units left is green.
  const float slots[][4] = {{0, -60, 0, 0}, {1, 60, 0, -90}, {5, 0, 60, 0}};  // design, x, y, aim
  for (const auto& v : slots) {
    TurretSlot& slot = s->turrets.emplace_back();
    slot.designIndex = static_cast<int>(v[0]);
    slot.x = v[1];
    slot.y = v[2];
    slot.aimAngle = v[3];
  }
  DrawShips(game, renderer);
  EXPECT_EQ(PixelAt(-60, 3), (Rgb{200, 0, 0}));  // aim 0: its top row up
  EXPECT_EQ(PixelAt(-60, -3), (Rgb{0, 90, 0}));
  EXPECT_EQ(PixelAt(63, 0), (Rgb{0, 0, 200}));   // aim -90: its top row towards +x
  EXPECT_EQ(PixelAt(57, 0), (Rgb{0, 90, 0}));
  EXPECT_EQ(PixelAt(0, 60), kBlack);             // no such turret design: nothing
  EXPECT_EQ(renderer.drawn.drawnTurretCount, 2);
}

TEST_F(ShipsTest, PuffsFadeOverTheirLifetimeWithTheirImages) {
  auto* engine = new EngineDesign;
  engine->exhaustTexture = TestImage(game, Solid(200, 200, 0));
  game.catalogue.engineDesigns.push_back(engine);
  renderer.textures.flameTexture = Solid(200, 0, 0);
  renderer.textures.ventCoreTexture = Solid(0, 200, 0);
  renderer.textures.ventTexture = Solid(0, 0, 200);
  Ship* s = AddShip();
  s->state = Destroyed;  // no hull in the way
  // Born at 10 with a lifetime of 4, each puff is a quarter through its life at time 11. It is
  // drawn at 0.75 brightness: 200 × 0.75 = 150.
  game.clock.gameTime = 11;
  // kind: the engine design of an exhaust puff, the fire of a smoke puff.
  auto puff = [](ShipList<Puff>& list, int kind, float x) {
    Puff& p = list.emplace_back();
    p.engineDesign = kind;
    p.fireKind = static_cast<FireKind>(kind);
    p.x = x;
    p.width = p.height = 5;
    p.birthTime = 10;
    p.lifetime = 4;  // a quarter gone: 0.75
  };
  // Exhaust puffs take their image from the engine design they name. Smoke puffs take it from
  // their fire kind: kind 1 uses the flame image, kind 2 the vent core, and kinds 0 and 9 the
  // plain vent image.
  puff(s->exhaustPuffs, 0, -100);
  puff(s->exhaustPuffs, 3, -60);  // no such engine design
  puff(s->smokePuffs, 1, 0);
  puff(s->smokePuffs, 2, 40);
  puff(s->smokePuffs, 0, 80);
  puff(s->smokePuffs, 9, 120);
  DrawShips(game, renderer);
  EXPECT_EQ(PixelAt(-100, 0), (Rgb{150, 150, 0}));
  EXPECT_EQ(PixelAt(-60, 0), kBlack);
  EXPECT_EQ(PixelAt(0, 0), (Rgb{150, 0, 0}));
  EXPECT_EQ(PixelAt(40, 0), (Rgb{0, 150, 0}));
  EXPECT_EQ(PixelAt(80, 0), (Rgb{0, 0, 150}));
  EXPECT_EQ(PixelAt(120, 0), (Rgb{0, 0, 150}));
  // Only five puffs are counted. The exhaust puff whose engine design is missing is neither drawn
  // nor counted.
  EXPECT_EQ(renderer.drawn.drawnPuffCount, 5);
}

TEST_F(ShipsTest, EngineGlowOnlyWhileAThrustCommandIsPending) {
  AddShipDesign({.texture = Solid(0, 0, 0), .half = 10});
  renderer.textures.blipTexture = Solid(255, 255, 255);
  struct Case {
    int forward, backward;
    bool glows;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.forward << c.backward);
    game.world = World{};
    Ship* s = AddShip({.x = 100, .y = 50, .heading = -90});  // nose along +x
    s->cmdForward = static_cast<uint8_t>(c.forward);
    s->cmdBackward = static_cast<uint8_t>(c.backward);
    // A glow of 0.8 gives 0.8 × 255 = 204 in red and half that, 102, in green.
    s->thrustGlow = 0.8f;
    EngineSlot& engine = s->engines.emplace_back();
    // The ship's nose points along +x, so a mount at 180 degrees, 40 units out, puts the glow's
    // centre 40 units to the left of the ship.
    engine.mountAngle = 180;  // at the tail
    engine.mountDistance = 40;
    glClear(GL_COLOR_BUFFER_BIT);
    // The glow is counted as a puff, so this counter shows whether one was drawn.
    renderer.drawn.drawnPuffCount = 0;
    DrawShips(game, renderer);
    // Behind the ship, an unturned square of half-size 20 in (glow, glow / 2, 0).
    const Rgb glow = c.glows ? Rgb{204, 102, 0} : kBlack;
    EXPECT_EQ(PixelAt(100 - 40, 50), glow);
    EXPECT_EQ(PixelAt(100 - 40 - 19, 50 + 19), glow);
    EXPECT_EQ(PixelAt(100 - 40 - 21, 50), kBlack);
    EXPECT_EQ(renderer.drawn.drawnPuffCount, c.glows ? 1 : 0);
  }
}

TEST_F(ShipsTest, AttachedParticlesUseTheParticleImagesAndFade) {
  renderer.textures.flameTexture = Solid(255, 0, 0);
  renderer.textures.ringTexture = Solid(0, 255, 0);
  renderer.textures.shockTexture = Solid(0, 0, 255);
  renderer.textures.sparkTexture = Solid(255, 255, 0);
  Ship* s = AddShip();
  s->state = Destroyed;
  const Rgb expected[] = {{128, 0, 0}, {128, 0, 0}, {0, 128, 0}, {0, 0, 128}, {128, 128, 0}};
  for (int kind = 0; kind < 5; ++kind) {
    Explosion& e = s->attachedParticles.emplace_back();
    e.kind = static_cast<ParticleKind>(kind);
    e.x = -100 + kind * 50.0f;
    e.size = 6;
    e.red = e.green = e.blue = 1;
    e.age = 1;
    e.lifetime = 2;  // colour 1 - 0.5
  }
  DrawShips(game, renderer);
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_TRUE(Near(PixelAt(-100 + kind * 50.0f, 0), expected[kind], 1)) << "kind " << kind;
  }
  EXPECT_EQ(renderer.drawn.drawnAttachedParticleCount, 5);
}

TEST_F(ShipsTest, CountersAddUpOverEveryShip) {
  AddShipDesign({.texture = Solid(10, 10, 10), .half = 32});
  // These designs give the default-built turret slots and exhaust puffs a design to find. As the
  // puff test shows, a puff whose engine design is missing is not counted.
  AddTurretDesign();
  AddEngineDesign();
  for (int i = 0; i < 3; ++i) {
    Ship* s = AddShip({.x = i * 50.0f});
    // Only ship 1 is thrusting. Each of its two engines adds one glow.
    s->cmdForward = i == 1;
    for (int n = 0; n < 2; ++n) {
      s->turrets.emplace_back();
      s->engines.emplace_back();
      s->exhaustPuffs.emplace_back();
      s->attachedParticles.emplace_back();
    }
    s->smokePuffs.emplace_back();
  }
  // The Destroyed ship still draws and counts its exhaust puffs, smoke and attached particles.
  // That is why the particle count is 3 × 2 = 6 while the turret count is only 2 × 2 = 4.
  game.world.ships[2]->state = Destroyed;  // its turrets are not drawn
  DrawShips(game, renderer);
  EXPECT_EQ(renderer.drawn.drawnTurretCount, 4);
  EXPECT_EQ(renderer.drawn.drawnAttachedParticleCount, 6);
  // 6 exhaust puffs, 2 glows of the thrusting ship, 3 smoke puffs.
  EXPECT_EQ(renderer.drawn.drawnPuffCount, 11);
  ExpectStateBetweenPasses();
}

TEST_F(ShipsTest, ShipWithoutADesignDrawsNoHull) {
  AddShipDesign({.texture = Solid(0, 200, 0), .half = 32});
  renderer.textures.ventTexture = Solid(0, 0, 90);
  // Indices 4 and -1 both name no ship design. The first ship keeps its smoke at the origin, and
  // the sample 20 units above it shows that no hull was drawn.
  Ship* s = AddShip({.design = 4});
  Puff& smoke = s->smokePuffs.emplace_back();
  smoke.width = smoke.height = 5;
  smoke.lifetime = 1;
  AddShip({.design = -1, .x = 100});
  DrawShips(game, renderer);
  EXPECT_EQ(PixelAt(0, 0), (Rgb{0, 0, 90}));  // its smoke, no hull
  EXPECT_EQ(PixelAt(0, 20), kBlack);
  EXPECT_EQ(PixelAt(100, 0), kBlack);
  ExpectStateBetweenPasses();
}

// With an empty ship list the pass must still draw nothing, count nothing and leave the GL state
// that every pass leaves.
TEST_F(ShipsTest, NoShipsLeaveTheCountersAtZero) {
  DrawShips(game, renderer);
  EXPECT_EQ(renderer.drawn.drawnPuffCount, 0);
  EXPECT_EQ(renderer.drawn.drawnTurretCount, 0);
  EXPECT_EQ(renderer.drawn.drawnAttachedParticleCount, 0);
  ExpectStateBetweenPasses();
}

}  // namespace
