#include "data/design_textures.h"

namespace {
std::vector<DesignTextureEntry> designTextureCache;
}  // namespace

const std::vector<DesignTextureEntry>& DesignTextureCache() { return designTextureCache; }
void SetDesignTextureCache(const std::vector<DesignTextureEntry>& images) {
  designTextureCache = images;
}

DesignImageKinds DesignImageKindsOf(const std::string& fileName) {
  DesignImageKinds kinds;
  kinds.bmp = fileName.find("bmp") != std::string::npos;
  kinds.tga = fileName.find("tga") != std::string::npos;
  return kinds;
}

TextureId LoadDesignTexture(const std::string& fileName) {
  // Compared as C strings: a name is never longer than its first NUL.
  const std::string name = fileName.c_str();
  for (const DesignTextureEntry& entry : designTextureCache)
    if (entry.fileName == name) return entry.texture;

  TextureId result = kNoImageTexture;
  const DesignImageKinds kinds = DesignImageKindsOf(fileName);
  if (kinds.bmp) result = LoadDesignImage(name, ImageFormat::Bmp);
  if (kinds.tga) result = LoadDesignImage(name, ImageFormat::Tga);

  // Failures are cached too, so a bad name is never tried again.
  designTextureCache.push_back({result, name});
  return result;
}

void ClearDesignTextureCache() { designTextureCache.clear(); }
