/*
 * Draws the overlay's menu parts: tinted panels and buttons, the controls legend, the free-play
 * team, spectate and design rows, the options menu, the briefing and the end-of-game texts. Every
 * drawing function here calls ForgetGlState first, so it works whatever state the earlier steps
 * left. Button places come from the overlay_controls functions and their looks from
 * player.overlayLook. Most text steps turn texturing off around their raster text and back on
 * afterwards, so the next textured step finds it enabled.
 */
#include "render/menus.h"

#include <string>

#include "core/bindings.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "control/overlay_controls.h"
#include "control/scenario.h"
#include "data/designs.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "sim/world.h"

namespace {

// Menu quads put texture row t = 1 at their top edge (unlike HUD sprites).
void PanelQuad(Renderer& renderer, float halfWidth, float halfHeight) {
  // A halfWidth by halfHeight quad centred on the current origin.
  DrawQuad(renderer, CentredEdges(halfWidth, halfHeight), kFirstRowAtBottom);
}

// The text is printed through "%s", so a % in mission or label text prints as written rather than
// being read as a format.
void TextAt(Renderer& renderer, int font, double x, double y, const char* text) {
  GlRasterPos2d(renderer.gl, x, y);
  PrintText(renderer, font, "%s", text);
}

// A row with this binding shows its table key text unchanged.
constexpr int kFixed = -1;  // a row whose input cannot be rebound

// dy counts down from the top edge, so a row stands at h - dy. keyX is where the key label starts,
// after the action label at x 5. Forward, for instance, stands at h-40 with its key at x 65.
struct LegendRow {
  int dy;
  const char* action;
  const char* key;
  int keyX;
  int binding;  // the Action whose key the row shows, or kFixed
};

// Ten rows, 20 pixels apart, beginning 40 below the top, under "Controls:" at h-20.
const LegendRow kLegend[] = {
    {40, "Forward:", "W", 65, static_cast<int>(Action::Forward)},
    {60, "Backward:", "S", 75, static_cast<int>(Action::Backward)},
    {80, "Left:", "A", 40, static_cast<int>(Action::Left)},
    {100, "Right:", "D", 48, static_cast<int>(Action::Right)},
    {120, "Fire primary weapon:", "Space", 140, static_cast<int>(Action::Fire)},
    {140, "Fire turret:", "Left Mouse", 75, kFixed},
    {160, "Toggle turret:", "Q", 95, static_cast<int>(Action::TurretToggle)},
    {180, "Spawn alien:", "Right Mouse", 90, kFixed},
    {200, "Zoom:", "Scroll Wheel", 48, kFixed},
    {220, "Quit:", "Esc", 45, kFixed},
};

}  // namespace

// Uses the panel texture tinted blue. The push and pop leave the caller's matrix unchanged.
void DrawPanel(Renderer& renderer, int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  GlBindTexture(renderer.gl, renderer.textures.panelTexture);
  GlPushMatrix(renderer.gl);
  GlTranslatef(renderer.gl, static_cast<float>(x), static_cast<float>(y), 0);
  GlColor3f(renderer.gl, 0.2f, 0.5f, 1.0f);
  PanelQuad(renderer, static_cast<float>(halfWidth), static_cast<float>(halfHeight));
  GlPopMatrix(renderer.gl);
}

// Half sizes use integer division, so a width of 65 gives 32. The face is tinted blue. The hover
// and chosen quads are drawn over it at the same size and, under the additive blend DrawOverlay
// leaves in force, they lighten it.
void DrawButton(Renderer& renderer, const ButtonPlace& place, const ButtonLook& look) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t hw = place.width / 2;
  const int32_t hh = place.height / 2;
  GlPushMatrix(renderer.gl);
  GlTranslatef(renderer.gl, static_cast<float>(place.x), static_cast<float>(place.y), 0);
  GlBindTexture(renderer.gl, look.plainFace ? renderer.textures.buttonTexture
                                             : renderer.textures.optionTexture);
  GlColor3f(renderer.gl, 0.2f, 0.5f, 1.0f);
  PanelQuad(renderer, static_cast<float>(hw), static_cast<float>(hh));
  if (look.over) {
    GlColor3f(renderer.gl, 0.5f, 0.5f, 0.5f);
    PanelQuad(renderer, static_cast<float>(hw), static_cast<float>(hh));
  }
  if (look.chosen) {
    // The chosen mark uses the blip texture over the face in light grey.
    GlBindTexture(renderer.gl, renderer.textures.blipTexture);
    GlColor3f(renderer.gl, 0.7f, 0.7f, 0.7f);
    PanelQuad(renderer, static_cast<float>(hw), static_cast<float>(hh));
  }
  GlPopMatrix(renderer.gl);
}

void DrawLegendLabels(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t h = game.settings.screenHeight;
  for (const LegendRow& row : kLegend) TextAt(renderer, Small, 5, h - row.dy, row.action);
  // The free-play labels appear only outside scenario mode. Their rows move with the number of
  // designs, so each label is placed from its button's y, 4 below the button's centre.
  if (!game.settings.scenarioMode) {
    // Beside the first button of each row, wherever the rows stand.
    const int32_t designCount = static_cast<int32_t>(player.overlayLook.designs.size());
    TextAt(renderer, Small, 30, SpectateButton(game, designCount).y - 4, "Spectate: ");
    TextAt(renderer, Small, 7, TeamButton(game, 0, designCount).y - 4, "Team Select: ");
    TextAt(renderer, Small, 14, DesignButton(game, 0, designCount).y - 4, "Ship Select: ");
  }
}

void DrawLegendKeys(const Game& game, Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t h = game.settings.screenHeight;
  GlColor3f(renderer.gl, 1, 1, 1);
  TextAt(renderer, Small, 5, h - 20, "Controls:");
  // The keys in force: the labels above while nothing is rebound.
  for (const LegendRow& row : kLegend) {
    // Bound rows print the name of the key now set in settings; fixed rows print the table text.
    const std::string key =
        row.binding == kFixed
            ? row.key
            : KeyName(KeyFor(game.settings.keyBindings, static_cast<Action>(row.binding)));
    TextAt(renderer, Small, row.keyX, h - row.dy, key.c_str());
  }
}

void DrawOptionsButton(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  // The options button uses the menu texture at OptionsButtonX and OptionsButtonY. When hovered, a
  // grey quad goes under the blue face.
  GlBindTexture(renderer.gl, renderer.textures.menuTexture);
  GlPushMatrix(renderer.gl);
  GlTranslatef(renderer.gl, OptionsButtonX(game), static_cast<float>(OptionsButtonY(game)), 0);
  if (player.overlayLook.optionsButtonOver) {
    GlColor3f(renderer.gl, 0.5f, 0.5f, 0.5f);
    PanelQuad(renderer, kOptionsButtonHalfWidth, kOptionsButtonHalfHeight);
  }
  GlColor3f(renderer.gl, 0.2f, 0.5f, 1.0f);
  PanelQuad(renderer, kOptionsButtonHalfWidth, kOptionsButtonHalfHeight);
  GlPopMatrix(renderer.gl);
}

void DrawFreePlayRows(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t designCount = static_cast<int32_t>(player.overlayLook.designs.size());
  const ButtonPlace teams[2] = {TeamButton(game, 0, designCount), TeamButton(game, 1, designCount)};
  DrawButton(renderer, teams[0], player.overlayLook.team[0]);
  DrawButton(renderer, teams[1], player.overlayLook.team[1]);
  GlDisable(renderer.gl, GL_TEXTURE_2D);
  // Each team number stands 4 left of and 4 below its button's centre. Texturing is on again
  // before the spectate button.
  TextAt(renderer, Small, teams[0].x - 4, teams[0].y - 4, "1");
  TextAt(renderer, Small, teams[1].x - 4, teams[1].y - 4, "2");
  GlEnable(renderer.gl, GL_TEXTURE_2D);

  DrawButton(renderer, SpectateButton(game, designCount), player.overlayLook.spectate);

  // designCount is the size of overlayLook.designs, so each index i has its look. Buttons are
  // numbered from 0.
  for (int32_t i = 0; i < designCount; ++i) {
    const ButtonPlace place = DesignButton(game, i, designCount);
    DrawButton(renderer, place, player.overlayLook.designs[static_cast<size_t>(i)]);
    GlDisable(renderer.gl, GL_TEXTURE_2D);
    GlRasterPos2d(renderer.gl, place.x - 4, place.y - 5);
    PrintText(renderer, Small, "%d", i);
    GlEnable(renderer.gl, GL_TEXTURE_2D);
  }
}

void DrawOptionsMenu(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t cx = game.settings.screenWidth / 2;
  const int32_t cy = game.settings.screenHeight / 2;
  // The panel is 512 by 512, centred on the screen. The labels below are fixed offsets from the
  // centre and must match where OptionRowButton places the buttons.
  DrawPanel(renderer, cx, cy, 256, 256);
  DrawButton(renderer, MenuCloseButton(game), player.overlayLook.menuClose);
  for (int32_t r = 0; r < kOptionRowCount; ++r) {
    for (int32_t b = 0; b < kOptionRows[r].count; ++b) {
      DrawButton(renderer, OptionRowButton(game, kOptionRows[r], b),
                 player.overlayLook.optionRows[r][b]);
    }
  }

  GlColor3f(renderer.gl, 1, 1, 1);
  GlDisable(renderer.gl, GL_TEXTURE_2D);
  TextAt(renderer, Medium, cx - 200, cy + 192, "Camera");
  TextAt(renderer, Medium, cx - 185, cy + 136, "Free");
  TextAt(renderer, Medium, cx - 80, cy + 136, "Locked");
  TextAt(renderer, Medium, cx - 200, cy + 72, "Background");
  TextAt(renderer, Medium, cx - 200, cy - 36, "Particles");
  TextAt(renderer, Medium, cx - 200, cy - 140, "Planets");
  // The two four-choice rows, under "Background" and "Particles".
  for (int dy : {21, -75}) {
    TextAt(renderer, Medium, cx + 130, cy + dy, "Off");
    TextAt(renderer, Medium, cx + 42, cy + dy, "Low");
    TextAt(renderer, Medium, cx - 84, cy + dy, "Medium");
    TextAt(renderer, Medium, cx - 185, cy + dy, "High");
  }
  // The planets row has three choices, ordered High to Low, without Off.
  TextAt(renderer, Medium, cx - 185, cy - 179, "High");
  TextAt(renderer, Medium, cx - 84, cy - 179, "Medium");
  TextAt(renderer, Medium, cx + 42, cy - 179, "Low");
  GlEnable(renderer.gl, GL_TEXTURE_2D);
}

void DrawBriefing(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t cx = game.settings.screenWidth / 2;
  const int32_t cy = game.settings.screenHeight / 2;
  // The panel is 800 by 500 and centred 20 above the middle. The heading goes 180 above the
  // middle.
  DrawPanel(renderer, cx, cy + 20, 400, 250);
  DrawButton(renderer, BriefingCloseButton(game), player.overlayLook.briefingClose);

  GlDisable(renderer.gl, GL_TEXTURE_2D);
  GlColor3f(renderer.gl, 1, 1, 1);
  TextAt(renderer, Medium, cx - 200, cy + 180, game.mission.heading.c_str());
  // The text from 140 above the middle, a line every 20 (an empty one too).
  int32_t dy = 140;
  for (const std::string& line : game.mission.text) {
    if (!line.empty()) TextAt(renderer, Small, cx - 320, cy + dy, line.c_str());
    // An empty line prints nothing but still moves the next one down 20. With three lines, they
    // stand at 140, 120 and 100.
    dy -= 20;
  }

  if (!game.mission.orders.empty()) {
    GlColor3f(renderer.gl, 1, 0, 0);
    TextAt(renderer, Small, cx - 320, cy - 120, "Your Orders:");
    dy = -138;
    for (const std::string& line : game.mission.orders) {
      if (!line.empty()) TextAt(renderer, Small, cx - 320, cy + dy, line.c_str());
      dy -= 18;
    }
  }
  GlEnable(renderer.gl, GL_TEXTURE_2D);
}

void DrawEndTexts(const Game& game, Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const int32_t cx = game.settings.screenWidth / 2;
  const int32_t cy = game.settings.screenHeight / 2;
  // "Paused" appears in white while the clock is paused.
  if (game.clock.clockPaused) {
    GlDisable(renderer.gl, GL_TEXTURE_2D);
    GlColor3f(renderer.gl, 1, 1, 1);
    TextAt(renderer, Large, cx - 36, cy + 60, "Paused");
    GlEnable(renderer.gl, GL_TEXTURE_2D);
  }
  if (FailureShown(game)) {
    GlDisable(renderer.gl, GL_TEXTURE_2D);
    GlColor3f(renderer.gl, 1, 0, 0);
    // Free play always shows the stock failure text. Scenario mode shows the mission's
    // failureText, unless it is empty.
    TextAt(renderer, Medium, cx - 50, cy,
           !game.settings.scenarioMode || game.mission.failureText.empty()
               ? "Unacceptable Failure!"
               : game.mission.failureText.c_str());
    TextAt(renderer, Large, cx - 24, cy + 30, "Game Over");
    GlEnable(renderer.gl, GL_TEXTURE_2D);
  }
  if (SuccessShown(game)) {
    GlDisable(renderer.gl, GL_TEXTURE_2D);
    GlColor3f(renderer.gl, 0, 1, 0.7f);
    TextAt(renderer, Medium, cx - 50, cy,
           game.mission.successText.empty() ? "Mission Successful!"
                                            : game.mission.successText.c_str());
    GlColor3f(renderer.gl, 0, 0, 1);
    TextAt(renderer, Large, cx - 28, cy + 30, "Game Over");
    // The next-mission hint appears only when the mission names a next one.
    if (!game.mission.next.empty()) {
      GlColor3f(renderer.gl, 1, 1, 1);
      TextAt(renderer, Small, cx - 50, cy - 30, "Press N for the next mission");
    }
    GlEnable(renderer.gl, GL_TEXTURE_2D);
  }
}
