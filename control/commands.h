// The player's orders from keyboard and mouse.
#pragma once
#include "sim/game.h"
#include <cstdint>

void ApplyPlayerCommands(Game& game);
void ShipCommands(Game& game);
void PointerCommands(Game& game);

// The pointer in window client pixels (origin top-left) to cursorX/cursorY:
// scaled to the configured view size, origin bottom-left. A client size of 0
// leaves that axis unscaled.
void PointerToView(Game& game, int pointerX, int pointerY, int clientWidth, int clientHeight,
                   int32_t* viewX, int32_t* viewY);
