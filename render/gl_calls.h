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

constexpr int kCachedUnits = 4;      // the units the game draws with
constexpr GLint kUnknownGl = -1;     // no GL enum or name the game sets is -1
constexpr int kCachedEnvValues = 6;  // the environment values the cache follows
constexpr int kAttribDepth = 16;     // attribute pushes whose texture state is kept

struct TextureUnitState {
  // Wider than a name: a failed TGA's name (0xFFFFFFFF) must not read as unknown.
  int64_t bound = kUnknownGl;
  GLint enabled = kUnknownGl;  // 0 or 1
  GLint env[kCachedEnvValues] = {kUnknownGl, kUnknownGl, kUnknownGl,
                                 kUnknownGl, kUnknownGl, kUnknownGl};
};

struct GlStateCache {
  GLint activeUnit = kUnknownGl;  // 0-based
  TextureUnitState units[kCachedUnits];
  GLint blendSource = kUnknownGl, blendDestination = kUnknownGl;
  bool colourKnown = false;
  float colour[4] = {0, 0, 0, 0};
};

// Texture state saved by an attribute push, for the matching pop.
struct SavedAttrib {
  GLbitfield mask = 0;
  TextureUnitState units[kCachedUnits];
};

// What the wrappers know of one GL context: the cache of its state, the
// attribute pushes made through them, and the calls counted.
struct GlState {
  GlStateCache cache;
  SavedAttrib savedAttribs[kAttribDepth];
  int attribDepth = 0;
  GlCallCounts callCounts;  // since the last ResetGlCallCounts (always zero without IV_COUNT_GL)
};

void ResetGlCallCounts(GlState& gl);
// Binds, texture-environment calls, enables, blend functions, matrix and
// attribute calls: the state changes around the quads.
int64_t GlStateCalls(const GlCallCounts& c);

#define IV_GL_COUNT(gl, kind)                          \
  do {                                                 \
    if constexpr (kCountingGl) ++(gl).callCounts.kind; \
  } while (0)

// The state calls below go through a small cache of what the GL holds (the
// active unit, per unit 0..3 the bound texture, the texture enable and the
// environment and combiner modes; the blend function; the current colour)
// and skip a call that would set what is already set. Whatever changes GL
// state behind the cache's back must be followed by ForgetGlState: every
// pass forgets on entry (the frame's start, and tests or start-up code that
// call GL directly in between), and so does the font code.
void ForgetGlState(GlState& gl);
void GlActiveTexture(GlState& gl, GLenum unit);
void GlBindTexture(GlState& gl, GLuint texture);
void GlTexEnv(GlState& gl, GLenum name, GLint value);
void GlEnable(GlState& gl, GLenum cap);
void GlDisable(GlState& gl, GLenum cap);
void GlBlendFunc(GlState& gl, GLenum source, GLenum destination);
void GlColor3f(GlState& gl, float r, float g, float b);
void GlColor4f(GlState& gl, float r, float g, float b, float a);
// Attribute pushes and pops: after a pop of GL_TEXTURE_BIT the cache holds
// again what it held at the push.
void GlPushAttrib(GlState& gl, GLbitfield mask);
void GlPopAttrib(GlState& gl);
// Whether everything the cache holds is what the GL holds; the first
// difference, named, in `difference` when not. For tests: it asks the GL.
bool GlStateCacheAgrees(const GlState& gl, std::string* difference);

inline void GlPushMatrix(GlState& gl) {
  IV_GL_COUNT(gl, matrix);
  glPushMatrix();
}
inline void GlPopMatrix(GlState& gl) {
  IV_GL_COUNT(gl, matrix);
  glPopMatrix();
}
inline void GlLoadIdentity(GlState& gl) {
  IV_GL_COUNT(gl, matrix);
  glLoadIdentity();
}
inline void GlTranslatef(GlState& gl, float x, float y, float z) {
  IV_GL_COUNT(gl, matrix);
  glTranslatef(x, y, z);
}
inline void GlRotatef(GlState& gl, float angle, float x, float y, float z) {
  IV_GL_COUNT(gl, matrix);
  glRotatef(angle, x, y, z);
}
inline void GlScalef(GlState& gl, float x, float y, float z) {
  IV_GL_COUNT(gl, matrix);
  glScalef(x, y, z);
}
inline void GlBegin(GlState& gl, GLenum mode) {
  IV_GL_COUNT(gl, begin);
  glBegin(mode);
}
inline void GlEnd() { glEnd(); }
inline void GlVertex2f(GlState& gl, float x, float y) {
  IV_GL_COUNT(gl, vertex);
  glVertex2f(x, y);
}
inline void GlTexCoord2f(GlState& gl, float s, float t) {
  IV_GL_COUNT(gl, texCoord);
  glTexCoord2f(s, t);
}
inline void GlMultiTexCoord2f(GlState& gl, GLenum unit, float s, float t) {
  IV_GL_COUNT(gl, texCoord);
  glMultiTexCoord2fARBPtr(unit, s, t);
}
inline void GlRasterPos2d(GlState& gl, double x, double y) {
  IV_GL_COUNT(gl, text);
  glRasterPos2d(x, y);
}
