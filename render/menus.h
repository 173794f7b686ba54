// Controls legend, options menu, free-play rows, briefing and end texts.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "control/overlay_controls.h"
#include "render/renderer.h"

// Draws a menu panel centred at (x, y).
void DrawPanel(Renderer& renderer, int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
// One control as this frame's hit test found it (control/overlay_controls.h).
void DrawButton(Renderer& renderer, const ButtonPlace& place, const ButtonLook& look);

// The overlay's menu steps, each called at its fixed place of DrawOverlay;
// they only draw what UpdateOverlayControls found.
// Action labels of the legend (and the free-play row labels), in the colour
// the overlay has set.
void DrawLegendLabels(const Game& game, Renderer& renderer);
// "Controls:" and the key labels, in white.
void DrawLegendKeys(const Game& game, Renderer& renderer);
void DrawOptionsButton(const Game& game, Renderer& renderer);
void DrawFreePlayRows(const Game& game, Renderer& renderer);
void DrawOptionsMenu(const Game& game, Renderer& renderer);
void DrawBriefing(const Game& game, Renderer& renderer);
void DrawEndTexts(const Game& game, Renderer& renderer);
