// Drawing helpers shared by the world passes and the ship pass.
#pragma once
#include <cstdint>

#include "sim/world.h"

// One sprite: a quad of half-extents w x h centred on (x, y) and turned by
// angle degrees about z, drawn with the texture and colour already set. The
// first texture row lies along the top edge.
void DrawSprite(float x, float y, float angle, float w, float h);

// The image of an explosion particle, by its kind.
TextureId ParticleTexture(int32_t kind);

// The zoom as a uniform scale about the screen centre, so that the visible
// half-width is screenWidth / 2 + 11 x zoomValue world units.
float ZoomScale(float zoomValue);
