// The overlay's texts: where they stand, their colours, and the debug
// overlay's lines with the counts of the frame being drawn.
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/player.h"
#include "core/settings.h"
#include "render/scene.h"
#include "render/hud.h"
#include "tests/render/scene_support.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

constexpr int W = kGlTestWidth;
constexpr int H = kGlTestHeight;

using Region = std::vector<unsigned char>;

// Rows come back bottom to top, tightly packed because of alignment 1, so w * h * 3 bytes fill the
// vector exactly; the alignment is left at 1.
Region ReadRegion(int x, int y, int w, int h) {
  Region pixels(static_cast<size_t>(w * h * 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int CountColour(const Region& r, Rgb c) {
  int n = 0;
  // Steps one RGB triple at a time; the i + 2 bound stops at the last whole pixel, and an empty
  // region counts 0.
  for (size_t i = 0; i + 2 < r.size(); i += 3) {
    if (r[i] == c.r && r[i + 1] == c.g && r[i + 2] == c.b) ++n;
  }
  return n;
}

// Fonts are built per test and freed before the base teardown runs.
class HudTextTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    AllSlotsBlack();
    BuildFonts(renderer);
    game.players[0].cursorX = 300;
    game.players[0].cursorY = 300;
    game.settings.scenarioMode = true;  // no free-play rows in the way
  }
  void TearDown() override {
    FreeFonts(renderer);
    SceneTest::TearDown();
  }
  // One text alone, drawn the way the overlay draws it, for comparison.
  Region Reference(int font, int x, int y, Rgb colour, const std::string& text, int bx, int by,
                   int bw, int bh) {
    // Clearing the whole buffer wipes the overlay, so every region of the overlay must be read
    // before the first Reference call.
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    // Shifting by half the window makes the raster position overlay coordinates, origin
    // bottom-left; the pushed matrix restores the caller's modelview.
    glTranslatef(-W / 2, -H / 2, 0);
    // Texturing is off while the bitmap text is drawn and switched back on afterwards.
    glDisable(GL_TEXTURE_2D);
    glColor3f(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
    glRasterPos2d(x, y);
    PrintText(renderer, font, "%s", text.c_str());
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    return ReadRegion(bx, by, bw, bh);
  }
};

const Rgb kReadout{153, 153, 255};
const Rgb kWhite{255, 255, 255};

TEST_F(HudTextTest, ReadoutsStandInTheirPlacesInTheirColour) {
  game.clock.framesPerSecond = 87;
  game.players[0].playerHeading = -227;
  game.players[0].playerX = 1234;
  game.players[0].playerY = -5678;
  glClear(GL_COLOR_BUFFER_BIT);
  DrawOverlay(game, renderer);
  struct Line {
    int x, y;
    std::string text;
  };
  const Line lines[] = {
      {W - 153, 278, "FPS: 87"},
      {W / 2 - 100, H - 18, "Heading"},
      {W / 2 + 20, H - 18, "227"},
      {W / 2 - 100, H - 38, "Location"},
      {W / 2 + 20, H - 38, "12 , -57"},
  };
  std::vector<Region> drawn;
  // All five boxes are read first, because each Reference call clears the buffer.
  for (const Line& l : lines) drawn.push_back(ReadRegion(l.x - 2, l.y - 5, 110, 20));
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(lines[i].text);
    // More than ten readout pixels keeps two blank boxes from passing the byte-for-byte
    // comparison.
    EXPECT_GT(CountColour(drawn[i], kReadout), 10);
    EXPECT_EQ(drawn[i], Reference(Small, lines[i].x, lines[i].y, kReadout, lines[i].text,
                                  lines[i].x - 2, lines[i].y - 5, 110, 20));
  }
}

TEST_F(HudTextTest, HeadingZeroReadsZero) {
  game.players[0].playerHeading = 0;
  glClear(GL_COLOR_BUFFER_BIT);
  DrawOverlay(game, renderer);
  const Region drawn = ReadRegion(W / 2 + 18, H - 23, 110, 20);
  EXPECT_GT(CountColour(drawn, kReadout), 5);
  // A zero heading is expected as " 0", with a leading space, in the same box as other headings.
  EXPECT_EQ(drawn, Reference(Small, W / 2 + 20, H - 18, kReadout, " 0", W / 2 + 18, H - 23, 110,
                             20));
}

TEST_F(HudTextTest, LocationFollowsTheCameraWhileSpectating) {
  game.players[0].playerX = 1234;
  game.players[0].cameraX = 90000;
  game.players[0].cameraY = 250;
  game.players[0].spectating = true;
  glClear(GL_COLOR_BUFFER_BIT);
  DrawOverlay(game, renderer);
  const Region drawn = ReadRegion(W / 2 + 18, H - 43, 110, 20);
  // While spectating, the location comes from the camera (90000, 250), not from playerX 1234.
  EXPECT_EQ(drawn, Reference(Small, W / 2 + 20, H - 38, kReadout, "900 ,  2", W / 2 + 18, H - 43,
                             110, 20));
}

TEST_F(HudTextTest, DebugOverlayShowsTheCountsOfTheFrame) {
  // Two ships with three turrets, one glowing engine, a smoke puff and two
  // attached particles; a shot, a piece of debris and three free particles.
  AddShipDesign();
  AddShipDesign();
  AddWeaponDesign();
  AddTurretDesign();
  AddEngineDesign();
  AddEngineDesign();
  for (int i = 0; i < 2; ++i) AddShip();
  game.world.ships[0]->turrets.resize(2);
  game.world.ships[1]->turrets.resize(1);
  game.world.ships[1]->cmdForward = 1;
  game.world.ships[1]->engines.resize(1);
  game.world.ships[1]->smokePuffs.resize(1);
  game.world.ships[0]->attachedParticles.resize(2);
  game.world.blasts.resize(1);
  game.world.debris.resize(1);
  game.world.explosions.resize(3);
  game.players[0].playerShipIndex = 1;
  game.players[0].playerX = 40;
  game.players[0].playerY = -7;
  game.settings.debugOverlay = true;
  // DrawFrame, not DrawOverlay alone, so the counts are those gathered while the full frame is
  // drawn.
  DrawFrame(game, renderer);

  struct Line {
    int k;
    std::string text;
  };
  const Line lines[] = {
      {300, "Debug on"},
      {280, "Player Controls: 1"},
      {260, "Player X,Y: 40, -7"},
      {240, "Ships: 2"},
      {220, "Turrets: 3"},
      {200, "Blasts: 1"},
      {180, "Debri: 1"},
      {160, "Explosions: 5"},
      // 2 ships + 1 blast + 1 debris + 2 attached + 3 free + 2 puffs + 3 turrets
      {140, "Total Objects: 14"},
      {100, "Game Data"},
      {80, "Ship Designs: 2"},
      {60, "Weapon Designs: 1"},
      {40, "Engine Designs: 2"},
      {20, "Turret Designs: 1"},
      {0, "Sensor Designs: 0"},
      {-20, "Reactor Designs: 0"},
      {-40, "Drive Designs: 0"},
  };
  // Each line's band, clear of its neighbours' ascenders and descenders.
  const int x = W - 225;
  std::vector<Region> drawn;
  // Lines stand 20 pixels apart; a 17-row band starting 2 below each baseline keeps neighbours
  // out.
  for (const Line& l : lines) drawn.push_back(ReadRegion(x - 2, H / 2 + l.k - 2, 200, 17));
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(lines[i].text);
    EXPECT_GT(CountColour(drawn[i], kWhite), 10);
    EXPECT_EQ(drawn[i], Reference(Medium, x, H / 2 + lines[i].k, kWhite, lines[i].text, x - 2,
                                  H / 2 + lines[i].k - 2, 200, 17));
  }
}

TEST_F(HudTextTest, NoDebugLinesWhenTheSettingIsOff) {
  game.settings.debugOverlay = false;
  glClear(GL_COLOR_BUFFER_BIT);
  DrawOverlay(game, renderer);
  // The box spans x W-230 to W-10 and y H/2-50 to H/2+320, covering every debug line's band.
  EXPECT_EQ(CountColour(ReadRegion(W - 230, H / 2 - 50, 220, 370), kWhite), 0);
}

}  // namespace
