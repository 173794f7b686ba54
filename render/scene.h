// The world scene, in the order DrawFrame draws it: the star field, the
// planet, the ships, debris, shots and free explosion particles, then the
// overlay.
#pragma once

void DrawFrame();
void ClearFrame();
void DrawBackground();
void DrawPlanet();
void DrawDebris();
void DrawBlasts();
void DrawExplosions();
