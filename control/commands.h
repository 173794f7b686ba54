// The player's orders from keyboard and mouse.
#pragma once
#include <cstdint>

extern int32_t cursorX;
extern int32_t cursorY;
extern double mouseWorldX;
extern double mouseWorldY;
extern float zoom;
extern bool turretMode;
extern bool turretFireHeld;
extern bool leftClicked;
extern bool leftLatch, rightLatch, nextShipLatch, previousShipLatch, turretToggleLatch;

void ApplyPlayerCommands();
void ShipCommands();
void PointerCommands();

// The pointer in window client pixels (origin top-left) to cursorX/cursorY:
// scaled to the configured view size, origin bottom-left. A client size of 0
// leaves that axis unscaled.
void PointerToView(int pointerX, int pointerY, int clientWidth, int clientHeight,
                   int32_t* viewX, int32_t* viewY);
// A view pixel at window depth 1.0 to world units through the given matrices
// (column-major, as GL stores them) and a viewport of the configured size.
// False when the matrices cannot be inverted; the outputs are then untouched.
bool UnprojectViewPoint(const double modelview[16], const double projection[16], double viewX,
                        double viewY, double* worldX, double* worldY);
// Where the world point under the pointer comes from. The game reads the
// current GL matrices; tests without a GL context put their own in.
using PointerUnprojector = void (*)(double viewX, double viewY, double* worldX, double* worldY);
void SetPointerUnprojector(PointerUnprojector unprojector);  // nullptr: the GL one

void ResetCommandState();
