// The data checker: reads a game folder's data files the way the game does
// and tells a modder, line by line, everything the game would quietly skip,
// misread or stumble over. It touches no game state, so it can run before
// (or instead of) a game.
#pragma once
#include <ostream>
#include <string>

// Checks the eight data files under FOLDER/Data/ (and the images they name,
// under FOLDER). Writes each problem as "Data/Ships.ivd:42: message", in file
// order and then line order, then one summary line ("3 problems in 2 files",
// "no problems in 8 files"). A missing file is one problem, given as line 0.
// Returns 0 when there is no problem, 1 otherwise.
int RunDataCheck(const std::string& folder, std::ostream& out);
