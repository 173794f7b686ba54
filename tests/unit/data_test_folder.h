// Test helpers for the data files: a temporary game folder that the test runs
// in (Data/ paths are relative to the working directory), and a design
// texture loader that records the image names it is asked for (no GL).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/reset.h"
#include "data/design_textures.h"
#include "tests/test_game.h"

namespace datatest {

inline std::vector<std::string>& RequestedTextures() {
  static std::vector<std::string> names;
  return names;
}

inline std::map<std::string, TextureId>& TextureIds() {
  static std::map<std::string, TextureId> ids;
  return ids;
}

// Same name, same id; ids start at 1000 in the order names are first seen.
inline TextureId RecordingLoader(void*, const std::string& name, ImageFormat) {
  RequestedTextures().push_back(name);
  auto found = TextureIds().find(name);
  if (found != TextureIds().end()) return found->second;
  TextureId id = 1000 + static_cast<TextureId>(TextureIds().size());
  TextureIds()[name] = id;
  return id;
}

// Every name LoadDesignTexture was asked for, first requests only, in order.
inline std::vector<std::string> CachedTextureNames() {
  std::vector<std::string> names;
  for (const DesignTextureEntry& entry : DesignTextureCache()) names.push_back(entry.fileName);
  return names;
}

// Runs each test inside a fresh temporary folder with an empty Data/.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    RequestedTextures().clear();
    TextureIds().clear();
    SetDesignImageLoader(RecordingLoader, nullptr);
    oldDir = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ironveil-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::create_directory(dir / "Data");
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
    SetDesignImageLoader(nullptr, nullptr);
    ResetGameState(game);
  }

  // Writes Data/<name> with exactly this text (no line end added).
  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(dir / "Data" / name, std::ios::binary);
    out << text;
  }

  std::filesystem::path oldDir, dir;
};

}  // namespace datatest
