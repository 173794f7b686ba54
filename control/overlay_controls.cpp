#include "control/overlay_controls.h"

#include "core/input.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"

OverlayLook overlayLook;

const OptionRow kOptionRows[kOptionRowCount] = {
    {&cameraMode, 142, 2, {-120, 10}, {0, 1}},
    {&backgroundDetail, 26, 4, {-120, 10, 104, 180}, {1, 2, 3, 4}},
    {&particleLevel, -70, 4, {-120, 10, 104, 180}, {1, 2, 4, 0}},
    {&planetDetail, -174, 3, {-120, 10, 104}, {1, 2, 3}},
};

float OptionsButtonX() { return 0.7f * static_cast<float>(screenWidth); }
int32_t OptionsButtonY() { return screenHeight - 18; }

namespace {
constexpr int32_t kRowX = 120;     // the first button of every free-play row
constexpr int32_t kRowStep = 34;   // from one button to the next, across and up
constexpr int32_t kButtonSize = 32;

// How far the team and spectate rows are lifted over the extra design rows.
int32_t RowsLift(int32_t designCount) { return kRowStep * (DesignRowCount(designCount) - 1); }
}  // namespace

int32_t DesignsPerRow() {
  // The last button's right edge stays left of the radar's.
  const int32_t room = screenWidth - kRadarSide - (kRowX + kButtonSize / 2);
  return room < 0 ? 1 : room / kRowStep + 1;
}

int32_t DesignRowCount(int32_t designCount) {
  const int32_t perRow = DesignsPerRow();
  return designCount <= perRow ? 1 : (designCount + perRow - 1) / perRow;
}

ButtonPlace TeamButton(int32_t team, int32_t designCount) {
  return {kRowX + kRowStep * team, 55 + RowsLift(designCount), kButtonSize, kButtonSize};
}
ButtonPlace SpectateButton(int32_t designCount) {
  return {kRowX, 95 + RowsLift(designCount), kButtonSize, kButtonSize};
}
ButtonPlace DesignButton(int32_t design, int32_t designCount) {
  const int32_t perRow = DesignsPerRow();
  const int32_t rowsBelow = DesignRowCount(designCount) - 1 - design / perRow;
  return {kRowX + kRowStep * (design % perRow), 16 + kRowStep * rowsBelow, kButtonSize,
          kButtonSize};
}
ButtonPlace MenuCloseButton() { return {screenWidth / 2 + 150, screenHeight / 2 + 192, 128, 64}; }
ButtonPlace BriefingCloseButton() {
  return {screenWidth / 2 + 270, screenHeight / 2 + 180, 128, 64};
}
ButtonPlace OptionRowButton(const OptionRow& row, int32_t button) {
  return {screenWidth / 2 + row.dx[button], screenHeight / 2 + row.dy, 32, 32};
}

int32_t PressButton(const ButtonPlace& place, int32_t value, int32_t current, ButtonLook* look) {
  const int32_t hw = place.width / 2;
  const int32_t hh = place.height / 2;
  const bool over = place.x - hw < cursorX && cursorX < place.x + hw &&
                    place.y - hh < cursorY && cursorY < place.y + hh;
  if (over) pointerOverControl = true;

  const bool toggle = value == -2;
  if (toggle) value = 1;
  look->over = over;
  look->chosen = current == value;
  look->plainFace = current == -1;

  const bool clicked = leftClicked && over;
  if (!toggle) return clicked ? value : current;
  if (clicked) return current == 0 ? 1 : 0;
  return current;
}

namespace {

void OptionsButtonControl() {
  const float x = OptionsButtonX();
  const int32_t h = screenHeight;
  // The hit area is smaller than the drawn face.
  overlayLook.optionsButtonOver =
      x - 52 < cursorX && cursorX < x + 52 && h - 35 < cursorY && cursorY < h - 1;
  if (overlayLook.optionsButtonOver) {
    pointerOverControl = true;
    if (leftClicked) optionsMenuOpen = true;
  }
}

void FreePlayRowControls() {
  const int32_t designCount = static_cast<int32_t>(shipDesigns.size());
  spawnTeam = PressButton(TeamButton(0, designCount), 0, spawnTeam, &overlayLook.team[0]);
  spawnTeam = PressButton(TeamButton(1, designCount), 1, spawnTeam, &overlayLook.team[1]);
  spectating = PressButton(SpectateButton(designCount), -2, spectating ? 1 : 0,
                           &overlayLook.spectate) != 0;
  overlayLook.designs.resize(static_cast<size_t>(designCount));
  for (int32_t i = 0; i < designCount; ++i) {
    spawnDesign = PressButton(DesignButton(i, designCount), i, spawnDesign,
                              &overlayLook.designs[static_cast<size_t>(i)]);
  }
}

void OptionsMenuControls() {
  optionsMenuOpen = PressButton(MenuCloseButton(), 0, -1, &overlayLook.menuClose) != 0;
  for (int32_t r = 0; r < kOptionRowCount; ++r) {
    const OptionRow& row = kOptionRows[r];
    for (int32_t b = 0; b < row.count; ++b) {
      *row.setting =
          PressButton(OptionRowButton(row, b), row.value[b], *row.setting, &overlayLook.optionRows[r][b]);
    }
  }
}

}  // namespace

void UpdateOverlayControls() {
  pointerOverControl = false;
  OptionsButtonControl();
  if (!scenarioMode) {
    FreePlayRowControls();
  } else {
    overlayLook.designs.clear();
  }
  overlayLook.menuShown = optionsMenuOpen;
  if (optionsMenuOpen) OptionsMenuControls();
  overlayLook.briefingShown = briefingShown;
  if (briefingShown) {
    briefingShown = PressButton(BriefingCloseButton(), 0, -1, &overlayLook.briefingClose) != 0;
  }
  overlayLook.pointerOverShip = cursorOverShip != 0;
  cursorOverShip = 0;
}

void ResetOverlayControls() { overlayLook = OverlayLook{}; }
