// The radar made from the world, as the real radar would show it to the
// pilot with the camera locked (its top is the nose): shared by pilot_trial
// and pilot_record, which fly the game in-process. The radar is drawn as the
// game draws it and read as mission_pilot reads the screen (radar_blobs.h),
// so blips that touch merge and faint ones go missing just as they do there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "control/tracking.h"
#include "core/player.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/replays/pilot_campaign.h"
#include "tests/replays/pilot_tactics.h"
#include "tests/replays/radar_blobs.h"
#include "tests/test_game.h"

namespace pilot {

// A point of the world as the locked radar shows it: binned like the radar,
// then turned into our ship's frame.
inline PilotBlip RadarBlip(const Ship& p, float x, float y, double scale, int kind) {
  const double dx = -static_cast<double>(static_cast<int>(p.x - x) / static_cast<int>(scale)) * scale;
  const double dy = -static_cast<double>(static_cast<int>(p.y - y) / static_cast<int>(scale)) * scale;
  const double d = std::hypot(dx, dy);
  const double rel = (p.heading - HeadingTo(static_cast<float>(dx), 0, static_cast<float>(dy), 0)) *
                     M_PI / 180;
  return {d * std::sin(rel), d * std::cos(rel), kind};
}

// The exact radar: one blip per ship, as if none ever touched.
inline std::vector<PilotBlip> ExactRadar() {
  std::vector<PilotBlip> blips;
  const Ship& p = *game.world.ships[game.players[0].playerShipIndex];
  for (size_t j = 0; j < game.world.ships.size(); ++j) {
    const Ship& s = *game.world.ships[j];
    if (static_cast<int>(j) == game.players[0].playerShipIndex || s.state == Destroyed) continue;
    const PilotBlip b = RadarBlip(p, s.x, s.y, 20, s.team == p.team ? 0 : 1);
    if (std::hypot(b.right, b.ahead) < 106 * 20) blips.push_back(b);
  }
  const PilotBlip home = RadarBlip(p, 0, 0, 60, 2);
  if (std::hypot(home.right, home.ahead) < 106 * 60) blips.push_back(home);
  return blips;
}

// The location and heading readouts as the top of the screen prints them
// ("%2.0f" of the location in hundreds and of the heading negated).
inline Readout HudReadout() {
  Readout r;
  r.x = std::nearbyint(static_cast<double>(game.players[0].playerX / 100)) * 100;
  r.y = std::nearbyint(static_cast<double>(game.players[0].playerY / 100)) * 100;
  r.heading = -std::nearbyint(static_cast<double>(0.0f - game.players[0].playerHeading));
  return r;
}

// A 24-bit picture as the game's loader reads it, rows as stored (the radar's
// pictures are symmetric, so their order does not matter).
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  // GL_LINEAR with the default GL_REPEAT, at texture coordinates u, v.
  void Sample(double u, double v, double out[3]) const {
    const double x = u * w - 0.5, y = v * h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    out[0] = out[1] = out[2] = 0;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        const int tx = ((x0 + dx) % w + w) % w, ty = ((y0 + dy) % h + h) % h;
        const double f = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
        for (int c = 0; c < 3; ++c) out[c] += f * rgb[(ty * w + tx) * 3 + c] / 255.0;
      }
  }
};

// An uncompressed 24-bit BMP; false when the file is not one.
inline bool LoadBmp(const char* path, Picture* pic) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t head[54];
  bool ok = std::fread(head, 1, 54, f) == 54;
  auto word = [&](int at) {
    return static_cast<int32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24);
  };
  if (ok) {
    pic->w = word(18);
    pic->h = std::abs(word(22));
    ok = pic->w > 0 && pic->h > 0 && pic->w <= 4096 && pic->h <= 4096 &&
         std::fseek(f, word(10), SEEK_SET) == 0;
  }
  if (ok) {
    const int stride = (pic->w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> row(stride);
    pic->rgb.resize(pic->w * pic->h * 3);
    for (int y = 0; ok && y < pic->h; ++y) {
      ok = std::fread(row.data(), 1, stride, f) == static_cast<size_t>(stride);
      for (int x = 0; ok && x < pic->w; ++x)
        for (int c = 0; c < 3; ++c) pic->rgb[(y * pic->w + x) * 3 + c] = row[x * 3 + 2 - c];
    }
  }
  std::fclose(f);
  return ok;
}

// The radar as the game draws it: the radar picture turned with the ship,
// then each blip's glow (a 16 px quad of blimp.bmp; 30 px for the home
// mark) added on top, channel by channel, 8 bits each; then read back pixel
// by pixel like the real pilot does. `square`: flat 16 px squares on black
// instead (the crude model). Reads img/ from the working directory.
class DrawnRadar {
 public:
  explicit DrawnRadar(bool square = false, int minPixels = kRadarMinPixels)
      : acc_(kRadarSize * kRadarSize * 3, 0), mark_(kRadarSize * kRadarSize, 0),
        kind_(kRadarSize * kRadarSize, -1), square_(square), minPixels_(minPixels) {
    Picture blip;
    ok_ = LoadBmp("img/Hradar.bmp", &background_) && LoadBmp("img/blimp.bmp", &blip);
    if (!ok_) return;
    for (int t = 0; t < 2; ++t) {
      const double a = t ? 15 : 8;
      const int n = static_cast<int>(2 * a * kSub) + 1;
      std::vector<float>& table = glow_[t];
      table.resize(n * n * 3);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          double c[3] = {1, 1, 1};
          if (!square_) blip.Sample(i / (2 * a * kSub), j / (2 * a * kSub), c);
          for (int k = 0; k < 3; ++k) table[(j * n + i) * 3 + k] = static_cast<float>(c[k]);
        }
    }
  }

  // The radar's pictures were found.
  bool ok() const { return ok_; }

  std::vector<PilotBlip> Look() {
    const Ship& p = *game.world.ships[game.players[0].playerShipIndex];
    const double turn = p.heading * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
    const PilotBlip home = RadarBlip(p, 0, 0, 60, 2);
    if (std::hypot(home.right, home.ahead) < 106 * 60) Draw(home, 60, 1, 1, cs, sn);
    for (size_t j = 0; j < game.world.ships.size(); ++j) {
      const Ship& s = *game.world.ships[j];
      if (static_cast<int>(j) == game.players[0].playerShipIndex || s.state == Destroyed) continue;
      const PilotBlip b = RadarBlip(p, s.x, s.y, 20, s.team == p.team ? 0 : 1);
      if (std::hypot(b.right, b.ahead) < 106 * 20) Draw(b, 20, 0, b.kind == 0 ? 2 : 0, cs, sn);
    }
    for (int i : touched_) {
      int rgb[3] = {acc_[i * 3], acc_[i * 3 + 1], acc_[i * 3 + 2]};
      if (!square_) {
        const double x = i % kRadarSize + 0.5 - kRadarSize / 2, y = kRadarSize / 2 - (i / kRadarSize + 0.5);
        double c[3];
        background_.Sample((cs * x - sn * y + 128) / 256, (128 - (sn * x + cs * y)) / 256, c);
        for (int k = 0; k < 3; ++k) rgb[k] += static_cast<int>(std::lround(c[k] * 255));
      }
      for (int& v : rgb) v = std::min(v, 255);
      kind_[i] = RadarPixelKind(rgb[0], rgb[1], rgb[2]);
    }
    std::vector<PilotBlip> blips = FindRadarBlips(kind_, &touched_, minPixels_);
    for (int i : touched_) {
      acc_[i * 3] = acc_[i * 3 + 1] = acc_[i * 3 + 2] = 0;
      mark_[i] = 0;
      kind_[i] = -1;
    }
    touched_.clear();
    return blips;
  }

 private:
  static constexpr int kSub = 8;  // glow table steps per pixel

  // One quad of half-size 8 (t 0) or 15 (t 1), its colour in `channel`.
  void Draw(const PilotBlip& b, double scale, int t, int channel, double cs, double sn) {
    const double a = t ? 15 : 8, reach = a * 1.415;
    const double cx = kRadarSize / 2 + b.right / scale, cy = kRadarSize / 2 - b.ahead / scale;
    const int n = static_cast<int>(2 * a * kSub) + 1;
    const std::vector<float>& table = glow_[t];
    for (int y = std::max(0, static_cast<int>(cy - reach)); y <= std::min(kRadarSize - 1, static_cast<int>(cy + reach)); ++y)
      for (int x = std::max(0, static_cast<int>(cx - reach)); x <= std::min(kRadarSize - 1, static_cast<int>(cx + reach)); ++x) {
        const double px = x + 0.5 - cx, py = cy - (y + 0.5);  // y up, as GL has it
        const double qx = cs * px - sn * py, qy = sn * px + cs * py;
        if (std::fabs(qx) >= a || std::fabs(qy) >= a) continue;
        const int ti = static_cast<int>(std::lround((qx + a) * kSub));
        const int tj = static_cast<int>(std::lround((a - qy) * kSub));
        const int i = y * kRadarSize + x;
        acc_[i * 3 + channel] += static_cast<int>(std::lround(table[(tj * n + ti) * 3 + channel] * 255));
        if (!mark_[i]) {
          mark_[i] = 1;
          touched_.push_back(i);
        }
      }
  }

  std::vector<int> acc_;
  std::vector<char> mark_;
  std::vector<int> kind_, touched_;
  bool square_ = false;
  int minPixels_ = kRadarMinPixels;
  bool ok_ = false;
  Picture background_;
  std::vector<float> glow_[2];
};

}  // namespace pilot
