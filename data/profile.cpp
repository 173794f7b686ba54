#include "data/profile.h"

#include <fstream>

#include "core/player.h"
#include "data/layout.h"
#include "data/reader.h"

namespace {
void ReadPlayer(std::istream& in) {
  SkipRestOfLine(in);
  // A value that cannot be read keeps what the last section (or the
  // default) gave it.
  ReadRecord<kPlayerSection>(in, shipDesignIndex, playerX, playerY);
  playerShipIndex = 0;
}
}  // namespace

void LoadPlayerProfile() {
  std::ifstream profile;
  ScanDataFileAt(ProfileFileLayout().path, profile, {{kPlayerSection.header, ReadPlayer}});
}
