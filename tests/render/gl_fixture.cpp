/*
 * Opens one shared window and GL context on first use, reads single back-buffer pixels, and resets
 * GL state before each test. EnsureGlTestWindow remembers its first outcome in statics, so
 * GlTest::SetUp can call it for every test while the window is only made once. SetUp then points
 * testRenderer at the fixture's own renderer, which the destructor clears. After that it puts
 * texture units, matrices, blending and clear state back to the game's view.
 */
#include "tests/render/gl_fixture.h"

#include "tests/test_game.h"

#include <SDL.h>

#include "platform/window.h"

bool EnsureGlTestWindow() {
  static bool tried = false;
  static bool ready = false;
  // A failed first attempt is never retried; every later call returns the same false.
  if (tried) return ready;
  tried = true;
  ready = platform::Init() &&
          platform::CreateWindow("render tests", kGlTestWidth, kGlTestHeight, false) &&
          platform::CreateGlContext();
  if (!ready) return false;
  platform::ShowAndFocusWindow();
  // Let the server map and focus the window now, so its late notices do
  // not land in the middle of a test that reads the message queue.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  const Uint32 wanted = SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_FOCUS;
  // Waits at most 200 polls of 5 ms, about a second, and returns true even if the window never
  // reports both shown and focused.
  for (int i = 0; i < 200 && (SDL_GetWindowFlags(window) & wanted) != wanted; ++i) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  SDL_PumpEvents();
  return true;
}

Rgb ReadPixelRGB(int x, int y) {
  unsigned char px[3] = {0, 0, 0};
  // Pushing the client pixel-store state keeps the caller's pack alignment intact across this
  // read.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
  glPopClientAttrib();
  return Rgb{px[0], px[1], px[2]};
}

GlTest::~GlTest() {
  // Cleared only while it still names this fixture's renderer, so a pointer set by a newer fixture
  // survives.
  if (testRenderer == &renderer) testRenderer = nullptr;
}

void GlTest::SetUp() {
  ASSERT_TRUE(EnsureGlTestWindow()) << "no GL window (run under Xvfb with SDL_VIDEODRIVER=x11)";
  testRenderer = &renderer;

  // Undo whatever the previous test left on the texture units.
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  // Walking down to unit 0 leaves unit 0 active, the only unit with 2-D texturing on.
  for (GLint unit = units - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (unit == 0) {
      glEnable(GL_TEXTURE_2D);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
  }
  glClientActiveTexture(GL_TEXTURE0);

  glViewport(0, 0, kGlTestWidth, kGlTestHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kGlTestWidth / 2, kGlTestWidth / 2, -kGlTestHeight / 2, kGlTestHeight / 2, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Blending stays enabled, but ONE, ZERO makes each draw simply replace the destination.
  glBlendFunc(GL_ONE, GL_ZERO);
  glColor4f(1, 1, 1, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glListBase(0);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // GL keeps an error flag until it is queried, so an error left by an earlier test also fails
  // here.
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
