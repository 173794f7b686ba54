// Drawing helpers shared by the world passes and the ship pass.
#pragma once
#include "sim/game.h"
#include <array>
#include <cstdint>

#include "render/renderer.h"
#include "sim/world.h"

// Where a quad's edges lie on the current origin (y up).
struct QuadEdges {
  float left = 0, right = 0, top = 0, bottom = 0;
};
// Half-extents w x h about the origin.
QuadEdges CentredEdges(float w, float h);

// The part of the texture a quad shows: s at its left and right edges, t at
// its top and bottom edges. The default shows the whole image with its first
// row along the top edge, as sprites and the HUD show it.
struct TextureWindow {
  float sLeft = 0, sRight = 1;
  float tTop = 0, tBottom = 1;
};
// The whole image with its first row along the bottom edge, as the menus'
// panels and buttons show it.
constexpr TextureWindow kFirstRowAtBottom{0, 1, 1, 0};

struct QuadCorner {
  float x, y;  // vertex
  float s, t;  // texture coordinate
};
// The corners in the order sprites, hulls, the HUD and the menus draw them:
// top-left, top-right, bottom-right, bottom-left. The order decides how the
// quad is split into triangles, so it is part of the picture.
std::array<QuadCorner, 4> QuadCorners(const QuadEdges& edges, const TextureWindow& window = {});

// The quad as one GL_QUADS batch on texture unit 0, with the texture and
// colour already set.
void DrawQuad(Renderer& renderer, const QuadEdges& edges, const TextureWindow& window = {});

// One sprite: a quad of half-extents w x h centred on (x, y) and turned by
// angle degrees about z, drawn with the texture and colour already set; by
// default the whole image, first row along the top edge.
void DrawSprite(Renderer& renderer, float x, float y, float angle, float w, float h,
                const TextureWindow& window = {});

// While the world passes draw, a quad that lies wholly outside the view is
// left out, and with it every state change made only for it (texture,
// combiners, blend, colour, matrices): each drawn sprite sets all it relies
// on, so the picture is the same. BeginViewCulling reads the current
// matrices (the camera's); EndViewCulling turns it off.
void BeginViewCulling(Renderer& renderer);
void EndViewCulling(Renderer& renderer);
// True while culling is on and nothing within `reach` world units of (x, y)
// can reach the view.
bool OutsideView(const Renderer& renderer, float x, float y, float reach);

// The image of an explosion particle, by its kind.
TextureId ParticleTexture(const Renderer& renderer, int32_t kind);

// One explosion particle, free or riding on a ship, with additive blending
// already set: its image, faded with age towards black, which additive
// blending makes invisible.
void DrawParticle(Renderer& renderer, const Explosion& e);

// The zoom as a uniform scale about the screen centre, so that the visible
// half-width is screenWidth / 2 + 11 x zoomValue world units.
float ZoomScale(const Game& game, float zoomValue);
