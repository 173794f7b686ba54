// Controls legend, options menu, free-play rows, briefing and end texts.
#pragma once
#include <cstdint>

// Draws a menu panel centred at (x, y).
void DrawPanel(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
// One control centred at (x, y); returns the new value of the setting it
// edits. An option of a group: value = the option, current = the setting.
// A toggle: value -2, current a 0/1 flag. A push button: value 0, current -1
// (0 in the frame it is clicked, else -1).
int32_t OptionButton(int32_t x, int32_t y, int32_t width, int32_t height, int32_t value,
                     int32_t current);

// The overlay's menu steps, each called at its fixed place of DrawOverlay.
// Action labels of the legend (and the free-play row labels), in the colour
// the overlay has set.
void DrawLegendLabels();
// "Controls:" and the key labels, in white.
void DrawLegendKeys();
void DrawOptionsButton();
void DrawFreePlayRows();
void DrawOptionsMenu();
void DrawBriefing();
void DrawEndTexts();
