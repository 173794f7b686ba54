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

TextureId nebulaTexture, starfieldTexture, spaceLayerTexture, spaceLayer2Texture, phaserTexture,
    planetTexture, cursorTexture, flameTexture, ringTexture, phaser2Texture, cursorSightTexture,
    cursorMaskTexture, cursorSightRedTexture, cursorRedTexture, debri0Texture, radarTexture,
    energyBarTexture, blipTexture, engineTexture, shockTexture, normalMapTexture, ventTexture,
    ventCoreTexture, menuTexture, panelTexture, buttonTexture, optionTexture, sparkTexture;
PFNGLACTIVETEXTUREARBPROC glActiveTextureARBPtr = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARBPtr = nullptr;
GLuint fontListBase[3] = {0, 0, 0};

namespace {

// Every texture name the loaders made, for FreeTextures.
std::vector<GLuint> madeTextures;

// Every design image loaded, and the texture of each image of the catalogue
// last drawn, by image index.
std::vector<LoadedDesignImage> loadedDesignImages;
std::vector<std::string> preparedNames;
std::vector<TextureId> preparedTextures;

TextureId CachedDesignImageTexture(const std::string& fileName) {
  for (const LoadedDesignImage& loaded : loadedDesignImages)
    if (loaded.fileName == fileName) return loaded.texture;
  const TextureId texture = LoadDesignImageTexture(fileName);
  loadedDesignImages.push_back({fileName, texture});
  // The loaders bind behind the state cache's back.
  ForgetGlState();
  return texture;
}

GLuint NewTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (texture != 0) madeTextures.push_back(texture);
  return texture;
}

enum class Reader { Bmp, Tga };
struct TextureSlot {
  TextureId* slot;
  const char* file;
  Reader reader;
};

// In load order: the texture names are generated in this order.
const TextureSlot kTextureSet[] = {
    {&nebulaTexture, "img/nebula2.bmp", Reader::Bmp},
    {&starfieldTexture, "img/space7.bmp", Reader::Bmp},
    {&spaceLayerTexture, "img/spacelayer.bmp", Reader::Bmp},
    {&spaceLayer2Texture, "img/spacelayer2.bmp", Reader::Bmp},
    {&phaserTexture, "img/phaser.bmp", Reader::Bmp},
    {&planetTexture, "img/planet3.tga", Reader::Tga},
    {&cursorTexture, "img/cursor2.bmp", Reader::Bmp},
    {&flameTexture, "img/xp1.bmp", Reader::Bmp},
    {&ringTexture, "img/xp4.bmp", Reader::Bmp},
    {&phaser2Texture, "img/phaser2.bmp", Reader::Bmp},
    {&cursorSightTexture, "img/cursor3.bmp", Reader::Bmp},
    {&cursorMaskTexture, "img/cursormask.bmp", Reader::Bmp},
    {&cursorSightRedTexture, "img/cursor3red.bmp", Reader::Bmp},
    {&cursorRedTexture, "img/cursor3red.bmp", Reader::Bmp},
    {&debri0Texture, "img/debri0.tga", Reader::Tga},
    {&radarTexture, "img/Hradar.bmp", Reader::Bmp},
    {&energyBarTexture, "img/energybar.bmp", Reader::Bmp},
    {&blipTexture, "img/blimp.bmp", Reader::Bmp},
    {&engineTexture, "img/eng1.bmp", Reader::Bmp},
    {&shockTexture, "img/shock.bmp", Reader::Bmp},
    {&normalMapTexture, "img/normal.tga", Reader::Tga},
    {&ventTexture, "img/ventf.bmp", Reader::Bmp},
    {&ventCoreTexture, "img/ventc.bmp", Reader::Bmp},
    {&menuTexture, "img/menu1.bmp", Reader::Bmp},
    {&panelTexture, "img/menum.bmp", Reader::Bmp},
    {&buttonTexture, "img/menuc.bmp", Reader::Bmp},
    {&optionTexture, "img/menuo.bmp", Reader::Bmp},
    {&sparkTexture, "img/spark.bmp", Reader::Bmp},
};

constexpr int kFontHeights[3] = {14, 18, 22};
constexpr GLsizei kFontGlyphs = 96;  // character codes 32..127
constexpr int kFirstGlyph = 32;

void ShowBmpError(const char* text) {
  platform::ShowMessageBox(text, "Error", platform::BoxButtons::Ok, platform::BoxIcon::Exclamation);
}

// The unpack alignment is 4 by default; our pixel rows are packed.
struct PackedRowsUpload {
  GLint saved = 4;
  PackedRowsUpload() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  }
  ~PackedRowsUpload() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }
};

}  // namespace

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
    std::vector<char> text(std::strlen(format) + std::strlen(path) + 1);
    std::snprintf(text.data(), text.size(), format, path);
    ShowBmpError(text.data());
    return false;
  }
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

TextureId LoadBmpTexture(const char* path) {
  BmpImage image;
  if (!ReadBmpImage(path, &image)) return 0;
  const GLuint texture = NewTexture();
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

TextureId LoadTgaTexture(const char* path) {
  if (path == nullptr) return kTgaFailure;
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != FileRead::Ok) return kTgaFailure;
  TgaImage image;
  if (!DecodeTga(bytes.data(), bytes.size(), &image)) return kTgaFailure;
  bytes = std::vector<uint8_t>();

  const GLenum format = image.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
  const GLuint texture = NewTexture();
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

TextureId LoadImageTexture(const std::string& fileName, ImageFormat format) {
  return format == ImageFormat::Bmp ? LoadBmpTexture(fileName.c_str())
                                    : LoadTgaTexture(fileName.c_str());
}

TextureId LoadDesignImageTexture(const std::string& fileName) {
  TextureId result = kNoImageTexture;
  const DesignImageKinds kinds = DesignImageKindsOf(fileName);
  if (kinds.bmp) result = LoadImageTexture(fileName, ImageFormat::Bmp);
  if (kinds.tga) result = LoadImageTexture(fileName, ImageFormat::Tga);
  return result;
}

void PrepareDesignImages(const DesignCatalogue& catalogue) {
  if (preparedNames == catalogue.images) return;
  preparedTextures.clear();
  for (const std::string& name : catalogue.images)
    preparedTextures.push_back(CachedDesignImageTexture(name));
  preparedNames = catalogue.images;
}

TextureId DesignImageTexture(const DesignCatalogue& catalogue, ImageIndex imageIndex) {
  const int32_t image = static_cast<int32_t>(imageIndex);
  if (image < 0 || static_cast<size_t>(image) >= catalogue.images.size()) return 0;
  // One name compared: a lookup in a catalogue other than the one prepared
  // (a test's, a new game's) prepares that one.
  if (preparedTextures.size() != catalogue.images.size() ||
      preparedNames[static_cast<size_t>(image)] != catalogue.images[static_cast<size_t>(image)])
    PrepareDesignImages(catalogue);
  return preparedTextures[static_cast<size_t>(image)];
}

void SetDesignImageTexture(const std::string& fileName, TextureId texture) {
  for (LoadedDesignImage& loaded : loadedDesignImages) {
    if (loaded.fileName == fileName) {
      loaded.texture = texture;
      preparedNames.clear();
      preparedTextures.clear();
      return;
    }
  }
  loadedDesignImages.push_back({fileName, texture});
}

const std::vector<LoadedDesignImage>& LoadedDesignImages() { return loadedDesignImages; }

void FreeTextures() {
  if (!madeTextures.empty())
    glDeleteTextures(static_cast<GLsizei>(madeTextures.size()), madeTextures.data());
  madeTextures.clear();
}

void LoadTextures() {
  for (const TextureSlot& s : kTextureSet)
    *s.slot = s.reader == Reader::Bmp ? LoadBmpTexture(s.file) : LoadTgaTexture(s.file);
  glActiveTextureARBPtr =
      reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::GetGlProcAddress("glActiveTextureARB"));
  glMultiTexCoord2fARBPtr = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
      platform::GetGlProcAddress("glMultiTexCoord2fARB"));
}

void BuildFonts() {
  for (int i = 0; i < 3; ++i) fontListBase[i] = glGenLists(kFontGlyphs);
  // No font found: the lists stay empty and text draws nothing.
  for (int i = 0; i < 3; ++i)
    platform::BuildBitmapFont(kFontHeights[i], kFirstGlyph, kFontGlyphs, fontListBase[i]);
}

void FreeFonts() {
  for (int i = 0; i < 3; ++i) glDeleteLists(fontListBase[i], kFontGlyphs);
}

void PrintText(int font, const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  // A longer text is cut to the buffer.
  const int written = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (written < 0) return;
  glPushAttrib(GL_LIST_BIT);
  // Character code c then selects list base + (c - 32).
  glListBase(fontListBase[font] - kFirstGlyph);
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
  // The lists ran GL calls the state cache did not see.
  ForgetGlState();
}

void ResetTextureState() {
  madeTextures.clear();
  loadedDesignImages.clear();
  preparedNames.clear();
  preparedTextures.clear();
  for (const TextureSlot& s : kTextureSet) *s.slot = 0;
  glActiveTextureARBPtr = nullptr;
  glMultiTexCoord2fARBPtr = nullptr;
  for (GLuint& base : fontListBase) base = 0;
}

RenderResources KeepRenderResources() {
  RenderResources kept;
  for (const TextureSlot& s : kTextureSet) kept.slots.push_back(*s.slot);
  kept.made = madeTextures;
  kept.designImages = loadedDesignImages;
  for (int i = 0; i < 3; ++i) kept.fonts[i] = fontListBase[i];
  kept.activeTexture = glActiveTextureARBPtr;
  kept.multiTexCoord = glMultiTexCoord2fARBPtr;
  return kept;
}

void RestoreRenderResources(const RenderResources& kept) {
  size_t i = 0;
  for (const TextureSlot& s : kTextureSet) *s.slot = i < kept.slots.size() ? kept.slots[i++] : 0;
  madeTextures = kept.made;
  loadedDesignImages = kept.designImages;
  preparedNames.clear();
  preparedTextures.clear();
  for (int f = 0; f < 3; ++f) fontListBase[f] = kept.fonts[f];
  glActiveTextureARBPtr = kept.activeTexture;
  glMultiTexCoord2fARBPtr = kept.multiTexCoord;
}
