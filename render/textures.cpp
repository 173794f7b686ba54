/*
 * Loads the renderer's textures and bitmap fonts and frees them again. LoadTextures walks a fixed
 * table of fields and files, sending each to the BMP or TGA loader. Every name those loaders
 * generate goes through NewTexture into madeTextures, which FreeTextures deletes in one call.
 * Design images are loaded once per file name into designImages and mirrored per catalogue in
 * preparedNames and preparedTextures, so an image index maps straight to a texture. Loading and
 * printing bind GL state behind the renderer's state cache, so CachedDesignImageTexture and
 * PrintText tell the cache to forget what it holds.
 */
#include "render/textures.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "data/design_images.h"
#include "data/image_tga.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/window.h"

// Null until LoadTextures looks both entry points up by name.
PFNGLACTIVETEXTUREARBPROC glActiveTextureARBPtr = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARBPtr = nullptr;

namespace {

// Only a nonzero name is recorded, so FreeTextures never passes 0 to glDeleteTextures; a 0 from
// glGenTextures is still returned to the caller.
GLuint NewTexture(RenderTextures& textures) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (texture != 0) textures.madeTextures.push_back(texture);
  return texture;
}

enum class Reader { Bmp, Tga };
// The pointer-to-member lets LoadTextures store each loader's result into the named RenderTextures
// field from one loop.
struct TextureSlot {
  TextureId RenderTextures::*slot;
  const char* file;
  Reader reader;
};

// In load order: the texture names are generated in this order.
const TextureSlot kTextureSet[] = {
    {&RenderTextures::nebulaTexture, "img/nebula2.bmp", Reader::Bmp},
    {&RenderTextures::starfieldTexture, "img/space7.bmp", Reader::Bmp},
    {&RenderTextures::spaceLayerTexture, "img/spacelayer.bmp", Reader::Bmp},
    {&RenderTextures::spaceLayer2Texture, "img/spacelayer2.bmp", Reader::Bmp},
    {&RenderTextures::phaserTexture, "img/phaser.bmp", Reader::Bmp},
    {&RenderTextures::planetTexture, "img/planet3.tga", Reader::Tga},
    {&RenderTextures::cursorTexture, "img/cursor2.bmp", Reader::Bmp},
    {&RenderTextures::flameTexture, "img/xp1.bmp", Reader::Bmp},
    {&RenderTextures::ringTexture, "img/xp4.bmp", Reader::Bmp},
    {&RenderTextures::phaser2Texture, "img/phaser2.bmp", Reader::Bmp},
    {&RenderTextures::cursorSightTexture, "img/cursor3.bmp", Reader::Bmp},
    {&RenderTextures::cursorMaskTexture, "img/cursormask.bmp", Reader::Bmp},
    {&RenderTextures::cursorSightRedTexture, "img/cursor3red.bmp", Reader::Bmp},
    {&RenderTextures::cursorRedTexture, "img/cursor3red.bmp", Reader::Bmp},
    {&RenderTextures::debri0Texture, "img/debri0.tga", Reader::Tga},
    {&RenderTextures::radarTexture, "img/Hradar.bmp", Reader::Bmp},
    {&RenderTextures::energyBarTexture, "img/energybar.bmp", Reader::Bmp},
    {&RenderTextures::blipTexture, "img/blimp.bmp", Reader::Bmp},
    {&RenderTextures::engineTexture, "img/eng1.bmp", Reader::Bmp},
    {&RenderTextures::shockTexture, "img/shock.bmp", Reader::Bmp},
    {&RenderTextures::normalMapTexture, "img/normal.tga", Reader::Tga},
    {&RenderTextures::ventTexture, "img/ventf.bmp", Reader::Bmp},
    {&RenderTextures::ventCoreTexture, "img/ventc.bmp", Reader::Bmp},
    {&RenderTextures::menuTexture, "img/menu1.bmp", Reader::Bmp},
    {&RenderTextures::panelTexture, "img/menum.bmp", Reader::Bmp},
    {&RenderTextures::buttonTexture, "img/menuc.bmp", Reader::Bmp},
    {&RenderTextures::optionTexture, "img/menuo.bmp", Reader::Bmp},
    {&RenderTextures::sparkTexture, "img/spark.bmp", Reader::Bmp},
};

constexpr int kFontHeights[3] = {14, 18, 22};
constexpr GLsizei kFontGlyphs = 96;  // character codes 32..127
constexpr int kFirstGlyph = 32;

void ShowBmpError(const char* text) {
  platform::ShowMessageBox(text, "Error", platform::BoxButtons::Ok, platform::BoxIcon::Exclamation);
}

// The unpack alignment is 4 by default; our pixel rows are packed.
struct PackedRowsUpload {
  // The destructor puts back the alignment read here, so the packed setting lasts only for the
  // block that holds the guard.
  GLint saved = 4;
  PackedRowsUpload() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
    // An RGB row of width 5 is 15 bytes; with alignment 4, GL would step 16 bytes per row and
    // drift through the pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  }
  ~PackedRowsUpload() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }
};

}  // namespace

// Every failure path returns false with *image reset to an empty BmpImage; only a decode result of
// Ok returns true.
bool ReadBmpImage(const char* path, BmpImage* image) {
  *image = BmpImage{};
  if (path == nullptr) return false;
  // A missing file is passed over without a word.
  FILE* probe = std::fopen(path, "r");
  if (!probe) return false;
  std::fclose(probe);

  std::vector<uint8_t> bytes;
  const FileRead read = ReadWholeFile(path, &bytes);
  if (read == FileRead::OutOfMemory) {
    ShowBmpError("Out of memory.");
    return false;
  }
  // A folder or a read error fails as a file that cannot be opened; an
  // empty file cannot be mapped either.
  if (read != FileRead::Ok || bytes.empty()) {
    const char* format = "Failed to open DIB file %s.\n";
    // The buffer is sized for the format, the path and a terminator, and snprintf cuts the text to
    // that size either way.
    std::vector<char> text(std::strlen(format) + std::strlen(path) + 1);
    std::snprintf(text.data(), text.size(), format, path);
    ShowBmpError(text.data());
    return false;
  }
  // Each decode result gets its own message box; the return after the switch covers a value
  // outside the listed cases.
  switch (DecodeBmp(bytes.data(), bytes.size(), image)) {
    case BmpDecodeResult::Ok:
      return true;
    case BmpDecodeResult::UnknownFormat:
      ShowBmpError("Unknown DIB file format.");
      return false;
    case BmpDecodeResult::ConversionError:
      ShowBmpError("Image file conversion error.");
      return false;
    case BmpDecodeResult::OutOfMemory:
      ShowBmpError("Out of memory.");
      return false;
  }
  return false;
}

// Returns 0 when the file cannot be read, before any name is generated. A BMP is uploaded as a
// single level with linear filters and no mipmaps.
TextureId LoadBmpTexture(Renderer& renderer, const char* path) {
  BmpImage image;
  if (!ReadBmpImage(path, &image)) return 0;
  const GLuint texture = NewTexture(renderer.textures);
  glBindTexture(GL_TEXTURE_2D, texture);
  {
    PackedRowsUpload packed;
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

// Fails with kTgaFailure rather than 0 and shows no message; a TGA gets a full mipmap chain from
// gluBuild2DMipmaps.
TextureId LoadTgaTexture(Renderer& renderer, const char* path) {
  if (path == nullptr) return kTgaFailure;
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != FileRead::Ok) return kTgaFailure;
  TgaImage image;
  if (!DecodeTga(bytes.data(), bytes.size(), &image)) return kTgaFailure;
  // Releases the file's bytes before the upload, leaving only the decoded pixels in memory.
  bytes = std::vector<uint8_t>();

  // Four bytes per pixel keeps alpha; any other depth is uploaded as RGB, with the same enum used
  // as the internal format.
  const GLenum format = image.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
  const GLuint texture = NewTexture(renderer.textures);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  {
    // Rows of a 24-bit picture of odd width are not 4-byte multiples; with
    // the default alignment the mipmap builder would read past the buffer.
    PackedRowsUpload packed;
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), image.width, image.height, format,
                      GL_UNSIGNED_BYTE, image.pixels.data());
  }
  return texture;
}

TextureId LoadImageTexture(Renderer& renderer, const std::string& fileName, ImageFormat format) {
  return format == ImageFormat::Bmp ? LoadBmpTexture(renderer, fileName.c_str())
                                    : LoadTgaTexture(renderer, fileName.c_str());
}

// When a name qualifies as both kinds, the TGA load runs second and its result wins; when it
// qualifies as neither, kNoImageTexture is returned without loading anything.
TextureId LoadDesignImageTexture(Renderer& renderer, const std::string& fileName) {
  TextureId result = kNoImageTexture;
  const DesignImageKinds kinds = DesignImageKindsOf(fileName);
  if (kinds.bmp) result = LoadImageTexture(renderer, fileName, ImageFormat::Bmp);
  if (kinds.tga) result = LoadImageTexture(renderer, fileName, ImageFormat::Tga);
  return result;
}

namespace {

// Searches by exact name; a name missing from designImages is loaded and appended, so later
// lookups return the same texture until FreeTextures clears the list.
TextureId CachedDesignImageTexture(Renderer& renderer, const std::string& fileName) {
  std::vector<LoadedDesignImage>& loaded = renderer.textures.designImages;
  for (const LoadedDesignImage& image : loaded)
    if (image.fileName == fileName) return image.texture;
  const TextureId texture = LoadDesignImageTexture(renderer, fileName);
  loaded.push_back({fileName, texture});
  // The loaders bind behind the state cache's back.
  ForgetGlState(renderer.gl);
  return texture;
}

}  // namespace

void PrepareDesignImages(Renderer& renderer, const DesignCatalogue& catalogue) {
  RenderTextures& t = renderer.textures;
  // The same names in the same order mean preparedTextures already matches. Otherwise both lists
  // are rebuilt, so index i of the catalogue is index i of preparedTextures.
  if (t.preparedNames == catalogue.images) return;
  t.preparedTextures.clear();
  for (const std::string& name : catalogue.images)
    t.preparedTextures.push_back(CachedDesignImageTexture(renderer, name));
  // Assigned only after every texture is in place.
  t.preparedNames = catalogue.images;
}

TextureId DesignImageTexture(Renderer& renderer, const DesignCatalogue& catalogue,
                             ImageIndex imageIndex) {
  // A negative index, such as the -1 that DebrisImage gives for an unknown design, yields 0 here.
  const int32_t image = static_cast<int32_t>(imageIndex);
  if (image < 0 || static_cast<size_t>(image) >= catalogue.images.size()) return 0;
  const size_t at = static_cast<size_t>(image);
  const RenderTextures& t = renderer.textures;
  // One name compared: a lookup in a catalogue other than the one prepared
  // (a test's, a new game's) prepares that one.
  if (t.preparedTextures.size() != catalogue.images.size() ||
      t.preparedNames[at] != catalogue.images[at])
    PrepareDesignImages(renderer, catalogue);
  return renderer.textures.preparedTextures[at];
}

// Clearing the prepared lists makes the next DesignImageTexture call prepare again and pick up the
// replacement. The given texture is not added to madeTextures, so FreeTextures leaves it alone.
void SetDesignImageTexture(Renderer& renderer, const std::string& fileName, TextureId texture) {
  RenderTextures& t = renderer.textures;
  t.preparedNames.clear();
  t.preparedTextures.clear();
  for (LoadedDesignImage& image : t.designImages) {
    if (image.fileName == fileName) {
      image.texture = texture;
      return;
    }
  }
  t.designImages.push_back({fileName, texture});
}

void FreeTextures(Renderer& renderer) {
  std::vector<GLuint>& made = renderer.textures.madeTextures;
  // One delete call covers every recorded name; it is skipped when none were made.
  if (!made.empty()) glDeleteTextures(static_cast<GLsizei>(made.size()), made.data());
  made.clear();
  // The design images' textures went with them.
  renderer.textures.designImages.clear();
  renderer.textures.preparedNames.clear();
  renderer.textures.preparedTextures.clear();
}

void LoadTextures(Renderer& renderer) {
  // Fields are filled in table order. A BMP that fails leaves 0 in its field, and a TGA that fails
  // leaves kTgaFailure.
  for (const TextureSlot& s : kTextureSet) {
    renderer.textures.*s.slot = s.reader == Reader::Bmp ? LoadBmpTexture(renderer, s.file)
                                                        : LoadTgaTexture(renderer, s.file);
  }
  glActiveTextureARBPtr =
      reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::GetGlProcAddress("glActiveTextureARB"));
  glMultiTexCoord2fARBPtr = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
      platform::GetGlProcAddress("glMultiTexCoord2fARB"));
}

void BuildFonts(Renderer& renderer) {
  GLuint* fontListBase = renderer.textures.fontListBase;
  // Three blocks of 96 lists are made, one per kFontHeights entry and indexed by FontSize: Small
  // 14, Medium 18, Large 22.
  for (int i = 0; i < 3; ++i) fontListBase[i] = glGenLists(kFontGlyphs);
  // No font found: the lists stay empty and text draws nothing.
  for (int i = 0; i < 3; ++i)
    platform::BuildBitmapFont(kFontHeights[i], kFirstGlyph, kFontGlyphs, fontListBase[i]);
}

void FreeFonts(Renderer& renderer) {
  // Deletes the same three 96-list ranges that BuildFonts generated.
  for (int i = 0; i < 3; ++i) glDeleteLists(renderer.textures.fontListBase[i], kFontGlyphs);
}

void PrintText(Renderer& renderer, int font, const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  // A longer text is cut to the buffer.
  const int written = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (written < 0) return;
  // Saves the list base, so glPopAttrib undoes the shift below.
  glPushAttrib(GL_LIST_BIT);
  // Character code c then selects list base + (c - 32).
  glListBase(renderer.textures.fontListBase[font] - kFirstGlyph);
  // Uses strlen rather than written: when vsnprintf reports 300, only 255 characters fit before
  // the terminator.
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
  // The lists ran GL calls the state cache did not see.
  ForgetGlState(renderer.gl);
}
