// The game the tests step: one value shared by the cases of a test program,
// put back to a fresh game by ResetGameState between them.
#pragma once
#include "sim/game.h"

inline Game game;

#include "data/designs.h"

// A ship design of the game's catalogue whose debris image is `texture`, for
// debris a test lays out by hand; its index.
inline int32_t DesignWithDebrisImage(Game& g, TextureId texture) {
  auto* d = new ShipDesign;
  d->debrisTexture = texture;
  g.catalogue.shipDesigns.push_back(d);
  return static_cast<int32_t>(g.catalogue.shipDesigns.size()) - 1;
}
