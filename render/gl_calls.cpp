/*
 * Wraps GL state calls so that a call is skipped when the cache already holds the value asked for,
 * and each call that does reach GL is counted in gl.callCounts. The cache follows the active
 * texture unit and, for each of the first kCachedUnits units, the bound texture, the GL_TEXTURE_2D
 * enable and six environment values; it also follows the blend function and the current colour. A
 * field at kUnknownGl means not known, so the next wrapper call for it always reaches GL.
 * GlPushAttrib and GlPopAttrib keep a copy of the unit cache for each level, and
 * GlStateCacheAgrees reads GL back to check what the cache holds.
 */
#include "render/gl_calls.h"

#include <cstring>

// Only the counters are reset; the cached state stays as it is.
void ResetGlCallCounts(GlState& gl) { gl.callCounts = GlCallCounts{}; }

// The colour count is left out of this sum.
int64_t GlStateCalls(const GlCallCounts& c) {
  return c.bind + c.texEnv + c.enable + c.blend + c.matrix + c.attrib;
}

namespace {

// The environment values the cache follows, by index.
constexpr GLenum kEnvNames[kCachedEnvValues] = {GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB_ARB,
                                                GL_SOURCE0_RGB_ARB,  GL_OPERAND0_RGB_ARB,
                                                GL_SOURCE1_RGB_ARB,  GL_OPERAND1_RGB_ARB};

// The active unit's cached state, or null when the unit is unknown or
// beyond the cached ones.
TextureUnitState* ActiveUnit(GlStateCache& cache) {
  // With no unit, callers always issue the GL call and record nothing.
  if (cache.activeUnit < 0 || cache.activeUnit >= kCachedUnits) return nullptr;
  return &cache.units[cache.activeUnit];
}

}  // namespace

// Every cached value goes back to its defaults and the push depth to zero; saved levels stay in
// the array but are overwritten by later pushes.
void ForgetGlState(GlState& gl) {
  gl.cache = GlStateCache{};
  gl.attribDepth = 0;
}

void GlActiveTexture(GlState& gl, GLenum unit) {
  // The index is relative to unit 0, so GL_TEXTURE0_ARB + 2 gives 2.
  const GLint index = static_cast<GLint>(unit - GL_TEXTURE0_ARB);
  if (index == gl.cache.activeUnit) return;
  IV_GL_COUNT(gl, bind);
  glActiveTextureARBPtr(unit);
  gl.cache.activeUnit = index;
}

void GlBindTexture(GlState& gl, GLuint texture) {
  TextureUnitState* u = ActiveUnit(gl.cache);
  // The bound name is stored as int64_t so that every GLuint name fits beside the unknown marker.
  if (u && u->bound == static_cast<int64_t>(texture)) return;
  IV_GL_COUNT(gl, bind);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (u) u->bound = static_cast<int64_t>(texture);
}

void GlTexEnv(GlState& gl, GLenum name, GLint value) {
  TextureUnitState* u = ActiveUnit(gl.cache);
  GLint* held = nullptr;
  // Only the names in kEnvNames are cached; any other name, or no cached unit, always reaches GL.
  for (int i = 0; i < kCachedEnvValues; ++i) {
    if (kEnvNames[i] == name && u) held = &u->env[i];
  }
  if (held && *held == value) return;
  IV_GL_COUNT(gl, texEnv);
  glTexEnvi(GL_TEXTURE_ENV, name, value);
  if (held) *held = value;
}

namespace {

void SetEnabled(GlState& gl, GLenum cap, bool on) {
  // Only GL_TEXTURE_2D is cached, per unit; other capabilities always reach GL.
  TextureUnitState* u = cap == GL_TEXTURE_2D ? ActiveUnit(gl.cache) : nullptr;
  if (u && u->enabled == (on ? 1 : 0)) return;
  IV_GL_COUNT(gl, enable);
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  if (u) u->enabled = on ? 1 : 0;
}

}  // namespace

void GlEnable(GlState& gl, GLenum cap) { SetEnabled(gl, cap, true); }
void GlDisable(GlState& gl, GLenum cap) { SetEnabled(gl, cap, false); }

void GlBlendFunc(GlState& gl, GLenum source, GLenum destination) {
  GlStateCache& cache = gl.cache;
  // The blend function is cached once, not per texture unit.
  if (cache.blendSource == static_cast<GLint>(source) &&
      cache.blendDestination == static_cast<GLint>(destination))
    return;
  IV_GL_COUNT(gl, blend);
  glBlendFunc(source, destination);
  cache.blendSource = static_cast<GLint>(source);
  cache.blendDestination = static_cast<GLint>(destination);
}

void GlColor4f(GlState& gl, float r, float g, float b, float a) {
  GlStateCache& cache = gl.cache;
  const float wanted[4] = {r, g, b, a};
  // Compared bit for bit: the same bits are the same colour.
  if (cache.colourKnown && std::memcmp(wanted, cache.colour, sizeof wanted) == 0) return;
  IV_GL_COUNT(gl, colour);
  glColor4f(r, g, b, a);
  std::memcpy(cache.colour, wanted, sizeof wanted);
  cache.colourKnown = true;
}

// glColor3f is glColor4f with alpha 1.
void GlColor3f(GlState& gl, float r, float g, float b) { GlColor4f(gl, r, g, b, 1.0f); }

void GlPushAttrib(GlState& gl, GLbitfield mask) {
  IV_GL_COUNT(gl, attrib);
  glPushAttrib(mask);
  // Past kAttribDepth levels the push still happens and the depth still grows, but nothing is
  // saved; the matching pop then forgets the whole cache.
  if (gl.attribDepth < kAttribDepth) {
    SavedAttrib& saved = gl.savedAttribs[gl.attribDepth];
    saved.mask = mask;
    std::memcpy(saved.units, gl.cache.units, sizeof gl.cache.units);
  }
  ++gl.attribDepth;
}

void GlPopAttrib(GlState& gl) {
  IV_GL_COUNT(gl, attrib);
  glPopAttrib();
  // A depth below zero, from more pops than pushes, also forgets everything.
  --gl.attribDepth;
  if (gl.attribDepth < 0 || gl.attribDepth >= kAttribDepth) {
    ForgetGlState(gl);
    return;
  }
  const SavedAttrib& saved = gl.savedAttribs[gl.attribDepth];
  if (saved.mask & GL_TEXTURE_BIT) {
    std::memcpy(gl.cache.units, saved.units, sizeof gl.cache.units);
    // The active unit is marked unknown rather than restored, so the next GlActiveTexture always
    // reaches GL.
    gl.cache.activeUnit = kUnknownGl;
  }
  // Other groups the game pushes hold nothing the cache follows; anything
  // else is forgotten.
  if (saved.mask & ~static_cast<GLbitfield>(GL_TEXTURE_BIT | GL_LIST_BIT)) ForgetGlState(gl);
}

bool GlStateCacheAgrees(const GlState& gl, std::string* difference) {
  const GlStateCache& cache = gl.cache;
  // Writes the message and returns false, so callers can return it or assign it; difference must
  // point at a string whenever a field disagrees.
  auto differs = [difference](const std::string& what, long held, long actual) {
    *difference = what + ": cached " + std::to_string(held) + ", GL " + std::to_string(actual);
    return false;
  };
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  // Fields at kUnknownGl are skipped; only known values must match GL.
  if (cache.activeUnit != kUnknownGl && cache.activeUnit != active - GL_TEXTURE0)
    return differs("active unit", cache.activeUnit, active - GL_TEXTURE0);
  bool agree = true;
  // Each unit is made active in turn to read its state, and the loop stops at the first
  // disagreement.
  for (int unit = 0; unit < kCachedUnits && agree; ++unit) {
    const TextureUnitState& u = cache.units[unit];
    const std::string name = "unit " + std::to_string(unit) + " ";
    glActiveTextureARBPtr(GL_TEXTURE0_ARB + unit);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLint enabled = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
    // Read through GLuint so the name compares as the same int64_t the cache stores.
    const int64_t boundName = static_cast<GLuint>(bound);
    if (u.bound != kUnknownGl && u.bound != boundName) {
      agree = differs(name + "texture", u.bound, boundName);
    } else if (u.enabled != kUnknownGl && u.enabled != enabled) {
      agree = differs(name + "enable", u.enabled, enabled);
    }
    for (int i = 0; i < kCachedEnvValues && agree; ++i) {
      GLint value = 0;
      glGetTexEnviv(GL_TEXTURE_ENV, kEnvNames[i], &value);
      if (u.env[i] != kUnknownGl && u.env[i] != value)
        agree = differs(name + "environment value " + std::to_string(i), u.env[i], value);
    }
  }
  // Puts back the unit that was active before the checks switched units.
  glActiveTextureARBPtr(static_cast<GLenum>(active));
  if (!agree) return false;
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  if (cache.blendSource != kUnknownGl && cache.blendSource != source)
    return differs("blend source", cache.blendSource, source);
  if (cache.blendDestination != kUnknownGl && cache.blendDestination != destination)
    return differs("blend destination", cache.blendDestination, destination);
  if (cache.colourKnown) {
    float colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int i = 0; i < 4; ++i) {
      // Exact comparison, in step with the bit-for-bit cache in GlColor4f.
      if (colour[i] != cache.colour[i]) {
        *difference = "colour component " + std::to_string(i) + ": cached " +
                      std::to_string(cache.colour[i]) + ", GL " + std::to_string(colour[i]);
        return false;
      }
    }
  }
  return true;
}
