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

ButtonPlace TeamButton(int32_t team) { return {120 + 34 * team, 55, 32, 32}; }
ButtonPlace SpectateButton() { return {120, 95, 32, 32}; }
ButtonPlace DesignButton(int32_t design) { return {120 + 34 * design, 16, 32, 32}; }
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
  spawnTeam = PressButton(TeamButton(0), 0, spawnTeam, &overlayLook.team[0]);
  spawnTeam = PressButton(TeamButton(1), 1, spawnTeam, &overlayLook.team[1]);
  spectating = PressButton(SpectateButton(), -2, spectating ? 1 : 0, &overlayLook.spectate) != 0;
  const int32_t designCount = static_cast<int32_t>(shipDesigns.size());
  overlayLook.designs.resize(static_cast<size_t>(designCount));
  for (int32_t i = 0; i < designCount; ++i) {
    spawnDesign = PressButton(DesignButton(i), i, spawnDesign,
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
