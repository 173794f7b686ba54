#include "control/overlay_controls.h"

#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "data/designs.h"

const OptionRow kOptionRows[kOptionRowCount] = {
    {&Options::cameraMode, 142, 2, {-120, 10}, {0, 1}},
    {&Options::backgroundDetail, 26, 4, {-120, 10, 104, 180}, {1, 2, 3, 4}},
    {&Options::particleLevel, -70, 4, {-120, 10, 104, 180}, {1, 2, 4, 0}},
    {&Options::planetDetail, -174, 3, {-120, 10, 104}, {1, 2, 3}},
};

float OptionsButtonX(const Game& game) {
  return 0.7f * static_cast<float>(game.settings.screenWidth);
}
int32_t OptionsButtonY(const Game& game) { return game.settings.screenHeight - 18; }

namespace {
constexpr int32_t kRowX = 120;     // the first button of every free-play row
constexpr int32_t kRowStep = 34;   // from one button to the next, across and up
constexpr int32_t kButtonSize = 32;

// How far the team and spectate rows are lifted over the extra design rows.
int32_t RowsLift(const Game& game, int32_t designCount) {
  return kRowStep * (DesignRowCount(game, designCount) - 1);
}
}  // namespace

int32_t DesignsPerRow(const Game& game) {
  // The last button's right edge stays left of the radar's.
  const int32_t room = game.settings.screenWidth - kRadarSide - (kRowX + kButtonSize / 2);
  return room < 0 ? 1 : room / kRowStep + 1;
}

int32_t DesignRowCount(const Game& game, int32_t designCount) {
  const int32_t perRow = DesignsPerRow(game);
  return designCount <= perRow ? 1 : (designCount + perRow - 1) / perRow;
}

ButtonPlace TeamButton(const Game& game, int32_t team, int32_t designCount) {
  return {kRowX + kRowStep * team, 55 + RowsLift(game, designCount), kButtonSize, kButtonSize};
}
ButtonPlace SpectateButton(const Game& game, int32_t designCount) {
  return {kRowX, 95 + RowsLift(game, designCount), kButtonSize, kButtonSize};
}
ButtonPlace DesignButton(const Game& game, int32_t design, int32_t designCount) {
  const int32_t perRow = DesignsPerRow(game);
  const int32_t rowsBelow = DesignRowCount(game, designCount) - 1 - design / perRow;
  return {kRowX + kRowStep * (design % perRow), 16 + kRowStep * rowsBelow, kButtonSize,
          kButtonSize};
}
ButtonPlace MenuCloseButton(const Game& game) {
  return {game.settings.screenWidth / 2 + 150, game.settings.screenHeight / 2 + 192, 128, 64};
}
ButtonPlace BriefingCloseButton(const Game& game) {
  return {game.settings.screenWidth / 2 + 270, game.settings.screenHeight / 2 + 180, 128, 64};
}
ButtonPlace OptionRowButton(const Game& game, const OptionRow& row, int32_t button) {
  return {game.settings.screenWidth / 2 + row.dx[button], game.settings.screenHeight / 2 + row.dy,
          32, 32};
}

int32_t PressButton(Game& game, const ButtonPlace& place, int32_t value, int32_t current,
                    ButtonLook* look) {
  Player& player = game.players[0];
  const int32_t hw = place.width / 2;
  const int32_t hh = place.height / 2;
  const bool over = place.x - hw < player.cursorX && player.cursorX < place.x + hw &&
                    place.y - hh < player.cursorY && player.cursorY < place.y + hh;
  if (over) player.pointerOverControl = true;

  const bool toggle = value == -2;
  if (toggle) value = 1;
  look->over = over;
  look->chosen = current == value;
  look->plainFace = current == -1;

  const bool clicked = player.leftClicked && over;
  if (!toggle) return clicked ? value : current;
  if (clicked) return current == 0 ? 1 : 0;
  return current;
}

namespace {

void OptionsButtonControl(Game& game) {
  Player& player = game.players[0];
  const float x = OptionsButtonX(game);
  const int32_t h = game.settings.screenHeight;
  // The hit area is smaller than the drawn face.
  player.overlayLook.optionsButtonOver = x - 52 < player.cursorX && player.cursorX < x + 52 &&
                                         h - 35 < player.cursorY && player.cursorY < h - 1;
  if (player.overlayLook.optionsButtonOver) {
    player.pointerOverControl = true;
    if (player.leftClicked) game.options.optionsMenuOpen = true;
  }
}

void FreePlayRowControls(Game& game) {
  Player& player = game.players[0];
  const int32_t designCount = static_cast<int32_t>(game.catalogue.shipDesigns.size());
  player.spawnTeam = PressButton(game, TeamButton(game, 0, designCount), 0, player.spawnTeam,
                                 &player.overlayLook.team[0]);
  player.spawnTeam = PressButton(game, TeamButton(game, 1, designCount), 1, player.spawnTeam,
                                 &player.overlayLook.team[1]);
  player.spectating = PressButton(game, SpectateButton(game, designCount), -2,
                                  player.spectating ? 1 : 0, &player.overlayLook.spectate) != 0;
  player.overlayLook.designs.resize(static_cast<size_t>(designCount));
  for (int32_t i = 0; i < designCount; ++i) {
    player.spawnDesign =
        PressButton(game, DesignButton(game, i, designCount), i, player.spawnDesign,
                    &player.overlayLook.designs[static_cast<size_t>(i)]);
  }
}

void OptionsMenuControls(Game& game) {
  Player& player = game.players[0];
  game.options.optionsMenuOpen =
      PressButton(game, MenuCloseButton(game), 0, -1, &player.overlayLook.menuClose) != 0;
  for (int32_t r = 0; r < kOptionRowCount; ++r) {
    const OptionRow& row = kOptionRows[r];
    for (int32_t b = 0; b < row.count; ++b) {
      game.options.*row.setting =
          PressButton(game, OptionRowButton(game, row, b), row.value[b], game.options.*row.setting,
                      &player.overlayLook.optionRows[r][b]);
    }
  }
}

}  // namespace

void UpdateOverlayControls(Game& game) {
  Player& player = game.players[0];
  player.pointerOverControl = false;
  OptionsButtonControl(game);
  if (!game.settings.scenarioMode) {
    FreePlayRowControls(game);
  } else {
    player.overlayLook.designs.clear();
  }
  player.overlayLook.menuShown = game.options.optionsMenuOpen;
  if (game.options.optionsMenuOpen) OptionsMenuControls(game);
  player.overlayLook.briefingShown = game.missionState.briefingShown;
  if (game.missionState.briefingShown) {
    game.missionState.briefingShown =
        PressButton(game, BriefingCloseButton(game), 0, -1, &player.overlayLook.briefingClose) != 0;
  }
  player.overlayLook.pointerOverShip = player.cursorOverShip != 0;
  player.cursorOverShip = 0;
}

