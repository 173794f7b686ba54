// The content tool's products: three written under the game folder `dir`,
// and the application icon, which the install step puts in the icon theme.
#pragma once
#include <string>

namespace gen {

void WriteFixedImages(const std::string& dir);   // the 28 images every game loads
void WriteDesignImages(const std::string& dir);  // hulls, normal maps, turrets, debris, shots, exhaust
void WriteSounds(const std::string& dir);        // the six WAV files

// Square icon sizes in pixels, each written as dir/ironveil-SIZE.png.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
void WriteIcons(const std::string& dir);

}  // namespace gen
