// How a design image's file name picks its reader: a name containing "bmp"
// is read as BMP, one containing "tga" as TGA (a name with both is read both
// ways and keeps the TGA result); with neither the game draws nothing for
// it. The renderer's loading and the data checker both go by this.
#pragma once
#include <string>

struct DesignImageKinds {
  bool bmp = false, tga = false;
};
DesignImageKinds DesignImageKindsOf(const std::string& fileName);
