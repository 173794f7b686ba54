// F12 screenshots: the frame on screen, as a PNG (libpng) under
// screenshots/, with a short note on screen saying where it went or why it
// could not be written. A failure never stops the game.
#pragma once
#include "sim/game.h"
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "render/renderer.h"

// "ironveil-YYYYMMDD-HHMMSS.png" for a local time.
std::string ScreenshotName(const std::tm& local);

// Writes rows of RGB bytes, the first row at the top, as an 8-bit RGB PNG:
// to PATH.part, renamed to PATH once complete. False, with the reason, when
// it cannot.
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& rgbTopFirst, std::string* error);

// Reads the frame just drawn (before the swap) and writes it under
// screenshots/ (made when missing); shows the note for two seconds.
void TakeScreenshot(const Game& game, ScreenNote& note);
// The renderer's note, while it lasts; drawn with the HUD.
void DrawScreenshotNote(Renderer& renderer);
// Shows a note of the program's (a save written, a load refused) the same way.
void ShowScreenNote(ScreenNote& note, const std::string& text);
