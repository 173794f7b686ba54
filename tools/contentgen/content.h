// The content tool's three products, each written under the game folder `dir`.
#pragma once
#include <string>

namespace gen {

void WriteFixedImages(const std::string& dir);   // the 28 images every game loads
void WriteDesignImages(const std::string& dir);  // hulls, normal maps, turrets, debris, shots, exhaust
void WriteSounds(const std::string& dir);        // the six WAV files

}  // namespace gen
