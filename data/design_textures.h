// The images named by the design files, each turned into a texture once:
// later mentions of the same file name get the same texture, failures too.
#pragma once
#include <string>
#include <vector>

#include "core/hooks.h"

// What a design image gives when its name is neither BMP nor TGA.
constexpr TextureId kNoImageTexture = 50;

struct DesignTextureEntry {
  TextureId texture = 0;
  std::string fileName;
};
extern std::vector<DesignTextureEntry> designTextureCache;

// A name containing "bmp" is read as BMP, one containing "tga" as TGA (a name
// with both keeps the TGA result), through the design-image hook.
TextureId LoadDesignTexture(const std::string& fileName);

void ClearDesignTextureCache();
