// Drawing helpers shared by the world passes and the ship pass.
#pragma once
#include <cstdint>

#include "sim/world.h"

// One sprite: a quad of half-extents w x h centred on (x, y) and turned by
// angle degrees about z, drawn with the texture and colour already set. The
// first texture row lies along the top edge.
void DrawSprite(float x, float y, float angle, float w, float h);

// While the world passes draw, a quad that lies wholly outside the view is
// left out: the state changes around it still happen, so the picture is the
// same, but the GL is spared the geometry. BeginViewCulling reads the
// current matrices (the camera's); EndViewCulling turns it off.
void BeginViewCulling();
void EndViewCulling();
// True while culling is on and nothing within `reach` world units of (x, y)
// can reach the view.
bool OutsideView(float x, float y, float reach);

// The image of an explosion particle, by its kind.
TextureId ParticleTexture(int32_t kind);

// The zoom as a uniform scale about the screen centre, so that the visible
// half-width is screenWidth / 2 + 11 x zoomValue world units.
float ZoomScale(float zoomValue);
