/*
 * Places the overlay's buttons in view pixels and runs each player's hit tests and clicks through
 * PressButton, which returns the edited value and fills a ButtonLook for the drawing.
 * UpdateOverlayControls clears pointerOverControl, then tests the options button, the free-play
 * rows (or empties the design looks in the mission), the options menu and the briefing close, so
 * any hit during the pass leaves the pointer marked as over a control. The Game overloads give the
 * same places in the first player's view.
 */
#include "control/overlay_controls.h"

#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "data/designs.h"

// Each row writes its buttons' values into the named Options field; only the first `count` entries
// of dx and value are used. The particle row's last button writes 0, which the tracking turns into
// a particle divisor of 5.
const OptionRow kOptionRows[kOptionRowCount] = {
    {&Options::cameraMode, 142, 2, {-120, 10}, {0, 1}},
    {&Options::backgroundDetail, 26, 4, {-120, 10, 104, 180}, {1, 2, 3, 4}},
    {&Options::particleLevel, -70, 4, {-120, 10, 104, 180}, {1, 2, 4, 0}},
    {&Options::planetDetail, -174, 3, {-120, 10, 104}, {1, 2, 3}},
};

// The button's centre sits at 70% of the width and 18 pixels under the top: a 1024-wide view puts
// it at x 716.8.
float OptionsButtonX(const ViewSize& view) { return 0.7f * static_cast<float>(view.width); }
int32_t OptionsButtonY(const ViewSize& view) { return view.height - 18; }

namespace {
constexpr int32_t kRowX = 120;     // the first button of every free-play row
constexpr int32_t kRowStep = 34;   // from one button to the next, across and up
constexpr int32_t kButtonSize = 32;

// How far the team and spectate rows are lifted over the extra design rows.
int32_t RowsLift(const ViewSize& view, int32_t designCount) {
  return kRowStep * (DesignRowCount(view, designCount) - 1);
}
}  // namespace

// With an 800-wide view, room = 800 - 256 - 136 = 408, so 408 / 34 + 1 = 13 buttons fit; the 13th
// is centred at 528 with its right edge at 544, the radar's left edge. A view too narrow for any
// room still gets one button per row.
int32_t DesignsPerRow(const ViewSize& view) {
  // The last button's right edge stays left of the radar's.
  const int32_t room = view.width - kRadarSide - (kRowX + kButtonSize / 2);
  return room < 0 ? 1 : room / kRowStep + 1;
}

int32_t DesignRowCount(const ViewSize& view, int32_t designCount) {
  const int32_t perRow = DesignsPerRow(view);
  // Ceiling division: 20 designs at 13 per row give (20 + 12) / 13 = 2 rows; zero designs still
  // count as one row.
  return designCount <= perRow ? 1 : (designCount + perRow - 1) / perRow;
}

ButtonPlace TeamButton(const ViewSize& view, int32_t team, int32_t designCount) {
  return {kRowX + kRowStep * team, 55 + RowsLift(view, designCount), kButtonSize, kButtonSize};
}
ButtonPlace SpectateButton(const ViewSize& view, int32_t designCount) {
  return {kRowX, 95 + RowsLift(view, designCount), kButtonSize, kButtonSize};
}
ButtonPlace DesignButton(const ViewSize& view, int32_t design, int32_t designCount) {
  const int32_t perRow = DesignsPerRow(view);
  // Rows fill from the top, so a design's row counts the rows beneath it: with 20 designs at 13
  // per row, design 0 lands at y 50 and design 15 at x 188, y 16.
  const int32_t rowsBelow = DesignRowCount(view, designCount) - 1 - design / perRow;
  return {kRowX + kRowStep * (design % perRow), 16 + kRowStep * rowsBelow, kButtonSize,
          kButtonSize};
}
ButtonPlace MenuCloseButton(const ViewSize& view) {
  // Both close buttons are 128 x 64 and placed by offsets from the view's centre.
  return {view.width / 2 + 150, view.height / 2 + 192, 128, 64};
}
ButtonPlace BriefingCloseButton(const ViewSize& view) {
  return {view.width / 2 + 270, view.height / 2 + 180, 128, 64};
}
ButtonPlace OptionRowButton(const ViewSize& view, const OptionRow& row, int32_t button) {
  return {view.width / 2 + row.dx[button], view.height / 2 + row.dy, 32, 32};
}

// Reads players[0], so at least one player must exist before any Game overload is called.
ViewSize DrawnView(const Game& game) { return PlayerView(game, game.players[0]); }
float OptionsButtonX(const Game& game) { return OptionsButtonX(DrawnView(game)); }
int32_t OptionsButtonY(const Game& game) { return OptionsButtonY(DrawnView(game)); }
int32_t DesignsPerRow(const Game& game) { return DesignsPerRow(DrawnView(game)); }
int32_t DesignRowCount(const Game& game, int32_t designCount) {
  return DesignRowCount(DrawnView(game), designCount);
}
ButtonPlace TeamButton(const Game& game, int32_t team, int32_t designCount) {
  return TeamButton(DrawnView(game), team, designCount);
}
ButtonPlace SpectateButton(const Game& game, int32_t designCount) {
  return SpectateButton(DrawnView(game), designCount);
}
ButtonPlace DesignButton(const Game& game, int32_t design, int32_t designCount) {
  return DesignButton(DrawnView(game), design, designCount);
}
ButtonPlace MenuCloseButton(const Game& game) { return MenuCloseButton(DrawnView(game)); }
ButtonPlace BriefingCloseButton(const Game& game) { return BriefingCloseButton(DrawnView(game)); }
ButtonPlace OptionRowButton(const Game& game, const OptionRow& row, int32_t button) {
  return OptionRowButton(DrawnView(game), row, button);
}

int32_t PressButton(Player& player, const ButtonPlace& place, int32_t value, int32_t current,
                    ButtonLook* look) {
  const int32_t hw = place.width / 2;
  const int32_t hh = place.height / 2;
  // Strict bounds keep the edges out: a 32-pixel button centred at 120 is hit only for cursor x
  // 105 to 135.
  const bool over = place.x - hw < player.cursorX && player.cursorX < place.x + hw &&
                    place.y - hh < player.cursorY && player.cursorY < place.y + hh;
  // Only ever set here; UpdateOverlayControls clears it at the start of each pass.
  if (over) player.pointerOverControl = true;

  const bool toggle = value == -2;
  // A toggle is treated as the option 1, so its look is chosen when the flag is on.
  if (toggle) value = 1;
  look->over = over;
  look->chosen = current == value;
  look->plainFace = current == -1;

  const bool clicked = player.leftClicked && over;
  // A push button passes current -1, so it returns 0 only in the clicked frame; callers store `!=
  // 0`, which keeps a menu open at -1 and closes it at 0.
  if (!toggle) return clicked ? value : current;
  // A toggle's click flips 0 to 1 and any other value to 0.
  if (clicked) return current == 0 ? 1 : 0;
  return current;
}

namespace {

// Only opens the menu; closing is left to the menu's own close button.
void OptionsButtonControl(Game& game, Player& player) {
  const ViewSize view = PlayerView(game, player);
  const float x = OptionsButtonX(view);
  const int32_t h = view.height;
  // The hit area is smaller than the drawn face.
  player.overlayLook.optionsButtonOver = x - 52 < player.cursorX && player.cursorX < x + 52 &&
                                         h - 35 < player.cursorY && player.cursorY < h - 1;
  if (player.overlayLook.optionsButtonOver) {
    player.pointerOverControl = true;
    if (player.leftClicked) game.options.optionsMenuOpen = true;
  }
}

void FreePlayRowControls(Game& game, Player& player) {
  const ViewSize view = PlayerView(game, player);
  const int32_t designCount = static_cast<int32_t>(game.catalogue.shipDesigns.size());
  // The two team buttons act as one group: a click on either writes its team, otherwise spawnTeam
  // is passed through unchanged.
  player.spawnTeam = PressButton(player, TeamButton(view, 0, designCount), 0, player.spawnTeam,
                                 &player.overlayLook.team[0]);
  player.spawnTeam = PressButton(player, TeamButton(view, 1, designCount), 1, player.spawnTeam,
                                 &player.overlayLook.team[1]);
  player.spectating = PressButton(player, SpectateButton(view, designCount), -2,
                                  player.spectating ? 1 : 0, &player.overlayLook.spectate) != 0;
  // Sized to the catalogue before the loop so every design index has a look to fill.
  player.overlayLook.designs.resize(static_cast<size_t>(designCount));
  for (int32_t i = 0; i < designCount; ++i) {
    // The design buttons do not overlap, so at most one can change spawnDesign in a frame.
    player.spawnDesign =
        PressButton(player, DesignButton(view, i, designCount), i, player.spawnDesign,
                    &player.overlayLook.designs[static_cast<size_t>(i)]);
  }
}

void OptionsMenuControls(Game& game, Player& player) {
  const ViewSize view = PlayerView(game, player);
  game.options.optionsMenuOpen =
      PressButton(player, MenuCloseButton(view), 0, -1, &player.overlayLook.menuClose) != 0;
  for (int32_t r = 0; r < kOptionRowCount; ++r) {
    const OptionRow& row = kOptionRows[r];
    for (int32_t b = 0; b < row.count; ++b) {
      // Reads and writes the row's setting through its member pointer, one button at a time, so a
      // click on any button of the row replaces the value.
      game.options.*row.setting =
          PressButton(player, OptionRowButton(view, row, b), row.value[b],
                      game.options.*row.setting, &player.overlayLook.optionRows[r][b]);
    }
  }
}

}  // namespace

void UpdateOverlayControls(Game& game, Player& player) {
  // Cleared first so the flag reflects only this frame's hits.
  player.pointerOverControl = false;
  OptionsButtonControl(game, player);
  if (!game.settings.scenarioMode) {
    FreePlayRowControls(game, player);
  } else {
    player.overlayLook.designs.clear();
  }
  // Recorded after the options button may have opened the menu but before the menu's close test,
  // so a menu closed this frame still shows as open in its look.
  player.overlayLook.menuShown = game.options.optionsMenuOpen;
  if (game.options.optionsMenuOpen) OptionsMenuControls(game, player);
  player.overlayLook.briefingShown = game.missionState.briefingShown;
  if (game.missionState.briefingShown) {
    game.missionState.briefingShown =
        PressButton(player, BriefingCloseButton(PlayerView(game, player)), 0, -1,
                    &player.overlayLook.briefingClose) != 0;
  }
  // Hands the ship update's flag to the look, then clears it so the next frame starts with no ship
  // under the pointer.
  player.overlayLook.pointerOverShip = player.cursorOverShip != 0;
  player.cursorOverShip = 0;
}

void UpdateOverlayControls(Game& game) {
  for (Player& player : game.players) {
    if (Playing(player)) UpdateOverlayControls(game, player);
  }
}
