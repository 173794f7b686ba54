// Helpers for the world-scene, ship-pass and overlay tests: small synthetic
// textures made here, and a fixture that starts every case from the game's
// initial state with the multitexture entry points set.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "app/reset.h"
#include "core/settings.h"
#include "data/designs.h"
#include "platform/window.h"
#include "render/gl.h"
#include "render/textures.h"
#include "sim/world.h"
#include "tests/render/gl_fixture.h"
#include "tests/test_game.h"

// A texture of cols x rows texels given row by row, first row first (the row
// that sprites show along their top edge). Nearest filtering keeps every
// texel's colour exact on screen.
inline TextureId MakeTexture(int cols, int rows, const std::vector<Rgb>& texels) {
  std::vector<unsigned char> bytes;
  for (const Rgb& c : texels) {
    bytes.push_back(static_cast<unsigned char>(c.r));
    bytes.push_back(static_cast<unsigned char>(c.g));
    bytes.push_back(static_cast<unsigned char>(c.b));
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, cols, rows, 0, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

inline TextureId SolidTexture(int r, int g, int b) { return MakeTexture(1, 1, {{r, g, b}}); }

// Top half one colour, bottom half another: shows which way a sprite points.
inline TextureId TopBottomTexture(Rgb top, Rgb bottom) { return MakeTexture(1, 2, {top, bottom}); }

// The window pixel showing view point (x, y) of the centred projection.
inline Rgb PixelAt(float x, float y) {
  return ReadPixelRGB(static_cast<int>(x + kGlTestWidth / 2), static_cast<int>(y + kGlTestHeight / 2));
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class SceneTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ResetGameState(game);
    game.settings.fullscreen = false;
    game.settings.screenWidth = kGlTestWidth;
    game.settings.screenHeight = kGlTestHeight;
    glActiveTextureARBPtr =
        reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::GetGlProcAddress("glActiveTextureARB"));
    glMultiTexCoord2fARBPtr = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
        platform::GetGlProcAddress("glMultiTexCoord2fARB"));
    ASSERT_NE(glActiveTextureARBPtr, nullptr);
    ASSERT_NE(glMultiTexCoord2fARBPtr, nullptr);
  }
  void TearDown() override {
    glDeleteTextures(static_cast<GLsizei>(made_.size()), made_.data());
    ResetGameState(game);
  }

  // Test textures, deleted after the case.
  TextureId Solid(int r, int g, int b) { return Keep(SolidTexture(r, g, b)); }
  TextureId Grid(int cols, int rows, const std::vector<Rgb>& texels) {
    return Keep(MakeTexture(cols, rows, texels));
  }
  TextureId TopBottom(Rgb top, Rgb bottom) { return Keep(TopBottomTexture(top, bottom)); }

  // Every slot of the fixed set, black: slots a case does not look at add
  // nothing under additive blending.
  void AllSlotsBlack() {
    const TextureId black = Solid(0, 0, 0);
    RenderTextures& t = renderer.textures;
    for (TextureId* slot :
         {&t.nebulaTexture, &t.starfieldTexture, &t.spaceLayerTexture, &t.spaceLayer2Texture,
          &t.phaserTexture, &t.planetTexture, &t.cursorTexture, &t.flameTexture, &t.ringTexture,
          &t.phaser2Texture, &t.cursorSightTexture, &t.cursorMaskTexture, &t.cursorSightRedTexture,
          &t.cursorRedTexture, &t.debri0Texture, &t.radarTexture, &t.energyBarTexture,
          &t.blipTexture, &t.engineTexture, &t.shockTexture, &t.normalMapTexture, &t.ventTexture,
          &t.ventCoreTexture, &t.menuTexture, &t.panelTexture, &t.buttonTexture, &t.optionTexture,
          &t.sparkTexture}) {
      *slot = black;
    }
  }

  // The GL state every pass must leave behind.
  void ExpectStateBetweenPasses() {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    for (int unit = 1; unit < 4; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "unit " << unit;
    }
    glActiveTexture(GL_TEXTURE0);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

 private:
  TextureId Keep(TextureId t) {
    made_.push_back(t);
    return t;
  }
  std::vector<GLuint> made_;
};
