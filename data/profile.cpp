#include "data/profile.h"

#include <fstream>

#include "core/player.h"
#include "data/reader.h"

namespace {
void ReadPlayer(std::istream& in) {
  SkipRestOfLine(in);
  // A value that cannot be read keeps what the last section (or the
  // default) gave it.
  ReadField(in, shipDesignIndex);
  ReadField(in, playerX);
  ReadField(in, playerY);
  playerShipIndex = 0;
}
}  // namespace

void LoadPlayerProfile() {
  std::ifstream profile("Data/Player.ivd");
  ScanDataFile(profile, {{"[Player]", ReadPlayer}});
}
