// From the radar's pixels to blips: shared by mission_pilot (pixels grabbed
// from the screen) and pilot_trial (pixels drawn as the game draws them), so
// the trial sees the same merged and missing blips as the real pilot.
#pragma once

#include <vector>

#include "pilot_tactics.h"

constexpr int kRadarSize = 256;                         // pixels, square
constexpr double kRadarShipScale = 20, kRadarHomeScale = 60;  // world units per pixel
// Smaller: stars and sparks. A lone enemy's glow is only 13-16 pixels over the
// threshold, fewer where it crosses a ring of the radar's picture.
constexpr int kRadarMinPixels = 5;

// -1 nothing, else the PilotBlip kind. The blips add up where they overlap:
// green over blue is still the home mark; red over blue is neither.
inline int RadarPixelKind(int r, int g, int b) {
  if (r > 150 && r > 3 * g && r > 2 * b) return 1;
  if (g > 170 && g > 3 * r) return 2;
  if (b > 170 && b > 3 * r && b > 3 * g) return 0;
  return -1;
}

// Touching pixels of one kind make one blip at their centre, in our ship's
// frame; `pixels` is its size. `kind` (kRadarSize squared, row by row) is
// cleared to -1 on the way. With `starts`, only blobs holding one of those
// pixels are looked for (the trial knows where it drew).
inline std::vector<PilotBlip> FindRadarBlips(std::vector<int>& kind,
                                             const std::vector<int>* starts = nullptr,
                                             int minPixels = kRadarMinPixels) {
  const int w = kRadarSize, h = kRadarSize;
  std::vector<PilotBlip> blips;
  std::vector<int> stack;
  const int count = starts ? static_cast<int>(starts->size()) : w * h;
  for (int s = 0; s < count; ++s) {
    const int start = starts ? (*starts)[s] : s;
    if (kind[start] < 0) continue;
    const int k = kind[start];
    double sx = 0, sy = 0;
    int n = 0;
    stack.assign(1, start);
    kind[start] = -1;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      sx += x;
      sy += y;
      ++n;
      const int next[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                           y < h - 1 ? i + w : -1};
      for (int j : next) {
        if (j >= 0 && kind[j] == k) {
          kind[j] = -1;
          stack.push_back(j);
        }
      }
    }
    if (n < minPixels) continue;
    const double scale = k == 2 ? kRadarHomeScale : kRadarShipScale;
    PilotBlip b{(sx / n - w / 2) * scale, (h / 2 - sy / n) * scale, k};
    b.pixels = n;
    blips.push_back(b);
  }
  return blips;
}
