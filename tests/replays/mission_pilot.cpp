// Flies the scripted mission in a running game, for recording the committed
// winning replay. It sees only what a player sees: the radar in the bottom
// right corner (the camera locked, so the radar turns with the ship and its
// top is the nose), and it presses keys through the X server's test
// extension. Built and started by record.sh; not part of the game.
//
// The tactics are in pilot_tactics.h, the reading of the radar in radar_blobs.h.
//
//   mission_pilot SECONDS   exit 0 on "Mission Successful!", 1 on failure,
//                           2 when the time runs out
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "pilot_tactics.h"
#include "radar_blobs.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRadarLeft = kWidth - 256, kRadarTop = kHeight - 256;
constexpr double kStep = 0.05;                      // seconds between looks

// Pixels of one hue, clustered into blips (radar_blobs.h, shared with the trial).
std::vector<PilotBlip> ReadRadar(XImage* image) {
  std::vector<int> kind(kRadarSize * kRadarSize, -1);
  for (int y = 0; y < kRadarSize; ++y) {
    for (int x = 0; x < kRadarSize; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      kind[y * kRadarSize + x] = RadarPixelKind((p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  }
  return FindRadarBlips(kind);
}

// "Mission Successful!" is drawn in (0, 1, 0.7), "Unacceptable Failure!" in
// pure red, on the line at the centre's height from 50 pixels left of it.
int ReadEndText(XImage* image) {
  int won = 0, lost = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (r < 20 && g > 245 && b > 160 && b < 200) ++won;
      if (r > 245 && g < 20 && b < 20) ++lost;
    }
  }
  if (won > 60) return 1;
  if (lost > 60) return -1;
  return 0;
}

struct Keys {
  Display* display;
  bool down[4] = {};
  KeySym syms[4] = {XK_w, XK_a, XK_d, XK_space};
  void Set(int k, bool on) {
    if (down[k] == on) return;
    down[k] = on;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, syms[k]), on, 0);
  }
  void ReleaseAll() {
    for (int k = 0; k < 4; ++k) Set(k, false);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "mission_pilot: no display\n");
    return 3;
  }
  const Window root = DefaultRootWindow(display);
  Keys keys{display};
  PilotTactics tactics;
  double previousLook = 0;
  const auto start = std::chrono::steady_clock::now();
  int outcome = 2, wonLooks = 0, lostLooks = 0;
  for (;;) {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (now > seconds) break;
    XImage* centre = XGetImage(display, root, kWidth / 2 - 52, kHeight / 2 - 16, 180, 18,
                               AllPlanes, ZPixmap);
    const int end = centre ? ReadEndText(centre) : 0;
    if (centre) XDestroyImage(centre);
    // A text that stays, not a red spark of an explosion in the middle.
    wonLooks = end > 0 ? wonLooks + 1 : 0;
    lostLooks = end < 0 ? lostLooks + 1 : 0;
    if (wonLooks >= 3 || lostLooks >= 20) {
      outcome = wonLooks >= 3 ? 0 : 1;
      break;
    }
    XImage* radar = XGetImage(display, root, kRadarLeft, kRadarTop, 256, 256, AllPlanes, ZPixmap);
    if (!radar) break;
    const std::vector<PilotBlip> blips = ReadRadar(radar);
    XDestroyImage(radar);

    static double lastReport = -10;
    if (now - lastReport >= 10) {
      lastReport = now;
      int ours = 0, enemies = 0;
      for (const PilotBlip& b : blips) {
        if (b.kind == 0) ++ours;
        if (b.kind == 1) ++enemies;
      }
      std::printf("%5.0f s: %d ours, %d enemies in view, %d hunting us, home %s\n", now, ours,
                  enemies, tactics.hunters, tactics.homeSeen ? "seen" : "not seen");
      std::fflush(stdout);
    }
    const PilotKeys k = tactics.Decide(blips, now, now - previousLook);
    previousLook = now;
    keys.Set(0, k.forward);
    keys.Set(1, k.left);
    keys.Set(2, k.right);
    keys.Set(3, k.fire);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::duration<double>(kStep));
  }
  keys.ReleaseAll();
  XFlush(display);
  XCloseDisplay(display);
  std::printf("mission_pilot: %s\n", outcome == 0 ? "won" : outcome == 1 ? "lost" : "out of time");
  return outcome;
}
