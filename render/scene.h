// The world scene, in the order DrawFrame draws it: the star field, the
// planet, the ships, debris, shots and free explosion particles, then the
// overlay.
#pragma once
#include "render/renderer.h"
#include "sim/game.h"

// Reads the game only; the renderer's state (the GL cache, the drawn counts,
// the culling) is what changes.
void DrawFrame(const Game& game, Renderer& renderer);
void ClearFrame(Renderer& renderer);
void DrawBackground(const Game& game, Renderer& renderer);
void DrawPlanet(const Game& game, Renderer& renderer);
void DrawDebris(const Game& game, Renderer& renderer);
void DrawBlasts(const Game& game, Renderer& renderer);
void DrawExplosions(const Game& game, Renderer& renderer);
