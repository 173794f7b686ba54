// Where the game writes: screenshots go under the game folder and saves into
// it, unless the program, started from an installed (read-only) copy, points
// them at the user's data folder. A service of the machine, kept across games.
#pragma once
#include <string>

struct WriteFolders {
  std::string screenshots = "screenshots";
  std::string saves = ".";
};

const WriteFolders& UserWriteFolders();
void SetUserWriteFolders(const WriteFolders& folders);
