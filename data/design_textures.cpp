#include "data/design_textures.h"

std::vector<DesignTextureEntry> designTextureCache;

TextureId LoadDesignTexture(const std::string& fileName) {
  // Compared as C strings: a name is never longer than its first NUL.
  const std::string name = fileName.c_str();
  for (const DesignTextureEntry& entry : designTextureCache)
    if (entry.fileName == name) return entry.texture;

  TextureId result = kNoImageTexture;
  if (fileName.find("bmp") != std::string::npos) result = LoadDesignImage(name, ImageFormat::Bmp);
  if (fileName.find("tga") != std::string::npos) result = LoadDesignImage(name, ImageFormat::Tga);

  // Failures are cached too, so a bad name is never tried again.
  designTextureCache.push_back({result, name});
  return result;
}

void ClearDesignTextureCache() { designTextureCache.clear(); }
