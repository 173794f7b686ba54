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

// Length of a bar at fraction 1. Bar scales it by the fraction as given, so a fraction above 1
// draws a longer bar and a negative one flips it to the right of its anchor.
constexpr float kFullBar = 186;  // pixels

// A quad of half-extents a x b on the current origin, first texture row at
// the top.
void Quad(Renderer& renderer, float a, float b) { DrawQuad(renderer, CentredEdges(a, b)); }

// The push and pop leave the caller's matrix as it was, so the radar can place one blip after
// another from the same radar centre.
void QuadAt(Renderer& renderer, float x, float y, float a, float b) {
  GlPushMatrix(renderer.gl);
  GlTranslatef(renderer.gl, x, y, 0);
  Quad(renderer, a, b);
  GlPopMatrix(renderer.gl);
}

// A bar 16 pixels high, anchored at its right end and growing to the left.
void Bar(Renderer& renderer, float x, float y, float fraction) {
  // Spans x from -186*fraction to 0 and y from 8 to -8 around (x, y). With x = w, fraction 0.5
  // fills from w-93 to w, flush with the right screen edge.
  GlPushMatrix(renderer.gl);
  GlTranslatef(renderer.gl, x, y, 0);
  DrawQuad(renderer, {.left = -kFullBar * fraction, .right = 0, .top = 8, .bottom = -8});
  GlPopMatrix(renderer.gl);
}

// Draws nothing unless the first player has a valid ship. The hull bar sits 10 pixels below the
// top and needs the ship's design. The charge bar sits 30 below the top and shows only the first
// weapon slot, if it has a design.
void DrawBars(const Game& game, Renderer& renderer, int32_t w, int32_t h) {
  const Player& player = game.players[0];
  if (game.world.ships.empty() || !player.playerHasShip ||
      !ValidShipIndex(game.world.ships, player.playerShipIndex))
    return;
  const Ship& ship = *game.world.ships[static_cast<size_t>(player.playerShipIndex)];
  GlBindTexture(renderer.gl, 0);  // untextured
  // With additive blending, the bar's colour is added to the scene under it rather than covering
  // it.
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  if (const ShipDesign* D = FindShipDesign(game.catalogue, ship.designIndex)) {
    GlColor3f(renderer.gl, 0.5f, 0.5f, 0.8f);
    Bar(renderer, static_cast<float>(w), static_cast<float>(h - 10),
        static_cast<float>(ship.hull) / static_cast<float>(D->hull));
  }
  if (!ship.weapons.empty()) {
    const WeaponSlot& slot = ship.weapons[0];
    if (const WeaponDesign* W = FindWeaponDesign(game.catalogue, slot.designIndex)) {
      GlColor3f(renderer.gl, 1.0f, 0.2f, 0.2f);
      Bar(renderer, static_cast<float>(w), static_cast<float>(h - 30),
          static_cast<float>(slot.charge) / static_cast<float>(W->maxCharge));
    }
  }
}

// Draws within one push and pop, so the Locked-mode rotation turns the background, the crate blip
// and the ship blips together. The centre is kHalf in from the right edge and kHalf up from the
// bottom-left origin that DrawOverlay set.
void DrawRadar(const Game& game, Renderer& renderer, int32_t w) {
  const Player& player = game.players[0];
  GlPushMatrix(renderer.gl);
  constexpr float kHalf = kRadarSide / 2;
  GlTranslatef(renderer.gl, static_cast<float>(w) - kHalf, kHalf, 0);
  // The locked view turns the radar with it.
  if (game.options.cameraMode == Locked) GlRotatef(renderer.gl, -player.playerHeading, 0, 0, 1);
  GlBindTexture(renderer.gl, renderer.textures.radarTexture);
  GlColor3f(renderer.gl, 1, 1, 1);
  Quad(renderer, kHalf, kHalf);

  // The radar centres on the ship, or on the camera when spectating or shipless.
  float rx = player.playerX, ry = player.playerY;
  if (player.spectating || !player.playerHasShip) {
    rx = player.cameraX;
    ry = player.cameraY;
  }

  // The world origin, where the crates stand, on a scale of 1:60.
  const int32_t ox = static_cast<int32_t>(rx) / 60;
  const int32_t oy = static_cast<int32_t>(ry) / 60;
  // Integer division truncates toward zero. At (3000, 1800), ox = 50 and oy = 30, about 58 from
  // the centre, which is under the limit of 106, so the blip goes at (-50, -30).
  if (Distance2D(0, 0, static_cast<float>(ox), static_cast<float>(oy)) < 106) {
    GlBindTexture(renderer.gl, renderer.textures.blipTexture);
    GlColor3f(renderer.gl, 0, 1, 0);
    QuadAt(renderer, static_cast<float>(-ox), static_cast<float>(-oy), 15, 15);
  }

  // Other ships on a scale of 1:20.
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    // Skips the player's own ship, comparing the loop index with playerShipIndex.
    if (static_cast<int32_t>(i) == player.playerShipIndex) continue;
    const Ship& ship = *game.world.ships[i];
    if (ship.state == Destroyed) continue;
    // A ship 1000 units to the right gives rx - ship.x = -1000 and dx = -50, so its blip is drawn
    // at +50, to the right of centre.
    const int32_t dx = static_cast<int32_t>(rx - ship.x) / 20;
    const int32_t dy = static_cast<int32_t>(ry - ship.y) / 20;
    if (Distance2D(0, 0, static_cast<float>(dx), static_cast<float>(dy)) < 106) {
      // Rebinding on every blip costs no GL call while the texture is unchanged, since the cache
      // skips it.
      GlBindTexture(renderer.gl, renderer.textures.blipTexture);
      // Ships on the player's team are blue, all others red.
      if (ship.team == player.playerTeam) {
        GlColor3f(renderer.gl, 0, 0, 1);
      } else {
        GlColor3f(renderer.gl, 1, 0, 0);
      }
      QuadAt(renderer, static_cast<float>(-dx), static_cast<float>(-dy), 8, 8);
    }
  }
  GlPopMatrix(renderer.gl);
}

// Translates to the cursor without a push, so the move lasts until DrawOverlay's final pop; this
// must stay the last drawing step. The ringA quad turns by cursorRingAngleB and the ringB quad by
// cursorRingAngleA. Over a ship, both use the red textures and the darkening mask is skipped.
void DrawPointer(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  GlTranslatef(renderer.gl, static_cast<float>(player.cursorX), static_cast<float>(player.cursorY),
               0);
  TextureId ringA = renderer.textures.cursorTexture;
  TextureId ringB = renderer.textures.cursorSightTexture;
  if (player.overlayLook.pointerOverShip) {
    ringA = renderer.textures.cursorRedTexture;
    ringB = renderer.textures.cursorSightRedTexture;
  }

  GlPushMatrix(renderer.gl);
  GlRotatef(renderer.gl, player.cursorRingAngleB, 0, 0, 1);
  if (!player.overlayLook.pointerOverShip) {
    // Darken the scene under the pointer so the rings read on bright ground.
    GlBlendFunc(renderer.gl, GL_ZERO, GL_SRC_COLOR);
    GlBindTexture(renderer.gl, renderer.textures.cursorMaskTexture);
    GlColor3f(renderer.gl, 1, 1, 1);
    Quad(renderer, 10, 10);
  }
  // Restores the additive blend after the mask, or the ring itself would darken instead of glow.
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  GlBindTexture(renderer.gl, ringA);
  GlColor3f(renderer.gl, 1, 1, 1);
  Quad(renderer, 10, 10);
  GlPopMatrix(renderer.gl);

  GlPushMatrix(renderer.gl);
  GlRotatef(renderer.gl, player.cursorRingAngleA, 0, 0, 1);
  // Already additive here, so the cache skips this call.
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  GlBindTexture(renderer.gl, ringB);
  GlColor3f(renderer.gl, 1, 1, 1);
  Quad(renderer, 10, 10);
  GlPopMatrix(renderer.gl);
}

}  // namespace

// Builds the overlay back to front, so each later step draws over the earlier ones. The GL matrix
// is pushed here and popped only at the very end, which also undoes DrawPointer's translation.
// Text steps 2 to 6 run with texturing off. Step 7 turns it back on and sets the additive blend,
// which the menu steps draw under.
void DrawOverlay(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t w = game.settings.screenWidth;
  const int32_t h = game.settings.screenHeight;

  // 1. Bottom-left origin, in pixels.
  GlPushMatrix(renderer.gl);
  GlLoadIdentity(renderer.gl);
  // Moves the origin by half the screen. At 800x600 that is (-400, -300). Odd sizes round down
  // through integer division.
  GlTranslatef(renderer.gl, static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)), 0);

  // 2. Frame rate.
  GlDisable(renderer.gl, GL_TEXTURE_2D);
  GlColor3f(renderer.gl, 0.6f, 0.6f, 1.0f);
  // The y of 278 is fixed, whatever the screen height.
  GlRasterPos2d(renderer.gl, w - 153, 278);
  PrintText(renderer, Small, "FPS: %d", game.clock.framesPerSecond);

  // 3. The legend's action labels (and the free-play row labels).
  DrawLegendLabels(game, renderer);

  // 4. Heading and location readouts.
  GlRasterPos2d(renderer.gl, w / 2 - 100, h - 18);
  PrintText(renderer, Small, "Heading");
  GlRasterPos2d(renderer.gl, w / 2 + 20, h - 18);
  // 0 - h rather than -h: heading 0 reads "0", not "-0".
  PrintText(renderer, Small, "%2.0f", static_cast<double>(0.0f - player.playerHeading));
  GlRasterPos2d(renderer.gl, w / 2 - 100, h - 38);
  PrintText(renderer, Small, "Location");
  GlRasterPos2d(renderer.gl, w / 2 + 20, h - 38);
  // Coordinates show in hundreds: playerX 12345 prints as "123".
  if (player.spectating) {
    PrintText(renderer, Small, "%2.0f , %2.0f", static_cast<double>(player.cameraX / 100),
              static_cast<double>(player.cameraY / 100));
  } else {
    PrintText(renderer, Small, "%2.0f , %2.0f", static_cast<double>(player.playerX / 100),
              static_cast<double>(player.playerY / 100));
  }

  // 5. The legend's key labels, in white.
  GlColor3f(renderer.gl, 1, 1, 1);
  DrawLegendKeys(game, renderer);

  // 6. Debug counts, in that white.
  GlColor3f(renderer.gl, 1, 1, 1);
  if (game.settings.debugOverlay) DrawDebugOverlay(game, renderer);

  // 7. The two frames on the top edge; only their lower halves show.
  GlEnable(renderer.gl, GL_TEXTURE_2D);
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  GlBindTexture(renderer.gl, renderer.textures.energyBarTexture);
  GlColor3f(renderer.gl, 1, 1, 1);
  // Quad(64, 128) turned -90 degrees is 256 wide and 128 high. Centred on y = h, it spans h-64 to
  // h+64, so only the lower 64 rows are on screen.
  for (float fx : {static_cast<float>(w / 2), static_cast<float>(w - 100)}) {
    GlPushMatrix(renderer.gl);
    GlTranslatef(renderer.gl, fx, static_cast<float>(h), 0);
    GlRotatef(renderer.gl, -90, 0, 0, 1);
    Quad(renderer, 64, 128);
    GlPopMatrix(renderer.gl);
  }

  // 8. Hull and charge bars.
  DrawBars(game, renderer, w, h);

  // 9. to 13. The menu steps.
  DrawOptionsButton(game, renderer);
  if (!game.settings.scenarioMode) DrawFreePlayRows(game, renderer);
  if (player.overlayLook.menuShown) DrawOptionsMenu(game, renderer);
  if (player.overlayLook.briefingShown) DrawBriefing(game, renderer);
  DrawEndTexts(game, renderer);
  DrawScreenshotNote(renderer);

  // 14. Radar (the blend is still additive).
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  DrawRadar(game, renderer, w);

  // 15. The pointer.
  DrawPointer(game, renderer);
  GlPopMatrix(renderer.gl);
}

void DrawDebugOverlay(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t x = game.settings.screenWidth - 225;
  const int32_t y = game.settings.screenHeight / 2;
  const int32_t shipCount = static_cast<int32_t>(game.world.ships.size());
  const int32_t blastCount = static_cast<int32_t>(game.world.blasts.size());
  const int32_t debrisCount = static_cast<int32_t>(game.world.debris.size());
  const int32_t explosionCount = static_cast<int32_t>(game.world.explosions.size());
  const DrawnCounts& drawn = renderer.drawn;
  // Sets the raster position k pixels above the column's middle.
  auto line = [&renderer, x, y](int32_t k) { GlRasterPos2d(renderer.gl, x, y + k); };

  line(300);
  PrintText(renderer, Medium, "Debug on");
  line(280);
  PrintText(renderer, Medium, "Player Controls: %d", player.playerShipIndex);
  line(260);
  PrintText(renderer, Medium, "Player X,Y: %2.0f, %2.0f", static_cast<double>(player.playerX),
            static_cast<double>(player.playerY));
  line(240);
  PrintText(renderer, Medium, "Ships: %d", shipCount);
  line(220);
  PrintText(renderer, Medium, "Turrets: %d", drawn.drawnTurretCount);
  line(200);
  PrintText(renderer, Medium, "Blasts: %d", blastCount);
  line(180);
  PrintText(renderer, Medium, "Debri: %d", debrisCount);
  line(160);
  // Adds the world's explosions to the attached-particle count kept in renderer.drawn.
  PrintText(renderer, Medium, "Explosions: %d", explosionCount + drawn.drawnAttachedParticleCount);
  line(140);
  // Sums the world's four lists and the three counts from renderer.drawn.
  PrintText(renderer, Medium, "Total Objects: %d",
            shipCount + blastCount + debrisCount + drawn.drawnAttachedParticleCount +
                explosionCount + drawn.drawnPuffCount + drawn.drawnTurretCount);
  line(100);
  PrintText(renderer, Medium, "Game Data");
  line(80);
  PrintText(renderer, Medium, "Ship Designs: %d",
            static_cast<int32_t>(game.catalogue.shipDesigns.size()));
  line(60);
  PrintText(renderer, Medium, "Weapon Designs: %d",
            static_cast<int32_t>(game.catalogue.weaponDesigns.size()));
  line(40);
  PrintText(renderer, Medium, "Engine Designs: %d",
            static_cast<int32_t>(game.catalogue.engineDesigns.size()));
  line(20);
  PrintText(renderer, Medium, "Turret Designs: %d",
            static_cast<int32_t>(game.catalogue.turretDesigns.size()));
  line(0);
  PrintText(renderer, Medium, "Sensor Designs: %d",
            static_cast<int32_t>(game.catalogue.sensorDesigns.size()));
  line(-20);
  PrintText(renderer, Medium, "Reactor Designs: %d",
            static_cast<int32_t>(game.catalogue.reactorDesigns.size()));
  line(-40);
  PrintText(renderer, Medium, "Drive Designs: %d",
            static_cast<int32_t>(game.catalogue.hyperDriveDesigns.size()));
}
