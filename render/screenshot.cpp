/*
 * Captures the back buffer, flips its rows to top-first, and writes them as an 8-bit RGB PNG
 * through libpng into a part file that is committed only after encoding succeeds. libpng reports
 * errors by a longjmp back into EncodePng, which frees its structures and returns the kept
 * message. TakeScreenshot picks an unused name within the second and reports the outcome through
 * ShowScreenNote. DrawScreenshotNote then shows that note until its expiry on the machine clock.
 */
#include "render/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/part_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/textures.h"

namespace {

// How long a note stays up, in seconds of platform::Seconds.
constexpr double kNoteSeconds = 2.0;

// libpng reports errors through a longjmp: the handler keeps the message.
void PngError(png_structp png, png_const_charp message) {
  // This is the std::string pointer EncodePng passed to png_create_write_struct; when it is null
  // the message is not recorded.
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the encoding.
void PngWarning(png_structp, png_const_charp) {}

// Not a local of WritePng: nothing that setjmp's frame may clobber.
bool EncodePng(std::FILE* file, int32_t width, int32_t height, const uint8_t* rgb,
               std::string* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, PngError, PngWarning);
  if (!png) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "out of memory";
    return false;
  }
  // Nonzero when PngError has jumped back here, with the message already stored in *error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    // Rows are packed at width x 3 bytes with no padding; a width of 800 puts row y at byte y x
    // 2400.
    png_write_row(png, rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string ScreenshotName(const std::tm& local) {
  char name[64];
  std::strftime(name, sizeof name, "ironveil-%Y%m%d-%H%M%S.png", &local);
  return name;
}

bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& rgbTopFirst, std::string* error) {
  // Passing this check guarantees that EncodePng reads exactly height rows of width x 3 bytes.
  if (width <= 0 || height <= 0 ||
      rgbTopFirst.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    *error = "no picture to write";
    return false;
  }
  PartFile part;
  if (!part.Open(path)) {
    *error = std::strerror(part.error());
    return false;
  }
  // Returns before Commit, so a failed encoding never becomes PATH.
  if (!EncodePng(part.file(), width, height, rgbTopFirst.data(), error)) return false;
  if (!part.Commit()) {
    *error = std::strerror(part.error());
    return false;
  }
  return true;
}

void TakeScreenshot(const Game& game, ScreenNote& note) {
  const int32_t w = game.settings.screenWidth, h = game.settings.screenHeight;
  if (w <= 0 || h <= 0) return;
  std::vector<uint8_t> bottomFirst(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  // Alignment 1 packs rows tightly to match the w x 3 byte rows; with the default of 4, a width of
  // 801 would pad each row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // GL returns the bottom row first; the loop below reverses the rows into the top-first order the
  // PNG needs.
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
  std::vector<uint8_t> topFirst(bottomFirst.size());
  const size_t row = static_cast<size_t>(w) * 3;
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(&topFirst[static_cast<size_t>(y) * row],
                &bottomFirst[static_cast<size_t>(h - 1 - y) * row], row);
  }

  const std::string folder = UserWriteFolders().screenshots;
  // mkdir makes only the last path component; EEXIST means the folder is already there.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    ShowScreenNote(note, "Screenshot failed: " + folder + ": " + std::strerror(errno));
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string name = ScreenshotName(local);
  // Two in the same second do not overwrite each other.
  struct stat seen {};
  // While the name is taken, inserts -2, -3 and so on before the extension, stopping at -99
  // whether or not that name is free.
  for (int n = 2; stat((folder + "/" + name).c_str(), &seen) == 0 && n < 100; ++n) {
    name = ScreenshotName(local);
    name.insert(name.size() - 4, "-" + std::to_string(n));
  }
  std::string error;
  if (WritePng(folder + "/" + name, w, h, topFirst, &error)) {
    ShowScreenNote(note, "Screenshot saved: " + folder + "/" + name);
  } else {
    ShowScreenNote(note, "Screenshot failed: " + error);
  }
}

void DrawScreenshotNote(Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const ScreenNote& note = renderer.screenNote;
  // An empty or expired note draws nothing and leaves the GL state as it is.
  if (note.note.empty() || platform::Seconds() > note.noteUntil) return;
  GlDisable(renderer.gl, GL_TEXTURE_2D);
  GlColor3f(renderer.gl, 1, 1, 0.6f);
  GlRasterPos2d(renderer.gl, 10, 260);
  PrintText(renderer, Small, "%s", note.note.c_str());
  GlEnable(renderer.gl, GL_TEXTURE_2D);
}

void ShowScreenNote(ScreenNote& note, const std::string& text) {
  note.note = text;
  note.noteUntil = platform::Seconds() + kNoteSeconds;
}
