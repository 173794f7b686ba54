/*
 * Turns a view pixel into world x and y by inverting the modelview and projection matrices through
 * gluUnProject at window depth 1.0. UnprojectWithGlMatrices reads both matrices from the current
 * GL state and hands them to UnprojectViewPoint.
 */
#include "render/pointer.h"

#include "core/settings.h"
#include "render/gl.h"

bool UnprojectViewPoint(const double modelview[16], const double projection[16], int32_t viewWidth,
                        int32_t viewHeight, double viewX, double viewY, double* worldX,
                        double* worldY) {
  const GLint viewport[4] = {0, 0, viewWidth, viewHeight};
  double x = 0, y = 0, z = 0;
  if (gluUnProject(viewX, viewY, 1.0, modelview, projection, viewport, &x, &y, &z) != GL_TRUE)
    return false;
  *worldX = x;
  *worldY = y;
  return true;
}

void UnprojectWithGlMatrices(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                             double* worldX, double* worldY) {
  // Identity until GL fills them, so a missing context gives a harmless answer.
  double modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // The result is ignored, so when inversion fails worldX and worldY keep whatever the caller put
  // in them.
  UnprojectViewPoint(modelview, projection, viewWidth, viewHeight, viewX, viewY, worldX, worldY);
}
