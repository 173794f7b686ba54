// Program entry, the main loop and the teardown.
#pragma once
#include <cstdint>

extern int32_t exitCode;

bool PumpMessage();
// The frame's message was a fresh press of F2.
bool RestartWanted();
void NoteRestartKey(unsigned message, uintptr_t wParam, intptr_t lParam);
// F2: a new game in the same mode from a full reset, as if the program had
// just started (the window, the GL context and the settings stay).
void RestartGame(uint32_t seed);
// F12 was pressed since the last frame.
bool ScreenshotWanted();
// P or the Pause key is down.
bool PauseKeyDown();
// One frame after its message and clock: the player's orders, the world's
// step (unless paused) and the drawing.
void StepFrame();
void RunGame();
// Listens for game controllers, whose input becomes the bound keys.
void UseGamepads();
void ShutdownWorld();
// The whole program: settings, window, game, teardown. Returns the exit code.
int ProgramEntry();
// With the command line (see app/command_line.h).
int ProgramEntry(int argc, const char* const* argv);
