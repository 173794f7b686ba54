// F5 and F9: the quick save, written into the user's save folder (the game
// folder when played from one), and loading it back into the game.
#pragma once
#include <string>
#include <vector>

#include "app/save/save_file.h"
#include "render/renderer.h"
#include "sim/game.h"

// Where the quick save goes and comes from.
std::string QuickSavePath();
// Loads a save's bytes over the game as F9 does: checked, on the data files
// of the working directory, keeping the session, the presentation and the
// hands. On failure the game is untouched.
SaveError LoadSaveBytes(const std::vector<uint8_t>& bytes, Game& game, std::string* problem);
// Writes the game; a note on screen (and a line on stderr) says where, or why not.
bool QuickSave(const Game& game, ScreenNote& note);
// Replaces the game with the quick save when it can be loaded; otherwise the
// game plays on and a note says why. The clock goes on from the saved time.
bool QuickLoad(Game& game, ScreenNote& note);
// What a loaded game takes from the settings in use: the keys, the window,
// the picture and the sound. The rest (the view's size, the mission) is the
// saved game's own.
void KeepPresentation(const Settings& current, Settings* loaded);
// What a loaded game takes from the player's hands now: the keys and buttons
// held, the wheel, the pointer on screen and every key's latch. A key held
// when the game was saved is not held when it is loaded.
void KeepHands(const Player& now, Player* loaded);
// The save named by `--load`: read and checked before the window opens (its
// view size is the window's), made playable once the window's GL context
// can take the design images. False with the one line for stderr and the
// program's exit code.
bool ReadSaveForStart(const std::string& path, const Settings& current, SavedGame* saved,
                      std::string* error, int* exitCode);
bool StartFromSave(SavedGame&& saved, Game& game, const std::string& path, std::string* error,
                   int* exitCode);
