// The 2-D overlay over the finished world scene: readouts, frames, bars,
// radar, the drawn pointer and the debug counts, with the menu steps at their
// places in between.
#include "render/hud.h"

#include "control/overlay_controls.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/menus.h"
#include "render/screenshot.h"
#include "render/ships.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "sim/world.h"

namespace {

constexpr float kFullBar = 186;  // pixels

// A quad of half-extents a x b on the current origin, first texture row at
// the top.
void Quad(float a, float b) { DrawQuad(CentredEdges(a, b)); }

void QuadAt(float x, float y, float a, float b) {
  GlPushMatrix();
  GlTranslatef(x, y, 0);
  Quad(a, b);
  GlPopMatrix();
}

// A bar 16 pixels high, anchored at its right end and growing to the left.
void Bar(float x, float y, float fraction) {
  GlPushMatrix();
  GlTranslatef(x, y, 0);
  DrawQuad({.left = -kFullBar * fraction, .right = 0, .top = 8, .bottom = -8});
  GlPopMatrix();
}

void DrawBars(const Game& game, int32_t w, int32_t h) {
  const Player& player = game.players[0];
  if (game.world.ships.empty() || !player.playerHasShip ||
      !ValidShipIndex(game.world.ships, player.playerShipIndex))
    return;
  const Ship& ship = *game.world.ships[static_cast<size_t>(player.playerShipIndex)];
  GlBindTexture(0);  // untextured
  GlBlendFunc(GL_ONE, GL_ONE);
  if (const ShipDesign* D = FindShipDesign(game.catalogue, ship.designIndex)) {
    GlColor3f(0.5f, 0.5f, 0.8f);
    Bar(static_cast<float>(w), static_cast<float>(h - 10),
        static_cast<float>(ship.hull) / static_cast<float>(D->hull));
  }
  if (!ship.weapons.empty()) {
    const WeaponSlot& slot = ship.weapons[0];
    if (const WeaponDesign* W = FindWeaponDesign(game.catalogue, slot.designIndex)) {
      GlColor3f(1.0f, 0.2f, 0.2f);
      Bar(static_cast<float>(w), static_cast<float>(h - 30),
          static_cast<float>(slot.charge) / static_cast<float>(W->maxCharge));
    }
  }
}

void DrawRadar(const Game& game, int32_t w) {
  const Player& player = game.players[0];
  GlPushMatrix();
  constexpr float kHalf = kRadarSide / 2;
  GlTranslatef(static_cast<float>(w) - kHalf, kHalf, 0);
  // The locked view turns the radar with it.
  if (game.options.cameraMode == Locked) GlRotatef(-player.playerHeading, 0, 0, 1);
  GlBindTexture(radarTexture);
  GlColor3f(1, 1, 1);
  Quad(kHalf, kHalf);

  float rx = player.playerX, ry = player.playerY;
  if (player.spectating || !player.playerHasShip) {
    rx = player.cameraX;
    ry = player.cameraY;
  }

  // The world origin, where the crates stand, on a scale of 1:60.
  const int32_t ox = static_cast<int32_t>(rx) / 60;
  const int32_t oy = static_cast<int32_t>(ry) / 60;
  if (Distance2D(0, 0, static_cast<float>(ox), static_cast<float>(oy)) < 106) {
    GlBindTexture(blipTexture);
    GlColor3f(0, 1, 0);
    QuadAt(static_cast<float>(-ox), static_cast<float>(-oy), 15, 15);
  }

  // Other ships on a scale of 1:20.
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    if (static_cast<int32_t>(i) == player.playerShipIndex) continue;
    const Ship& ship = *game.world.ships[i];
    if (ship.state == Destroyed) continue;
    const int32_t dx = static_cast<int32_t>(rx - ship.x) / 20;
    const int32_t dy = static_cast<int32_t>(ry - ship.y) / 20;
    if (Distance2D(0, 0, static_cast<float>(dx), static_cast<float>(dy)) < 106) {
      GlBindTexture(blipTexture);
      if (ship.team == player.playerTeam) {
        GlColor3f(0, 0, 1);
      } else {
        GlColor3f(1, 0, 0);
      }
      QuadAt(static_cast<float>(-dx), static_cast<float>(-dy), 8, 8);
    }
  }
  GlPopMatrix();
}

void DrawPointer(const Game& game) {
  const Player& player = game.players[0];
  GlTranslatef(static_cast<float>(player.cursorX), static_cast<float>(player.cursorY), 0);
  TextureId ringA = cursorTexture;
  TextureId ringB = cursorSightTexture;
  if (player.overlayLook.pointerOverShip) {
    ringA = cursorRedTexture;
    ringB = cursorSightRedTexture;
  }

  GlPushMatrix();
  GlRotatef(player.cursorRingAngleB, 0, 0, 1);
  if (!player.overlayLook.pointerOverShip) {
    // Darken the scene under the pointer so the rings read on bright ground.
    GlBlendFunc(GL_ZERO, GL_SRC_COLOR);
    GlBindTexture(cursorMaskTexture);
    GlColor3f(1, 1, 1);
    Quad(10, 10);
  }
  GlBlendFunc(GL_ONE, GL_ONE);
  GlBindTexture(ringA);
  GlColor3f(1, 1, 1);
  Quad(10, 10);
  GlPopMatrix();

  GlPushMatrix();
  GlRotatef(player.cursorRingAngleA, 0, 0, 1);
  GlBlendFunc(GL_ONE, GL_ONE);
  GlBindTexture(ringB);
  GlColor3f(1, 1, 1);
  Quad(10, 10);
  GlPopMatrix();
}

}  // namespace

void DrawOverlay(const Game& game) {
  const Player& player = game.players[0];
  ForgetGlState();  // a pass may follow GL calls made around the wrappers
  const int32_t w = game.settings.screenWidth;
  const int32_t h = game.settings.screenHeight;

  // 1. Bottom-left origin, in pixels.
  GlPushMatrix();
  GlLoadIdentity();
  GlTranslatef(static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)), 0);

  // 2. Frame rate.
  GlDisable(GL_TEXTURE_2D);
  GlColor3f(0.6f, 0.6f, 1.0f);
  GlRasterPos2d(w - 153, 278);
  PrintText(Small, "FPS: %d", game.clock.framesPerSecond);

  // 3. The legend's action labels (and the free-play row labels).
  DrawLegendLabels(game);

  // 4. Heading and location readouts.
  GlRasterPos2d(w / 2 - 100, h - 18);
  PrintText(Small, "Heading");
  GlRasterPos2d(w / 2 + 20, h - 18);
  // 0 - h rather than -h: heading 0 reads "0", not "-0".
  PrintText(Small, "%2.0f", static_cast<double>(0.0f - player.playerHeading));
  GlRasterPos2d(w / 2 - 100, h - 38);
  PrintText(Small, "Location");
  GlRasterPos2d(w / 2 + 20, h - 38);
  if (player.spectating) {
    PrintText(Small, "%2.0f , %2.0f", static_cast<double>(player.cameraX / 100),
              static_cast<double>(player.cameraY / 100));
  } else {
    PrintText(Small, "%2.0f , %2.0f", static_cast<double>(player.playerX / 100),
              static_cast<double>(player.playerY / 100));
  }

  // 5. The legend's key labels, in white.
  GlColor3f(1, 1, 1);
  DrawLegendKeys(game);

  // 6. Debug counts, in that white.
  GlColor3f(1, 1, 1);
  if (game.settings.debugOverlay) DrawDebugOverlay(game);

  // 7. The two frames on the top edge; only their lower halves show.
  GlEnable(GL_TEXTURE_2D);
  GlBlendFunc(GL_ONE, GL_ONE);
  GlBindTexture(energyBarTexture);
  GlColor3f(1, 1, 1);
  for (float fx : {static_cast<float>(w / 2), static_cast<float>(w - 100)}) {
    GlPushMatrix();
    GlTranslatef(fx, static_cast<float>(h), 0);
    GlRotatef(-90, 0, 0, 1);
    Quad(64, 128);
    GlPopMatrix();
  }

  // 8. Hull and charge bars.
  DrawBars(game, w, h);

  // 9. to 13. The menu steps.
  DrawOptionsButton(game);
  if (!game.settings.scenarioMode) DrawFreePlayRows(game);
  if (player.overlayLook.menuShown) DrawOptionsMenu(game);
  if (player.overlayLook.briefingShown) DrawBriefing(game);
  DrawEndTexts(game);
  DrawScreenshotNote();

  // 14. Radar (the blend is still additive).
  GlBlendFunc(GL_ONE, GL_ONE);
  DrawRadar(game, w);

  // 15. The pointer.
  DrawPointer(game);
  GlPopMatrix();
}

void DrawDebugOverlay(const Game& game) {
  const Player& player = game.players[0];
  ForgetGlState();  // a pass may follow GL calls made around the wrappers
  const int32_t x = game.settings.screenWidth - 225;
  const int32_t y = game.settings.screenHeight / 2;
  const int32_t shipCount = static_cast<int32_t>(game.world.ships.size());
  const int32_t blastCount = static_cast<int32_t>(game.world.blasts.size());
  const int32_t debrisCount = static_cast<int32_t>(game.world.debris.size());
  const int32_t explosionCount = static_cast<int32_t>(game.world.explosions.size());
  auto line = [x, y](int32_t k) { GlRasterPos2d(x, y + k); };

  line(300);
  PrintText(Medium, "Debug on");
  line(280);
  PrintText(Medium, "Player Controls: %d", player.playerShipIndex);
  line(260);
  PrintText(Medium, "Player X,Y: %2.0f, %2.0f", static_cast<double>(player.playerX),
            static_cast<double>(player.playerY));
  line(240);
  PrintText(Medium, "Ships: %d", shipCount);
  line(220);
  PrintText(Medium, "Turrets: %d", drawnTurretCount);
  line(200);
  PrintText(Medium, "Blasts: %d", blastCount);
  line(180);
  PrintText(Medium, "Debri: %d", debrisCount);
  line(160);
  PrintText(Medium, "Explosions: %d", explosionCount + drawnAttachedParticleCount);
  line(140);
  PrintText(Medium, "Total Objects: %d",
            shipCount + blastCount + debrisCount + drawnAttachedParticleCount + explosionCount +
                drawnPuffCount + drawnTurretCount);
  line(100);
  PrintText(Medium, "Game Data");
  line(80);
  PrintText(Medium, "Ship Designs: %d", static_cast<int32_t>(game.catalogue.shipDesigns.size()));
  line(60);
  PrintText(Medium, "Weapon Designs: %d",
            static_cast<int32_t>(game.catalogue.weaponDesigns.size()));
  line(40);
  PrintText(Medium, "Engine Designs: %d",
            static_cast<int32_t>(game.catalogue.engineDesigns.size()));
  line(20);
  PrintText(Medium, "Turret Designs: %d",
            static_cast<int32_t>(game.catalogue.turretDesigns.size()));
  line(0);
  PrintText(Medium, "Sensor Designs: %d",
            static_cast<int32_t>(game.catalogue.sensorDesigns.size()));
  line(-20);
  PrintText(Medium, "Reactor Designs: %d",
            static_cast<int32_t>(game.catalogue.reactorDesigns.size()));
  line(-40);
  PrintText(Medium, "Drive Designs: %d",
            static_cast<int32_t>(game.catalogue.hyperDriveDesigns.size()));
}
