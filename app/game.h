// Program entry, the main loop and the teardown.
#pragma once
#include <cstdint>

extern int32_t exitCode;

bool PumpMessage();
// F12 was pressed since the last frame.
bool ScreenshotWanted();
// P or the Pause key is down.
bool PauseKeyDown();
// One frame after its message and clock: the player's orders, the world's
// step (unless paused) and the drawing.
void StepFrame();
void RunGame();
void ShutdownWorld();
// The whole program: settings, window, game, teardown. Returns the exit code.
int ProgramEntry();
// With the command line (see app/command_line.h).
int ProgramEntry(int argc, const char* const* argv);
