// Bitmap fonts for the legacy GL text path, rendered with FreeType.
#pragma once

namespace platform {

// Renders characters first..first+count-1 of the face "Arial" (found through
// fontconfig) at the given pixel height, monochrome, into glBitmap display
// lists listBase..listBase+count-1. Needs a current GL context. False when no
// font was found (the lists then draw nothing).
bool BuildBitmapFont(int pixelHeight, int first, int count, unsigned listBase);

}  // namespace platform
