// Bitmap fonts: the face "Arial" found through fontconfig, rendered
// monochrome by FreeType into one glBitmap display list per character.
#include "platform/fonts.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace platform {
namespace {

// The file and face index fontconfig picks for "Arial"; false when none.
bool FindArial(std::string* file, int* index) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  bool found = false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
      FcChar8* path = nullptr;
      int faceIndex = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
        *file = reinterpret_cast<const char*>(path);
        *index = faceIndex;
        found = true;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

void EmptyLists(int count, unsigned listBase) {
  for (int i = 0; i < count; ++i) {
    glNewList(listBase + static_cast<unsigned>(i), GL_COMPILE);
    glEndList();
  }
}

// One character's list: its bitmap with the baseline at the raster
// position, then the raster position moved on by the advance.
void CompileGlyph(FT_Face face, unsigned long code, unsigned list) {
  glNewList(list, GL_COMPILE);
  if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const int rowBytes = (width + 7) / 8;
    // GL wants the bottom row first; FreeType hands the top row first.
    std::vector<GLubyte> flipped(static_cast<size_t>(rowBytes) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      const unsigned char* source = bitmap.pitch >= 0
                                        ? bitmap.buffer + r * bitmap.pitch
                                        : bitmap.buffer + (rows - 1 - r) * -bitmap.pitch;
      GLubyte* target = flipped.data() + static_cast<size_t>(rows - 1 - r) * rowBytes;
      for (int b = 0; b < rowBytes; ++b) target[b] = source[b];
    }
    const float xorig = static_cast<float>(-slot->bitmap_left);
    const float yorig = static_cast<float>(rows - slot->bitmap_top);
    const float advance = static_cast<float>((slot->advance.x + 32) >> 6);
    glBitmap(width, rows, xorig, yorig, advance, 0.0f, rows > 0 ? flipped.data() : nullptr);
  }
  glEndList();
}

}  // namespace

bool BuildBitmapFont(int pixelHeight, int first, int count, unsigned listBase) {
  if (count <= 0 || first < 0) return false;
  std::string file;
  int faceIndex = 0;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  const bool ready = pixelHeight > 0 && FindArial(&file, &faceIndex) &&
                     FT_Init_FreeType(&library) == 0 &&
                     FT_New_Face(library, file.c_str(), faceIndex, &face) == 0 &&
                     FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) == 0;
  if (!ready) {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    EmptyLists(count, listBase);
    return false;
  }

  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  for (int i = 0; i < count; ++i) {
    // The game's texts are plain ASCII, the same codes in Unicode.
    const unsigned long code = static_cast<unsigned long>(first + i);
    CompileGlyph(face, code, listBase + static_cast<unsigned>(i));
  }
  glPopClientAttrib();

  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace platform
