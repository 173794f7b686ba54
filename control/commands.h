// A player's orders from keyboard and mouse.
#pragma once
#include "sim/game.h"
#include "sim/players.h"
#include <cstdint>

// A player's pointer this frame as it comes from outside (a co-op turn)
// rather than from this machine's window and view.
struct PointerInput {
  // Over the player's window, in client pixels (origin top-left), and the
  // window's client size.
  int32_t x = 0, y = 0;
  int32_t clientWidth = 0, clientHeight = 0;
  // The world point under it, as the player's own view unprojects it.
  double worldX = 0, worldY = 0;
};

// The player's orders. `pointer` null: the pointer and its world point are
// read through the hooks (this machine's window and GL view).
void ApplyPlayerCommands(Game& game, Player& player, const PointerInput* pointer = nullptr);
void ShipCommands(Game& game, Player& player);
void PointerCommands(Game& game, Player& player, const PointerInput* pointer = nullptr);

// The pointer in window client pixels (origin top-left) to the player's view
// pixels: scaled to the view's size, origin bottom-left. A client size of 0
// leaves that axis unscaled.
void PointerToView(const ViewSize& view, int pointerX, int pointerY, int clientWidth,
                   int clientHeight, int32_t* viewX, int32_t* viewY);

// The pointer where the player left it, on screen and in the world: for a
// player whose input did not come this frame.
PointerInput HeldPointer(const Game& game, const Player& player);
