#include "render/gl_calls.h"

#include <cstring>

GlCallCounts glCallCounts;

void ResetGlCallCounts() { glCallCounts = GlCallCounts{}; }

int64_t GlStateCalls(const GlCallCounts& c) {
  return c.bind + c.texEnv + c.enable + c.blend + c.matrix + c.attrib;
}

namespace {

constexpr int kUnits = 4;      // the units the game draws with
constexpr GLint kUnknown = -1;  // no GL enum or name the game sets is -1
// The environment values the cache follows, by index.
constexpr GLenum kEnvNames[] = {GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB_ARB, GL_SOURCE0_RGB_ARB,
                                GL_OPERAND0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_OPERAND1_RGB_ARB};
constexpr int kEnvValues = sizeof kEnvNames / sizeof kEnvNames[0];

struct TextureUnitState {
  // Wider than a name: a failed TGA's name (0xFFFFFFFF) must not read as unknown.
  int64_t bound = kUnknown;
  GLint enabled = kUnknown;  // 0 or 1
  GLint env[kEnvValues] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
};

struct GlStateCache {
  GLint activeUnit = kUnknown;  // 0-based
  TextureUnitState units[kUnits];
  GLint blendSource = kUnknown, blendDestination = kUnknown;
  bool colourKnown = false;
  float colour[4] = {0, 0, 0, 0};
};

GlStateCache cache;

// Texture state saved by attribute pushes, for the matching pops.
constexpr int kAttribDepth = 16;
struct SavedAttrib {
  GLbitfield mask = 0;
  TextureUnitState units[kUnits];
};
SavedAttrib savedAttribs[kAttribDepth];
int attribDepth = 0;

// The active unit's cached state, or null when the unit is unknown or
// beyond the cached ones.
TextureUnitState* ActiveUnit() {
  if (cache.activeUnit < 0 || cache.activeUnit >= kUnits) return nullptr;
  return &cache.units[cache.activeUnit];
}

}  // namespace

void ForgetGlState() {
  cache = GlStateCache{};
  attribDepth = 0;
}

void GlActiveTexture(GLenum unit) {
  const GLint index = static_cast<GLint>(unit - GL_TEXTURE0_ARB);
  if (index == cache.activeUnit) return;
  IV_GL_COUNT(bind);
  glActiveTextureARBPtr(unit);
  cache.activeUnit = index;
}

void GlBindTexture(GLuint texture) {
  TextureUnitState* u = ActiveUnit();
  if (u && u->bound == static_cast<int64_t>(texture)) return;
  IV_GL_COUNT(bind);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (u) u->bound = static_cast<int64_t>(texture);
}

void GlTexEnv(GLenum name, GLint value) {
  TextureUnitState* u = ActiveUnit();
  GLint* held = nullptr;
  for (int i = 0; i < kEnvValues; ++i) {
    if (kEnvNames[i] == name && u) held = &u->env[i];
  }
  if (held && *held == value) return;
  IV_GL_COUNT(texEnv);
  glTexEnvi(GL_TEXTURE_ENV, name, value);
  if (held) *held = value;
}

namespace {

void SetEnabled(GLenum cap, bool on) {
  TextureUnitState* u = cap == GL_TEXTURE_2D ? ActiveUnit() : nullptr;
  if (u && u->enabled == (on ? 1 : 0)) return;
  IV_GL_COUNT(enable);
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  if (u) u->enabled = on ? 1 : 0;
}

}  // namespace

void GlEnable(GLenum cap) { SetEnabled(cap, true); }
void GlDisable(GLenum cap) { SetEnabled(cap, false); }

void GlBlendFunc(GLenum source, GLenum destination) {
  if (cache.blendSource == static_cast<GLint>(source) &&
      cache.blendDestination == static_cast<GLint>(destination))
    return;
  IV_GL_COUNT(blend);
  glBlendFunc(source, destination);
  cache.blendSource = static_cast<GLint>(source);
  cache.blendDestination = static_cast<GLint>(destination);
}

void GlColor4f(float r, float g, float b, float a) {
  const float wanted[4] = {r, g, b, a};
  // Compared bit for bit: the same bits are the same colour.
  if (cache.colourKnown && std::memcmp(wanted, cache.colour, sizeof wanted) == 0) return;
  IV_GL_COUNT(colour);
  glColor4f(r, g, b, a);
  std::memcpy(cache.colour, wanted, sizeof wanted);
  cache.colourKnown = true;
}

// glColor3f is glColor4f with alpha 1.
void GlColor3f(float r, float g, float b) { GlColor4f(r, g, b, 1.0f); }

void GlPushAttrib(GLbitfield mask) {
  IV_GL_COUNT(attrib);
  glPushAttrib(mask);
  if (attribDepth < kAttribDepth) {
    savedAttribs[attribDepth].mask = mask;
    std::memcpy(savedAttribs[attribDepth].units, cache.units, sizeof cache.units);
  }
  ++attribDepth;
}

void GlPopAttrib() {
  IV_GL_COUNT(attrib);
  glPopAttrib();
  --attribDepth;
  if (attribDepth < 0 || attribDepth >= kAttribDepth) {
    ForgetGlState();
    return;
  }
  const SavedAttrib& saved = savedAttribs[attribDepth];
  if (saved.mask & GL_TEXTURE_BIT) {
    std::memcpy(cache.units, saved.units, sizeof cache.units);
    cache.activeUnit = kUnknown;
  }
  // Other groups the game pushes hold nothing the cache follows; anything
  // else is forgotten.
  if (saved.mask & ~static_cast<GLbitfield>(GL_TEXTURE_BIT | GL_LIST_BIT)) ForgetGlState();
}

bool GlStateCacheAgrees(std::string* difference) {
  auto differs = [difference](const std::string& what, long held, long actual) {
    *difference = what + ": cached " + std::to_string(held) + ", GL " + std::to_string(actual);
    return false;
  };
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  if (cache.activeUnit != kUnknown && cache.activeUnit != active - GL_TEXTURE0)
    return differs("active unit", cache.activeUnit, active - GL_TEXTURE0);
  bool agree = true;
  for (int unit = 0; unit < kUnits && agree; ++unit) {
    const TextureUnitState& u = cache.units[unit];
    const std::string name = "unit " + std::to_string(unit) + " ";
    glActiveTextureARBPtr(GL_TEXTURE0_ARB + unit);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLint enabled = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
    const int64_t boundName = static_cast<GLuint>(bound);
    if (u.bound != kUnknown && u.bound != boundName) {
      agree = differs(name + "texture", u.bound, boundName);
    } else if (u.enabled != kUnknown && u.enabled != enabled) {
      agree = differs(name + "enable", u.enabled, enabled);
    }
    for (int i = 0; i < kEnvValues && agree; ++i) {
      GLint value = 0;
      glGetTexEnviv(GL_TEXTURE_ENV, kEnvNames[i], &value);
      if (u.env[i] != kUnknown && u.env[i] != value)
        agree = differs(name + "environment value " + std::to_string(i), u.env[i], value);
    }
  }
  glActiveTextureARBPtr(static_cast<GLenum>(active));
  if (!agree) return false;
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  if (cache.blendSource != kUnknown && cache.blendSource != source)
    return differs("blend source", cache.blendSource, source);
  if (cache.blendDestination != kUnknown && cache.blendDestination != destination)
    return differs("blend destination", cache.blendDestination, destination);
  if (cache.colourKnown) {
    float colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int i = 0; i < 4; ++i) {
      if (colour[i] != cache.colour[i]) {
        *difference = "colour component " + std::to_string(i) + ": cached " +
                      std::to_string(cache.colour[i]) + ", GL " + std::to_string(colour[i]);
        return false;
      }
    }
  }
  return true;
}
