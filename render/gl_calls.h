// The GL calls the drawing makes, through thin wrappers so that a build with
// IV_COUNT_GL can count what a frame asks of the GL, by kind. Without it the
// wrappers are the plain calls.
#pragma once
#include <cstdint>
#include <string>

#include "render/gl.h"

// The GL_ARB_multitexture entry points, fetched by name by LoadTextures (render/textures.h).
// (Named with a suffix: the system GL header already declares the plain names.)
extern PFNGLACTIVETEXTUREARBPROC glActiveTextureARBPtr;
extern PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARBPtr;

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

// The state calls below go through a small cache of what the GL holds (the
// active unit, per unit 0..3 the bound texture, the texture enable and the
// environment and combiner modes; the blend function; the current colour)
// and skip a call that would set what is already set. Whatever changes GL
// state behind the cache's back must be followed by ForgetGlState: every
// pass forgets on entry (the frame's start, and tests or start-up code that
// call GL directly in between), and so does the font code.
void ForgetGlState();
void GlActiveTexture(GLenum unit);
void GlBindTexture(GLuint texture);
void GlTexEnv(GLenum name, GLint value);
void GlEnable(GLenum cap);
void GlDisable(GLenum cap);
void GlBlendFunc(GLenum source, GLenum destination);
void GlColor3f(float r, float g, float b);
void GlColor4f(float r, float g, float b, float a);
// Attribute pushes and pops: after a pop of GL_TEXTURE_BIT the cache holds
// again what it held at the push.
void GlPushAttrib(GLbitfield mask);
void GlPopAttrib();
// Whether everything the cache holds is what the GL holds; the first
// difference, named, in `difference` when not. For tests: it asks the GL.
bool GlStateCacheAgrees(std::string* difference);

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
