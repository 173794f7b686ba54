// The player's orders from keyboard and mouse.
#pragma once
#include <cstdint>

void ApplyPlayerCommands();
void ShipCommands();
void PointerCommands();

// The pointer in window client pixels (origin top-left) to cursorX/cursorY:
// scaled to the configured view size, origin bottom-left. A client size of 0
// leaves that axis unscaled.
void PointerToView(int pointerX, int pointerY, int clientWidth, int clientHeight,
                   int32_t* viewX, int32_t* viewY);
