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
#include "render/renderer.h"

// What LoadTgaTexture returns when the file cannot be used.
constexpr TextureId kTgaFailure = 0xFFFFFFFFu;

// The GL_ARB_multitexture entry points (glActiveTextureARBPtr,
// glMultiTexCoord2fARBPtr) are declared with the call wrappers.

// The fixed texture set into the renderer, and the entry points.
void LoadTextures(Renderer& renderer);

// What a design image gives when its name is neither BMP nor TGA.
constexpr TextureId kNoImageTexture = 50;

// Design images: each file name a catalogue holds is loaded once, by the
// reader its name picks (data/design_images.h), and keeps its texture for
// the life of the renderer, failures too, so a restart makes none anew.
TextureId LoadDesignImageTexture(Renderer& renderer, const std::string& fileName);
// The texture of the catalogue's image `image` (0 for an index outside its
// list), loading the catalogue's images not yet loaded.
TextureId DesignImageTexture(Renderer& renderer, const DesignCatalogue& catalogue,
                             ImageIndex image);
// Loads them all now, in the catalogue's order.
void PrepareDesignImages(Renderer& renderer, const DesignCatalogue& catalogue);
// A texture made elsewhere (a test's, a benchmark's) stands for the file name.
void SetDesignImageTexture(Renderer& renderer, const std::string& fileName, TextureId texture);

// Reads and decodes one BMP file (no GL). False when it yields nothing: a
// missing file says nothing; a file that exists but cannot be used shows one
// of the reader's "Error" message boxes.
bool ReadBmpImage(const char* path, BmpImage* image);
// Each texture made is the renderer's, to free with the others.
TextureId LoadBmpTexture(Renderer& renderer, const char* path);
TextureId LoadTgaTexture(Renderer& renderer, const char* path);
// BMP or TGA by format.
TextureId LoadImageTexture(Renderer& renderer, const std::string& fileName, ImageFormat format);
// Deletes every texture the loaders made (needs the GL context).
void FreeTextures(Renderer& renderer);

enum FontSize : int { Small = 0, Medium = 1, Large = 2 };

void BuildFonts(Renderer& renderer);
void FreeFonts(Renderer& renderer);
void PrintText(Renderer& renderer, int font, const char* format, ...);
