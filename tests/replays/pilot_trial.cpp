// Flies the mission in-process with the pilot's tactics on a radar made from
// the world (what the real radar would show), for many seeds in seconds:
// the place to try a change of tactics before a slow recording.
//   g++ -std=c++20 -O2 -I. tests/replays/pilot_trial.cpp build/libironveil_core.a \
//       $(pkg-config --libs sdl2 freetype2 fontconfig libpng) -lGL -lGLU -o /tmp/pilot_trial
//   /tmp/pilot_trial FIRST_SEED LAST_SEED     (from the repository root, after make build)
// The radar is drawn as the game draws it and read as mission_pilot reads it;
// EXACT=1: one blip per ship instead; SQUARE=1: flat squares; MINPX=N: the
// smallest blob kept; RSTAT=1: blips seen against ships there.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "control/camera.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/replays/pilot_tactics.h"
#include "tests/replays/radar_blobs.h"
#include "tests/unit/scripted_hooks.h"

namespace {


// A point of the world as the locked radar shows it: binned like the radar,
// then turned into our ship's frame.
PilotBlip RadarBlip(const Ship& p, float x, float y, double scale, int kind) {
  const double dx = -static_cast<double>(static_cast<int>(p.x - x) / static_cast<int>(scale)) * scale;
  const double dy = -static_cast<double>(static_cast<int>(p.y - y) / static_cast<int>(scale)) * scale;
  const double d = std::hypot(dx, dy);
  const double rel = (p.heading - HeadingTo(static_cast<float>(dx), 0, static_cast<float>(dy), 0)) *
                     M_PI / 180;
  return {d * std::sin(rel), d * std::cos(rel), kind};
}

// The exact radar: one blip per ship, as if none ever touched (EXACT set).
std::vector<PilotBlip> ExactRadar() {
  std::vector<PilotBlip> blips;
  const Ship& p = *ships[playerShipIndex];
  for (size_t j = 0; j < ships.size(); ++j) {
    const Ship& s = *ships[j];
    if (static_cast<int>(j) == playerShipIndex || s.state == Destroyed) continue;
    const PilotBlip b = RadarBlip(p, s.x, s.y, 20, s.team == p.team ? 0 : 1);
    if (std::hypot(b.right, b.ahead) < 106 * 20) blips.push_back(b);
  }
  const PilotBlip home = RadarBlip(p, 0, 0, 60, 2);
  if (std::hypot(home.right, home.ahead) < 106 * 60) blips.push_back(home);
  return blips;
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

Picture LoadBmp(const char* path) {
  Picture pic;
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  uint8_t head[54];
  if (std::fread(head, 1, 54, f) != 54) std::exit(1);
  auto word = [&](int at) { return static_cast<int32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24); };
  pic.w = word(18);
  pic.h = std::abs(word(22));
  std::fseek(f, word(10), SEEK_SET);
  const int stride = (pic.w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> row(stride);
  pic.rgb.resize(pic.w * pic.h * 3);
  for (int y = 0; y < pic.h; ++y) {
    if (std::fread(row.data(), 1, stride, f) != static_cast<size_t>(stride)) std::exit(1);
    for (int x = 0; x < pic.w; ++x)
      for (int c = 0; c < 3; ++c) pic.rgb[(y * pic.w + x) * 3 + c] = row[x * 3 + 2 - c];
  }
  std::fclose(f);
  return pic;
}

// The radar as the game draws it: the radar picture turned with the ship,
// then each blip's glow (a 16 px quad of blimp.bmp; 30 px for the home
// mark) added on top, channel by channel, 8 bits each; then read back pixel
// by pixel like the real pilot does. With SQUARE set, flat 16 px squares on
// black instead (the crude model).
class DrawnRadar {
 public:
  DrawnRadar() : acc_(kRadarSize * kRadarSize * 3, 0), mark_(kRadarSize * kRadarSize, 0),
                 kind_(kRadarSize * kRadarSize, -1) {
    square_ = getenv("SQUARE") != nullptr;
    background_ = LoadBmp("img/Hradar.bmp");
    const Picture blip = LoadBmp("img/blimp.bmp");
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

  std::vector<PilotBlip> Look() {
    const Ship& p = *ships[playerShipIndex];
    const double turn = p.heading * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
    const PilotBlip home = RadarBlip(p, 0, 0, 60, 2);
    if (std::hypot(home.right, home.ahead) < 106 * 60) Draw(home, 60, 1, 1, cs, sn);
    for (size_t j = 0; j < ships.size(); ++j) {
      const Ship& s = *ships[j];
      if (static_cast<int>(j) == playerShipIndex || s.state == Destroyed) continue;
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
    std::vector<PilotBlip> blips = FindRadarBlips(kind_, &touched_, getenv("MINPX") ? atoi(getenv("MINPX")) : kRadarMinPixels);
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

  bool square_ = false;
  Picture background_;
  std::vector<float> glow_[2];
  std::vector<int> acc_;
  std::vector<char> mark_;
  std::vector<int> kind_, touched_;
};

std::vector<PilotBlip> Radar() {
  if (getenv("EXACT")) return ExactRadar();
  static DrawnRadar radar;
  return radar.Look();
}

// With TRACE set: every ten seconds, the player's hull and the enemies left
// (disabled ones apart); at the end, where each of the enemies left is.
void Trace(double now, bool all = false) {
  int alive = 0, disabled = 0, ours = 0;
  const Ship* p = playerHasShip ? ships[playerShipIndex] : nullptr;
  for (const Ship* s : ships) {
    if (s->team == 1) (s->state == Disabled ? disabled : alive) += 1;
    else if (s != p) ++ours;
  }
  std::fprintf(stderr, "  t %4.0f: hull %4.0f at (%5.0f,%5.0f), enemies %d (+%d disabled), ours %d\n", now,
               p ? p->hull : 0.0f, p ? p->x : 0.0f, p ? p->y : 0.0f, alive, disabled, ours);
  if (!all) return;
  for (const Ship* s : ships)
    if (s->team == 1)
      std::fprintf(stderr, "    enemy state %d at (%5.0f,%5.0f) v (%4.0f,%4.0f) mode %d target %d h %.0f tr %.1f\n", s->state, s->x, s->y,
                   s->vx, s->vy, s->aiMode, s->targetIndex, s->heading, s->turnRate);
}

// One mission to its end or 15 minutes; true when won.
bool Fly(uint32_t seed, double* seconds, float* hull) {
  ResetGameState();
  scripted::InstallHooks();
  scripted::clock = 0;
  NewGame();
  scenarioMode = true;
  SeedRandom(seed);
  PilotTactics tactics;
  if (getenv("FLEE")) tactics.kFleeReach = atof(getenv("FLEE"));
  if (getenv("STAND")) tactics.kStandoff = atof(getenv("STAND"));
  if (getenv("FIRE")) tactics.kFireReach = atof(getenv("FIRE"));
  if (getenv("AIM")) tactics.kAim = atof(getenv("AIM"));
  if (getenv("LEASH")) tactics.kLeash = atof(getenv("LEASH"));
  PilotKeys held;
  double closedAt = -1;
  // FPS=N: the game's frame rate (the real one drops to 20-30 under Xvfb in
  // the big waves); the pilot still looks 20 times a second.
  const int fps = getenv("FPS") ? atoi(getenv("FPS")) : 60;
  const int framesPerLook = std::max(1, fps / 20);
  for (int n = 0; n < fps * 900; ++n) {
    std::fill(std::begin(keys), std::end(keys), 0);
    if (playerHasShip && closedAt >= 0) {
      if (n % framesPerLook == 0) {
        const std::vector<PilotBlip> seen = Radar();
        if (getenv("RSTAT") && n % 600 == 0) {
          int e[3] = {}, d[3] = {};
          for (const PilotBlip& b : ExactRadar()) ++e[b.kind];
          std::fprintf(stderr, "t %.0f exact %d ours %d enemy %d home | drawn:", gameTime - closedAt, e[0], e[1], e[2]);
          for (const PilotBlip& b : seen) ++d[b.kind], std::fprintf(stderr, " k%d/%dpx", b.kind, b.pixels);
          std::fprintf(stderr, " = %d %d %d\n", d[0], d[1], d[2]);
        }
        held = tactics.Decide(seen, gameTime - closedAt, framesPerLook / double(fps));
      }
      keys['W'] = held.forward;
      keys['A'] = held.left;
      keys['D'] = held.right;
      keys['S'] = held.backward;
      keys[' '] = held.fire;
    }
    scripted::clock += 1.0 / fps;
    StepFrame();
    if (briefingShown && gameTime > 4) {
      briefingShown = false;
      closedAt = gameTime;
    }
    if (getenv("TRACE") && n % (getenv("TRACEALL") ? 60 : 600) == 0 && closedAt >= 0) Trace(gameTime - closedAt, getenv("TRACEALL"));
    if (missionWon || !playerHasShip || crateCount < 4) break;
  }
  if (getenv("TRACE")) Trace(gameTime - closedAt, true);
  *seconds = gameTime;
  *hull = playerHasShip ? ships[playerShipIndex]->hull : 0;
  return missionWon && playerHasShip;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t first = argc > 1 ? std::atoi(argv[1]) : 1;
  const uint32_t last = argc > 2 ? std::atoi(argv[2]) : first + 15;
  if (chdir("build/game") != 0) {
    std::perror("build/game");
    return 1;
  }
  int won = 0;
  for (uint32_t seed = first; seed <= last; ++seed) {
    double seconds;
    float hull;
    const bool win = Fly(seed, &seconds, &hull);
    won += win;
    std::printf("seed %u: %s after %.0f s, hull %.0f, crates %d\n", seed, win ? "won" : "lost",
                seconds, hull, crateCount);
  }
  std::printf("won %d of %u\n", won, last - first + 1);
  return 0;
}
