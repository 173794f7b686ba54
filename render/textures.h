// Textures (the fixed set and design images, decoded by data/image_bmp and
// data/image_tga and uploaded here), the two multitexture entry points, and
// the bitmap fonts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/hooks.h"  // TextureId, ImageFormat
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

// Reads and decodes one BMP file (no GL). False when it yields nothing: a
// missing file says nothing; a file that exists but cannot be used shows one
// of the reader's "Error" message boxes.
bool ReadBmpImage(const char* path, BmpImage* image);
// Each texture made is the renderer's, to free with the others.
TextureId LoadBmpTexture(Renderer& renderer, const char* path);
TextureId LoadTgaTexture(Renderer& renderer, const char* path);
// The design-image service the data reader uses: BMP or TGA by format.
TextureId LoadImageTexture(Renderer& renderer, const std::string& fileName, ImageFormat format);
// Deletes every texture the loaders made (needs the GL context).
void FreeTextures(Renderer& renderer);

enum FontSize : int { Small = 0, Medium = 1, Large = 2 };

void BuildFonts(Renderer& renderer);
void FreeFonts(Renderer& renderer);
void PrintText(Renderer& renderer, int font, const char* format, ...);
