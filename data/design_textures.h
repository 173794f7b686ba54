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
// Every image loaded so far, in the order first named. A service of the
// program: kept across new games, so a restart gets the same names.
const std::vector<DesignTextureEntry>& DesignTextureCache();
void SetDesignTextureCache(const std::vector<DesignTextureEntry>& images);

// The readers a design image's name picks: a name containing "bmp" is read
// as BMP, one containing "tga" as TGA (a name with both is read both ways and
// keeps the TGA result); with neither the game draws nothing for it. The
// loader and the data checker both go by this.
struct DesignImageKinds {
  bool bmp = false, tga = false;
};
DesignImageKinds DesignImageKindsOf(const std::string& fileName);

// Loads by the kinds above, through the design-image hook.
TextureId LoadDesignTexture(const std::string& fileName);

void ClearDesignTextureCache();
