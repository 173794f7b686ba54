// OpenGL and GLU headers for the game's drawing code.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <cstdint>

// A GL texture name, or one of the loaders' failure values.
using TextureId = uint32_t;

enum class ImageFormat { Bmp, Tga };
