// Textures (the fixed set and design images, decoded by data/image_bmp and
// data/image_tga and uploaded here), the two multitexture entry points, and
// the bitmap fonts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/designs.h"
#include "data/image_bmp.h"
#include "render/gl.h"
#include "render/gl_calls.h"

// What LoadTgaTexture returns when the file cannot be used.
constexpr TextureId kTgaFailure = 0xFFFFFFFFu;

// The fixed texture set, in the order LoadTextures fills it.
extern TextureId nebulaTexture, starfieldTexture, spaceLayerTexture, spaceLayer2Texture,
    phaserTexture, planetTexture, cursorTexture, flameTexture, ringTexture, phaser2Texture,
    cursorSightTexture, cursorMaskTexture, cursorSightRedTexture, cursorRedTexture,
    debri0Texture, radarTexture, energyBarTexture, blipTexture, engineTexture, shockTexture,
    normalMapTexture, ventTexture, ventCoreTexture, menuTexture, panelTexture, buttonTexture,
    optionTexture, sparkTexture;

// The GL_ARB_multitexture entry points (glActiveTextureARBPtr,
// glMultiTexCoord2fARBPtr) are declared with the call wrappers.

void LoadTextures();

// What a design image gives when its name is neither BMP nor TGA.
constexpr TextureId kNoImageTexture = 50;

// Design images: each file name a catalogue holds is loaded once, by the
// reader its name picks (data/design_images.h), and keeps its texture for
// the life of the renderer, failures too, so a restart makes none anew.
TextureId LoadDesignImageTexture(const std::string& fileName);
// The texture of the catalogue's image `image` (0 for an index outside its
// list), loading the catalogue's images not yet loaded.
TextureId DesignImageTexture(const DesignCatalogue& catalogue, ImageIndex image);
// Loads them all now, in the catalogue's order.
void PrepareDesignImages(const DesignCatalogue& catalogue);
// A texture made elsewhere (a test's, a benchmark's) stands for the file name.
void SetDesignImageTexture(const std::string& fileName, TextureId texture);
// The names loaded so far with their textures, in the order first loaded.
struct LoadedDesignImage {
  std::string fileName;
  TextureId texture = 0;
};
const std::vector<LoadedDesignImage>& LoadedDesignImages();

// The GL names the game has made (the fixed textures, the design images
// with their file names, the fonts) and the entry points, kept across a restart's full reset so a
// new game uses them again instead of making new ones.
struct RenderResources {
  std::vector<TextureId> slots;
  std::vector<GLuint> made;
  GLuint fonts[3] = {0, 0, 0};
  std::vector<LoadedDesignImage> designImages;
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLMULTITEXCOORD2FARBPROC multiTexCoord = nullptr;
};
RenderResources KeepRenderResources();
void RestoreRenderResources(const RenderResources& kept);
// Reads and decodes one BMP file (no GL). False when it yields nothing: a
// missing file says nothing; a file that exists but cannot be used shows one
// of the reader's "Error" message boxes.
bool ReadBmpImage(const char* path, BmpImage* image);
TextureId LoadBmpTexture(const char* path);
TextureId LoadTgaTexture(const char* path);
// BMP or TGA by format.
TextureId LoadImageTexture(const std::string& fileName, ImageFormat format);


// Deletes every texture the loaders made (needs the GL context).
void FreeTextures();

enum FontSize : int { Small = 0, Medium = 1, Large = 2 };
extern GLuint fontListBase[3];

void BuildFonts();
void FreeFonts();
void PrintText(int font, const char* format, ...);

void ResetTextureState();
