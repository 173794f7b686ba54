#include "data/profile.h"

#include <fstream>

#include "core/player.h"
#include "data/layout.h"
#include "data/reader.h"

namespace {
void ReadPlayer(Player& player, std::istream& in) {
  SkipRestOfLine(in);
  // A value that cannot be read keeps what the last section (or the
  // default) gave it.
  ReadRecord<kPlayerSection>(in, player.shipDesignIndex, player.playerX, player.playerY);
  player.playerShipIndex = 0;
}
}  // namespace

void LoadPlayerProfile(Player& player) {
  std::ifstream profile;
  ScanDataFileAt(
      ProfileFileLayout().path, profile,
      {{kPlayerSection.header, [&player](std::istream& in) { ReadPlayer(player, in); }}});
}
