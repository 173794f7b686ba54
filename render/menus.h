// Controls legend, options menu, free-play rows, briefing and end texts.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "control/overlay_controls.h"

// Draws a menu panel centred at (x, y).
void DrawPanel(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
// One control as this frame's hit test found it (control/overlay_controls.h).
void DrawButton(const ButtonPlace& place, const ButtonLook& look);

// The overlay's menu steps, each called at its fixed place of DrawOverlay;
// they only draw what UpdateOverlayControls found.
// Action labels of the legend (and the free-play row labels), in the colour
// the overlay has set.
void DrawLegendLabels(const Game& game);
// "Controls:" and the key labels, in white.
void DrawLegendKeys(const Game& game);
void DrawOptionsButton(const Game& game);
void DrawFreePlayRows(const Game& game);
void DrawOptionsMenu(const Game& game);
void DrawBriefing(const Game& game);
void DrawEndTexts(const Game& game);
