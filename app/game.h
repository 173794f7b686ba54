// Program entry, the main loop and the teardown.
#pragma once
#include <string>

#include "app/save/save_file.h"
#include "render/renderer.h"
#include "sim/game.h"

// The live loop: a frame's message and clock, its step, its drawing, the
// screenshot, the swap and the recording, until Escape or the quit message.
// Draws with `renderer`, whose fonts and textures it loads.
void RunGame(Game& game, Renderer& renderer, SavedGame* saved = nullptr,
             const std::string& savePath = "");
// Listens for game controllers, whose input becomes the bound keys.
void UseGamepads(const Game& game);
// The whole program: settings, window, game, teardown. Returns the exit code.
int ProgramEntry();
// With the command line (see app/command_line.h).
int ProgramEntry(int argc, const char* const* argv);
