// Textures with a real GL context: uploads, the fixed set, design textures,
// and how a texture lands on a sprite.
#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/reset.h"
#include "platform/message_box.h"
#include "data/design_images.h"
#include "render/gl_calls.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "tests/render/gl_fixture.h"
#include "tests/unit/image_test_files.h"
#include "tests/test_game.h"

using testfiles::Colour;
using testfiles::MakeTga;
using testfiles::Row24;
using testfiles::ScratchDir;
using testfiles::SolidBmp;
using testfiles::WriteFile;

namespace {

// Level 0 of a texture as the GL holds it, rows packed.
std::vector<uint8_t> TexelsOf(TextureId texture, GLenum format, int bytesPerTexel) {
  // Leaves the texture bound to GL_TEXTURE_2D; TearDown unbinds it.
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  // The size is computed in size_t, so w * h * bytesPerTexel is not worked out in int.
  std::vector<uint8_t> texels(static_cast<size_t>(w) * h * bytesPerTexel);
  // The caller's pack alignment is saved and then restored, and 1 is used for the read, so a
  // 3-texel RGB row comes back as 9 bytes with no padding.
  GLint pack = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, pack);
  return texels;
}

GLint TexLevelParam(TextureId texture, int level, GLenum name) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // The value starts at -1, so a query that writes nothing cannot be mistaken for a genuine 0.
  GLint value = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
  return value;
}

GLint TexParam(TextureId texture, GLenum name) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint value = -1;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

// Runs a test inside a scratch folder, as the game runs inside its folder.
struct InFolder {
  std::string saved;
  explicit InFolder(const std::string& path) {
    char buffer[PATH_MAX];
    // If getcwd fails, saved falls back to ".".
    saved = getcwd(buffer, sizeof buffer) ? buffer : ".";
    EXPECT_EQ(chdir(path.c_str()), 0);
  }
  // The destructor changes back to the saved folder at the end of the scope, including when a
  // failed ASSERT returns early from the test.
  ~InFolder() { EXPECT_EQ(chdir(saved.c_str()), 0); }
};

struct Box {
  std::string text, caption;
};

class Textures : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ResetGameState(game);
    InstallGameHooks();
    // The hook records each message box instead of showing it, and answers true, so tests can
    // count the errors and check their wording.
    platform::SetMessageBoxHook([this](const std::string& text, const std::string& caption,
                                       platform::BoxButtons, platform::BoxIcon) {
      boxes.push_back({text, caption});
      return true;
    });
  }
  void TearDown() override {
    // The hook captures this, so it is removed before the fixture goes away.
    platform::SetMessageBoxHook(nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    GlTest::TearDown();
  }
  std::vector<Box> boxes;
  // The test files are written under this scratch folder.
  ScratchDir dir;
};

TEST_F(Textures, BmpUploadsPackedRowsAtLevelZeroOnly) {
  // Three pixels wide: each stored row carries three padding bytes.
  testfiles::BmpLayout layout;
  // Three 24-bit pixels make 9 bytes, so each stored row is padded out to 12 bytes in the file.
  layout.width = 3;
  layout.height = 2;
  layout.rows = {Row24({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}),
               Row24({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}})};
  ASSERT_TRUE(WriteFile(dir / "three.bmp", testfiles::MakeBmp(layout)));
  // An unusual value of 2 lets the test tell restoring the caller's alignment apart from resetting
  // it to the default of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);

  const TextureId texture = LoadBmpTexture(renderer, (dir / "three.bmp").c_str());
  ASSERT_NE(texture, 0u);
  EXPECT_TRUE(glIsTexture(texture));
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  EXPECT_EQ(unpack, 2) << "the upload must put the caller's alignment back";
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  // The texels are exactly the colours given to Row24, in the same row order, with the padding
  // bytes gone.
  EXPECT_EQ(TexelsOf(texture, GL_RGB, 3),
            (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(TexLevelParam(texture, 0, GL_TEXTURE_WIDTH), 3);
  // Level 1 reports a width of 0, which means that no mipmap level exists.
  EXPECT_EQ(TexLevelParam(texture, 1, GL_TEXTURE_WIDTH), 0) << "no mipmaps";
  EXPECT_EQ(TexParam(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(TexParam(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(TexParam(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Textures, BrokenBmpMakesNoTexture) {
  std::vector<uint8_t> file = SolidBmp(2, 2, {1, 2, 3});
  // Cutting six bytes from the end leaves the pixel data short.
  file.resize(file.size() - 6);
  ASSERT_TRUE(WriteFile(dir / "cut.bmp", file));
  GLuint before = 0;
  // The names generated before and after show that the failed loads used up no texture name: the
  // next name is before + 1.
  glGenTextures(1, &before);
  EXPECT_EQ(LoadBmpTexture(renderer, (dir / "cut.bmp").c_str()), 0u);
  EXPECT_EQ(LoadBmpTexture(renderer, (dir / "missing.bmp").c_str()), 0u);
  GLuint after = 0;
  glGenTextures(1, &after);
  EXPECT_EQ(after, before + 1) << "no texture name was used up";
  glDeleteTextures(1, &before);
  glDeleteTextures(1, &after);
  // The two failed loads produce a single box, and that box carries the conversion error text.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Image file conversion error.");
  EXPECT_EQ(boxes[0].caption, "Error");
}

TEST_F(Textures, TgaBecomesMipmappedRgbOrRgba) {
  // 2 x 2, rows of six bytes: the default 4-byte alignment would shear them.
  ASSERT_TRUE(WriteFile(dir / "rgb.tga", MakeTga(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})));
  ASSERT_TRUE(WriteFile(dir / "rgba.tga",
                        MakeTga(2, 1, 32, {1, 2, 3, 200, 4, 5, 6, 100}, 0x28 /* top-down */)));

  const TextureId rgb = LoadTgaTexture(renderer, (dir / "rgb.tga").c_str());
  // A failed TGA load is checked against kTgaFailure, not against 0.
  ASSERT_NE(rgb, kTgaFailure);
  EXPECT_EQ(TexelsOf(rgb, GL_RGB, 3), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
  const GLint rgbFormat = TexLevelParam(rgb, 0, GL_TEXTURE_INTERNAL_FORMAT);
  EXPECT_TRUE(rgbFormat == GL_RGB || rgbFormat == GL_RGB8) << rgbFormat;
  // Level 1 of a 2 x 2 texture is 1 x 1, so a width of 1 shows that mipmaps were built.
  EXPECT_EQ(TexLevelParam(rgb, 1, GL_TEXTURE_WIDTH), 1) << "mipmaps built";
  EXPECT_EQ(TexParam(rgb, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(TexParam(rgb, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

  const TextureId rgba = LoadTgaTexture(renderer, (dir / "rgba.tga").c_str());
  ASSERT_NE(rgba, kTgaFailure);
  EXPECT_NE(rgba, rgb);
  EXPECT_EQ(TexelsOf(rgba, GL_RGBA, 4), (std::vector<uint8_t>{3, 2, 1, 200, 6, 5, 4, 100}));
  const GLint rgbaFormat = TexLevelParam(rgba, 0, GL_TEXTURE_INTERNAL_FORMAT);
  EXPECT_TRUE(rgbaFormat == GL_RGBA || rgbaFormat == GL_RGBA8) << rgbaFormat;
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  // After uploading six-byte rows, the loader leaves the unpack alignment at its default of 4.
  EXPECT_EQ(unpack, 4);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every slot in table order with the file it names; each file has its own colour.
struct Slot {
  // A pointer to member that picks one TextureId field of RenderTextures; it is read as
  // renderer.textures.*slot.
  TextureId RenderTextures::*slot;
  const char* file;
  bool tga;
};
// cursorSightRedTexture and cursorRedTexture both name cursor3red.bmp.
const Slot kSlots[] = {
    {&RenderTextures::nebulaTexture, "img/nebula2.bmp", false},
    {&RenderTextures::starfieldTexture, "img/space7.bmp", false},
    {&RenderTextures::spaceLayerTexture, "img/spacelayer.bmp", false},
    {&RenderTextures::spaceLayer2Texture, "img/spacelayer2.bmp", false},
    {&RenderTextures::phaserTexture, "img/phaser.bmp", false},
    {&RenderTextures::planetTexture, "img/planet3.tga", true},
    {&RenderTextures::cursorTexture, "img/cursor2.bmp", false},
    {&RenderTextures::flameTexture, "img/xp1.bmp", false},
    {&RenderTextures::ringTexture, "img/xp4.bmp", false},
    {&RenderTextures::phaser2Texture, "img/phaser2.bmp", false},
    {&RenderTextures::cursorSightTexture, "img/cursor3.bmp", false},
    {&RenderTextures::cursorMaskTexture, "img/cursormask.bmp", false},
    {&RenderTextures::cursorSightRedTexture, "img/cursor3red.bmp", false},
    {&RenderTextures::cursorRedTexture, "img/cursor3red.bmp", false},
    {&RenderTextures::debri0Texture, "img/debri0.tga", true},
    {&RenderTextures::radarTexture, "img/Hradar.bmp", false},
    {&RenderTextures::energyBarTexture, "img/energybar.bmp", false},
    {&RenderTextures::blipTexture, "img/blimp.bmp", false},
    {&RenderTextures::engineTexture, "img/eng1.bmp", false},
    {&RenderTextures::shockTexture, "img/shock.bmp", false},
    {&RenderTextures::normalMapTexture, "img/normal.tga", true},
    {&RenderTextures::ventTexture, "img/ventf.bmp", false},
    {&RenderTextures::ventCoreTexture, "img/ventc.bmp", false},
    {&RenderTextures::menuTexture, "img/menu1.bmp", false},
    {&RenderTextures::panelTexture, "img/menum.bmp", false},
    {&RenderTextures::buttonTexture, "img/menuc.bmp", false},
    {&RenderTextures::optionTexture, "img/menuo.bmp", false},
    {&RenderTextures::sparkTexture, "img/spark.bmp", false},
};

TEST_F(Textures, LoadTexturesFillsEverySlotInOrderFromItsFile) {
  // Guards that the table lists all 28 slots.
  ASSERT_EQ(std::size(kSlots), 28u);
  ASSERT_EQ(mkdir((dir / "img").c_str(), 0755), 0);
  std::vector<Colour> colours;
  for (size_t i = 0; i < std::size(kSlots); ++i) {
    // Slot i gets the colour (8i + 5, 250 - 8i, i); slot 0 is (5, 250, 0) and slot 27 is (221, 34,
    // 27), so every colour is distinct and every channel fits in a byte.
    const Colour colour{static_cast<uint8_t>(8 * i + 5), static_cast<uint8_t>(250 - 8 * i),
                     static_cast<uint8_t>(i)};
    colours.push_back(colour);
    const std::vector<uint8_t> file =
        kSlots[i].tga ? MakeTga(2, 2, 24, {colour[2], colour[1], colour[0], colour[2], colour[1],
                                           colour[0], colour[2], colour[1], colour[0], colour[2],
                                           colour[1], colour[0]})
                      : SolidBmp(2, 2, colour);
    ASSERT_TRUE(WriteFile(dir / kSlots[i].file, file));  // the shared file: the later colour wins
  }
  // Slots 12 and 13 share one file, which was written last with slot 13's colour, so both slots
  // expect that colour.
  colours[12] = colours[13];

  {
    // The inner scope returns to the old folder before the checks run; LoadTextures opens relative
    // img/ paths.
    InFolder inside(dir.path);
    LoadTextures(renderer);
  }
  TextureId previous = 0;
  for (size_t i = 0; i < std::size(kSlots); ++i) {
    SCOPED_TRACE(kSlots[i].file);
    const TextureId texture = renderer.textures.*kSlots[i].slot;
    ASSERT_TRUE(glIsTexture(texture));
    // Names that increase down the table show that each slot was loaded in table order.
    EXPECT_GT(texture, previous) << "names are generated in table order";
    previous = texture;
    const std::vector<uint8_t> texels = TexelsOf(texture, GL_RGB, 3);
    ASSERT_EQ(texels.size(), 12u);
    EXPECT_EQ((Colour{texels[0], texels[1], texels[2]}), colours[i]);
  }
  // The shared file is still loaded twice, into two separate textures.
  EXPECT_NE(renderer.textures.cursorSightRedTexture, renderer.textures.cursorRedTexture);
  EXPECT_TRUE(boxes.empty());

  // The entry points are the real ones: switching units shows in the state.
  ASSERT_NE(glActiveTextureARBPtr, nullptr);
  ASSERT_NE(glMultiTexCoord2fARBPtr, nullptr);
  glActiveTextureARBPtr(GL_TEXTURE1_ARB);
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
  EXPECT_EQ(active, GL_TEXTURE1_ARB);
  glActiveTextureARBPtr(GL_TEXTURE0_ARB);
  glMultiTexCoord2fARBPtr(GL_TEXTURE0_ARB, 0.25f, 0.75f);
  GLfloat coord[4] = {};
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coord);
  EXPECT_FLOAT_EQ(coord[0], 0.25f);
  EXPECT_FLOAT_EQ(coord[1], 0.75f);
}

TEST_F(Textures, MissingFilesLeaveTheirSlotsEmptyWithoutAWord) {
  {
    InFolder inside(dir.path);  // no img folder at all
    LoadTextures(renderer);
  }
  for (const Slot& s : kSlots)
    EXPECT_EQ(renderer.textures.*s.slot, s.tga ? kTgaFailure : 0u) << s.file;
  EXPECT_TRUE(boxes.empty());
}

// A design image as the drawing gets it: named in a catalogue, loaded by the
// renderer.
TextureId LoadDesignTexture(Renderer& renderer, const std::string& name) {
  // The catalogue is static, so it lasts across every call in this file, and a name added once is
  // found again by later calls.
  static DesignCatalogue catalogue;
  return DesignImageTexture(renderer, catalogue, AddDesignImage(catalogue, name));
}

TEST_F(Textures, DesignTexturesAreSharedByNameAndKeepTheTgaResult) {
  ASSERT_TRUE(WriteFile(dir / "Ship.bmp", SolidBmp(2, 2, {255, 0, 0})));
  // The two names differ only in case and hold different colours, so they are told apart by their
  // texels.
  ASSERT_TRUE(WriteFile(dir / "ship.bmp", SolidBmp(2, 2, {0, 255, 0})));
  ASSERT_TRUE(WriteFile(dir / "a.bmp.tga", MakeTga(1, 1, 32, {1, 2, 3, 4})));
  InFolder inside(dir.path);

  const TextureId upper = LoadDesignTexture(renderer, "Ship.bmp");
  const TextureId lower = LoadDesignTexture(renderer, "ship.bmp");
  ASSERT_TRUE(glIsTexture(upper));
  ASSERT_TRUE(glIsTexture(lower));
  EXPECT_NE(upper, lower);
  // Asking for the same name again returns the texture already made, not a new one.
  EXPECT_EQ(LoadDesignTexture(renderer, "Ship.bmp"), upper);
  EXPECT_EQ(TexelsOf(upper, GL_RGB, 3)[0], 255);
  EXPECT_EQ(TexelsOf(lower, GL_RGB, 3)[1], 255);

  const TextureId both = LoadDesignTexture(renderer, "a.bmp.tga");
  ASSERT_TRUE(glIsTexture(both));
  // The texels are the TGA's bytes reversed, with alpha kept, which shows that "a.bmp.tga" was
  // loaded by the TGA loader.
  EXPECT_EQ(TexelsOf(both, GL_RGBA, 4), (std::vector<uint8_t>{3, 2, 1, 4}));
  // No file is written under this exact spelling, so the result is kNoImageTexture.
  EXPECT_EQ(LoadDesignTexture(renderer, "SHIP.BMP"), kNoImageTexture);
}

// What a modder sees for an image the game could not load: the sprite is
// still drawn, as a plain rectangle in its colour, never left out.
TEST_F(Textures, FailedDesignImagesDrawAsWhiteRectangles) {
  std::vector<uint8_t> cut = SolidBmp(2, 2, {1, 2, 3});
  cut.resize(cut.size() - 6);
  ASSERT_TRUE(WriteFile(dir / "cut.bmp", cut));
  // Run-length compressed: a TGA kind the game refuses.
  ASSERT_TRUE(WriteFile(dir / "packed.tga", {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24,
                                             0, 0x80, 255, 0, 0}));
  ASSERT_TRUE(WriteFile(dir / "red.bmp", SolidBmp(2, 2, {255, 0, 0})));
  InFolder inside(dir.path);
  struct Case {
    const char* name;
    Rgb expected;
  };
  const Case cases[] = {
      {"missing.bmp", {255, 255, 255}},
      {"cut.bmp", {255, 255, 255}},
      {"missing.tga", {255, 255, 255}},
      {"packed.tga", {255, 255, 255}},
      {"red.bmp", {255, 0, 0}},  // a picture that loads shows itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    // Each case starts the renderer's recorded GL state afresh, so nothing remembered from the
    // previous case carries over.
    ForgetGlState(renderer.gl);
    GlBindTexture(renderer.gl, LoadDesignTexture(renderer, c.name));
    // As a hull or a turret is drawn.
    GlBlendFunc(renderer.gl, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlColor4f(renderer.gl, 1, 1, 1, 1);
    DrawSprite(renderer, 0, 0, 30, 20, 20);
    glFinish();
    // The centre of the frame lies inside the sprite, and the pixel 40 to the right lies outside
    // it.
    EXPECT_EQ(ReadPixelRGB(kGlTestWidth / 2, kGlTestHeight / 2), c.expected);
    EXPECT_EQ(ReadPixelRGB(kGlTestWidth / 2 + 40, kGlTestHeight / 2), (Rgb{0, 0, 0}));
  }
  ForgetGlState(renderer.gl);
}

TEST_F(Textures, SpriteShowsTheFirstStoredRowAlongItsTopEdge) {
  // Four stored rows: the first red, the rest blue.
  testfiles::BmpLayout layout;
  layout.width = 4;
  layout.height = 4;
  // The first stored row is red and the other three are blue, so the read-back shows which edge of
  // the sprite that row lands on.
  const std::vector<Colour> red(4, Colour{255, 0, 0}), blue(4, Colour{0, 0, 255});
  layout.rows = {Row24(red), Row24(blue), Row24(blue), Row24(blue)};
  ASSERT_TRUE(WriteFile(dir / "rows.bmp", testfiles::MakeBmp(layout)));
  const TextureId texture = LoadBmpTexture(renderer, (dir / "rows.bmp").c_str());
  ASSERT_NE(texture, 0u);

  // The test sets up its own 128 x 128 view with one unit per pixel, so the sprite's edges fall on
  // known pixels.
  glViewport(0, 0, 128, 128);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 128, 0, 128, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor3f(1, 1, 1);
  // A 64-pixel sprite centred at (64, 64), t = 0 at its top edge.
  glPushMatrix();
  glTranslatef(64, 64, 0);
  glBegin(GL_QUADS);
  // t = 0 is given to the two top vertices, at y = 32 above the centre, which is screen row 96.
  glTexCoord2f(0, 0);
  glVertex2f(-32, 32);
  glTexCoord2f(1, 0);
  glVertex2f(32, 32);
  glTexCoord2f(1, 1);
  glVertex2f(32, -32);
  glTexCoord2f(0, 1);
  glVertex2f(-32, -32);
  glEnd();
  glPopMatrix();
  glFinish();

  // Each stored row covers a 16-pixel band; sample the middle of the top and
  // bottom bands.
  const Rgb top = ReadPixelRGB(64, 96 - 8);
  const Rgb bottom = ReadPixelRGB(64, 32 + 8);
  EXPECT_GT(top.r, 200) << top;
  EXPECT_LT(top.b, 60) << top;
  EXPECT_LT(bottom.r, 60) << bottom;
  EXPECT_GT(bottom.b, 200) << bottom;
  // x = 20 lies left of the sprite's left edge at 32.
  EXPECT_EQ(ReadPixelRGB(20, 64), (Rgb{0, 0, 0})) << "nothing outside the sprite";
}

}  // namespace
