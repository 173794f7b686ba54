// Test helpers for the data files: a temporary game folder that the test runs
// in (Data/ paths are relative to the working directory).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/reset.h"
#include "tests/test_game.h"

namespace datatest {

// Runs each test inside a fresh temporary folder with an empty Data/.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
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
