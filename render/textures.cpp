// Not built yet: textures and fonts.
#include "render/textures.h"

TextureId nebulaTexture, starfieldTexture, spaceLayerTexture, spaceLayer2Texture, phaserTexture,
    planetTexture, cursorTexture, flameTexture, ringTexture, phaser2Texture, cursorSightTexture,
    cursorMaskTexture, cursorSightRedTexture, cursorRedTexture, debri0Texture, radarTexture,
    energyBarTexture, blipTexture, engineTexture, shockTexture, normalMapTexture, ventTexture,
    ventCoreTexture, menuTexture, panelTexture, buttonTexture, optionTexture, sparkTexture;
PFNGLACTIVETEXTUREARBPROC glActiveTextureARBPtr = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARBPtr = nullptr;
std::vector<DesignTextureEntry*> designTextureCache;
GLuint fontListBase[3] = {0, 0, 0};

DesignTextureEntry::~DesignTextureEntry() { delete[] fileName; }

void LoadTextures() {}
TextureId LoadBmpTexture(const char*) { return 0; }
TextureId LoadTgaTexture(const char*) { return kTgaFailure; }
TextureId LoadDesignTexture(std::string) { return kNoImageTexture; }
void SetDesignTextureLoader(DesignTextureLoader) {}
void BuildFonts() {}
void FreeFonts() {}
void PrintText(int, const char*, ...) {}
void ResetTextureState() {
  for (auto* e : designTextureCache) delete e;
  designTextureCache.clear();
}
