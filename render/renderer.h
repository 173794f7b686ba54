// The renderer's own state, one value beside the game: what it knows of the
// GL context, the texture and font names it made, and what the last frame
// drew. Whoever owns the window owns one; drawing takes it with the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/gl.h"
#include "render/gl_calls.h"

// A design image loaded, by its file name.
struct LoadedDesignImage {
  std::string fileName;
  TextureId texture = 0;
};

// The fixed texture set (in the order LoadTextures fills it), every GL name
// the loaders made, the design images, and the fonts' display lists.
struct RenderTextures {
  TextureId nebulaTexture = 0, starfieldTexture = 0, spaceLayerTexture = 0,
            spaceLayer2Texture = 0, phaserTexture = 0, planetTexture = 0, cursorTexture = 0,
            flameTexture = 0, ringTexture = 0, phaser2Texture = 0, cursorSightTexture = 0,
            cursorMaskTexture = 0, cursorSightRedTexture = 0, cursorRedTexture = 0,
            debri0Texture = 0, radarTexture = 0, energyBarTexture = 0, blipTexture = 0,
            engineTexture = 0, shockTexture = 0, normalMapTexture = 0, ventTexture = 0,
            ventCoreTexture = 0, menuTexture = 0, panelTexture = 0, buttonTexture = 0,
            optionTexture = 0, sparkTexture = 0;
  // For FreeTextures: the fixed set and the design images alike.
  std::vector<GLuint> madeTextures;
  // Every design image loaded, in the order first loaded; and the texture of
  // each image of the catalogue last drawn, by image index.
  std::vector<LoadedDesignImage> designImages;
  std::vector<std::string> preparedNames;
  std::vector<TextureId> preparedTextures;
  GLuint fontListBase[3] = {0, 0, 0};
};

// What the last frame drew besides the lists (the debug overlay's counts).
struct DrawnCounts {
  int32_t drawnPuffCount = 0;
  int32_t drawnTurretCount = 0;
  int32_t drawnAttachedParticleCount = 0;
};

// The world passes' view, while they cull (render/sprite.h).
struct ViewCulling {
  bool culling = false;
  double worldToClip[16] = {};  // projection x modelview, column-major
  double stretchX = 0, stretchY = 0;
};

// A short note on screen (a screenshot written, a save refused) until a time
// on the machine's clock.
struct ScreenNote {
  std::string note;
  double noteUntil = 0;
};

struct Renderer {
  GlState gl;
  RenderTextures textures;
  DrawnCounts drawn;
  ViewCulling view;
  ScreenNote screenNote;
};
