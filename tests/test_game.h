// The game the tests step: one value shared by the cases of a test program,
// put back to a fresh game by ResetGameState between them.
#pragma once
#include "sim/game.h"

inline Game game;

#include <string>

#include "data/designs.h"
#include "render/textures.h"

// The renderer a drawing test draws with (the GL fixture's), if any.
inline Renderer* testRenderer = nullptr;

// An image of the game's catalogue that the test renderer draws with
// `texture`, a texture the test made: the image's index.
inline ImageIndex TestImage(Game& g, TextureId texture) {
  const std::string name = "test texture " + std::to_string(texture);
  if (testRenderer) SetDesignImageTexture(*testRenderer, name, texture);
  return AddDesignImage(g.catalogue, name);
}

// A ship design of the game's catalogue whose debris image is `texture`, for
// debris a test lays out by hand; its index.
inline int32_t DesignWithDebrisImage(Game& g, TextureId texture) {
  auto* d = new ShipDesign;
  d->debrisTexture = TestImage(g, texture);
  g.catalogue.shipDesigns.push_back(d);
  return static_cast<int32_t>(g.catalogue.shipDesigns.size()) - 1;
}
