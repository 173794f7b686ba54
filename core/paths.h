// Where the game writes: screenshots go under the game folder unless the
// program, started from an installed (read-only) copy, points them at the
// user's data folder. Kept across new games.
#pragma once
#include <string>

extern std::string screenshotFolder;  // "screenshots" unless set at start
