// The overlay's controls without GL: where each button sits, the hit tests
// and the clicks, in the order the overlay stacks them (the options button,
// the free-play rows, the options menu, the briefing). Each player has them
// in their own view. The drawing reads the same places and what the hit tests
// found, so the two cannot drift apart.
#pragma once
#include <cstdint>
#include <vector>

#include "sim/game.h"
#include "sim/players.h"

// A button's centre and size in view pixels (origin bottom-left).
struct ButtonPlace {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The options button at the top: drawn 128 x 64, hit within 104 x 34.
float OptionsButtonX(const ViewSize& view);
int32_t OptionsButtonY(const ViewSize& view);
constexpr int32_t kOptionsButtonHalfWidth = 64, kOptionsButtonHalfHeight = 32;

// The radar fills a square of this side in the bottom-right corner of the view.
constexpr int32_t kRadarSide = 256;

// The free-play rows at the bottom left, for `designCount` ship designs. The
// ship-select buttons run right in steps of 34 and wrap onto a further row
// below before one would reach under the radar; the team and spectate rows
// above them move up by a row for each extra row of designs.
int32_t DesignsPerRow(const ViewSize& view);  // at least 1
int32_t DesignRowCount(const ViewSize& view, int32_t designCount);  // at least 1
ButtonPlace TeamButton(const ViewSize& view, int32_t team, int32_t designCount);  // team 0 or 1
ButtonPlace SpectateButton(const ViewSize& view, int32_t designCount);
ButtonPlace DesignButton(const ViewSize& view, int32_t design, int32_t designCount);
ButtonPlace MenuCloseButton(const ViewSize& view);
ButtonPlace BriefingCloseButton(const ViewSize& view);

// The same places in the view the game is drawn in: the host's.
ViewSize DrawnView(const Game& game);
float OptionsButtonX(const Game& game);
int32_t OptionsButtonY(const Game& game);
int32_t DesignsPerRow(const Game& game);
int32_t DesignRowCount(const Game& game, int32_t designCount);
ButtonPlace TeamButton(const Game& game, int32_t team, int32_t designCount);
ButtonPlace SpectateButton(const Game& game, int32_t designCount);
ButtonPlace DesignButton(const Game& game, int32_t design, int32_t designCount);
ButtonPlace MenuCloseButton(const Game& game);
ButtonPlace BriefingCloseButton(const Game& game);

// A row of the options menu: the setting it edits, its height above the
// menu's centre, and each button's offset and value.
struct OptionRow {
  int32_t Options::*setting;
  int32_t dy;
  int32_t count;
  int32_t dx[4];
  int32_t value[4];
};
extern const OptionRow kOptionRows[kOptionRowCount];
ButtonPlace OptionRowButton(const ViewSize& view, const OptionRow& row, int32_t button);
ButtonPlace OptionRowButton(const Game& game, const OptionRow& row, int32_t button);

// One control's hit test and click by the player's pointer; returns the new
// value of the setting it edits. An option of a group: value = the option,
// current = the setting. A toggle: value -2, current a 0/1 flag. A push
// button: value 0, current -1 (0 in the frame it is clicked, else -1).
// `look` receives what was found.
int32_t PressButton(Player& player, const ButtonPlace& place, int32_t value, int32_t current,
                    ButtonLook* look);

// One player's hit tests and clicks, in the overlay's order; pointerOverControl
// starts the pass false. Last, the ship update's cursorOverShip is handed to
// the pointer's look and cleared for the next frame.
void UpdateOverlayControls(Game& game, Player& player);
// Every player's still in the game, in player order.
void UpdateOverlayControls(Game& game);
