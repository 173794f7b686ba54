// Not built yet: the world scene. Clears the frame so the loop has a picture.
#include "render/camera.h"

#include "render/gl.h"

void DrawFrame() { ClearFrame(); }
void ClearFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}
void UpdateCamera() {}
void DrawBackground() {}
void DrawPlanet() {}
void DrawDebris() {}
void DrawBlasts() {}
void DrawExplosions() {}
