/*
 * Picks a design image's readers by case-sensitive substring search anywhere in its name.
 */
#include "data/design_images.h"

DesignImageKinds DesignImageKindsOf(const std::string& fileName) {
  DesignImageKinds kinds;
  kinds.bmp = fileName.find("bmp") != std::string::npos;
  kinds.tga = fileName.find("tga") != std::string::npos;
  return kinds;
}
