// The GL calls the drawing makes, through thin wrappers so that a build with
// IV_COUNT_GL can count what a frame asks of the GL, by kind. Without it the
// wrappers are the plain calls.
#pragma once
#include <cstdint>

#include "render/gl.h"
#include "render/textures.h"

struct GlCallCounts {
  int64_t bind = 0;      // texture binds and active-unit selects
  int64_t texEnv = 0;    // texture-environment and combiner set-up
  int64_t enable = 0;    // enables and disables
  int64_t blend = 0;     // blend functions
  int64_t colour = 0;    // current colour
  int64_t matrix = 0;    // pushes, pops, loads, translations, turns, scales
  int64_t attrib = 0;    // attribute pushes and pops
  int64_t begin = 0;     // glBegin (each with its glEnd)
  int64_t vertex = 0;    // glVertex
  int64_t texCoord = 0;  // glTexCoord and glMultiTexCoord
  int64_t text = 0;      // raster positions and printed texts
};

#ifdef IV_COUNT_GL
constexpr bool kCountingGl = true;
#else
constexpr bool kCountingGl = false;
#endif

// Since the last ResetGlCallCounts (always zero without IV_COUNT_GL).
extern GlCallCounts glCallCounts;
void ResetGlCallCounts();
// Binds, texture-environment calls, enables, blend functions, matrix and
// attribute calls: the state changes around the quads.
int64_t GlStateCalls(const GlCallCounts& c);

#define IV_GL_COUNT(kind)                       \
  do {                                          \
    if constexpr (kCountingGl) ++glCallCounts.kind; \
  } while (0)

inline void GlActiveTexture(GLenum unit) {
  IV_GL_COUNT(bind);
  glActiveTextureARBPtr(unit);
}
inline void GlBindTexture(GLuint texture) {
  IV_GL_COUNT(bind);
  glBindTexture(GL_TEXTURE_2D, texture);
}
inline void GlTexEnv(GLenum name, GLint value) {
  IV_GL_COUNT(texEnv);
  glTexEnvi(GL_TEXTURE_ENV, name, value);
}
inline void GlEnable(GLenum cap) {
  IV_GL_COUNT(enable);
  glEnable(cap);
}
inline void GlDisable(GLenum cap) {
  IV_GL_COUNT(enable);
  glDisable(cap);
}
inline void GlBlendFunc(GLenum source, GLenum destination) {
  IV_GL_COUNT(blend);
  glBlendFunc(source, destination);
}
inline void GlColor3f(float r, float g, float b) {
  IV_GL_COUNT(colour);
  glColor3f(r, g, b);
}
inline void GlColor4f(float r, float g, float b, float a) {
  IV_GL_COUNT(colour);
  glColor4f(r, g, b, a);
}
inline void GlPushMatrix() {
  IV_GL_COUNT(matrix);
  glPushMatrix();
}
inline void GlPopMatrix() {
  IV_GL_COUNT(matrix);
  glPopMatrix();
}
inline void GlLoadIdentity() {
  IV_GL_COUNT(matrix);
  glLoadIdentity();
}
inline void GlTranslatef(float x, float y, float z) {
  IV_GL_COUNT(matrix);
  glTranslatef(x, y, z);
}
inline void GlRotatef(float angle, float x, float y, float z) {
  IV_GL_COUNT(matrix);
  glRotatef(angle, x, y, z);
}
inline void GlScalef(float x, float y, float z) {
  IV_GL_COUNT(matrix);
  glScalef(x, y, z);
}
inline void GlPushAttrib(GLbitfield mask) {
  IV_GL_COUNT(attrib);
  glPushAttrib(mask);
}
inline void GlPopAttrib() {
  IV_GL_COUNT(attrib);
  glPopAttrib();
}
inline void GlBegin(GLenum mode) {
  IV_GL_COUNT(begin);
  glBegin(mode);
}
inline void GlEnd() { glEnd(); }
inline void GlVertex2f(float x, float y) {
  IV_GL_COUNT(vertex);
  glVertex2f(x, y);
}
inline void GlTexCoord2f(float s, float t) {
  IV_GL_COUNT(texCoord);
  glTexCoord2f(s, t);
}
inline void GlMultiTexCoord2f(GLenum unit, float s, float t) {
  IV_GL_COUNT(texCoord);
  glMultiTexCoord2fARBPtr(unit, s, t);
}
inline void GlRasterPos2d(double x, double y) {
  IV_GL_COUNT(text);
  glRasterPos2d(x, y);
}
