/*
 * Checks the design texture cache through a fake loader that SetUp installs. A name is loaded at
 * most once, and its result is kept in DesignTextureCache in the order names were first asked for,
 * failures included. The reader is picked by a lower-case extension found anywhere in the name; a
 * name with neither extension gets the no-image texture and no load. ResetGameState empties the
 * cache and removes the loader.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "data/design_textures.h"
#include "render/textures.h"
#include "tests/test_game.h"

namespace {

// Stands in for the two readers: hands out 100, 101, ... and records each
// request; names starting with "bad" fail the way a TGA does.
std::vector<std::string> requests;
// Shared with FakeLoader and reset to 100 in SetUp, so the ids the cases expect (100 for the first
// load, 101 for the second) hold in any test order.
TextureId nextTexture = 100;
TextureId FakeLoader(void*, const std::string& fileName, ImageFormat) {
  requests.push_back(fileName);
  // rfind from position 0 matches only a name that begins with "bad", which stands for a failing
  // read.
  if (fileName.rfind("bad", 0) == 0) return kTgaFailure;
  return nextTexture++;
}

class DesignTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    requests.clear();
    nextTexture = 100;
    // This comes after ResetGameState, because the reset removes whatever loader was set, as the
    // last case shows.
    SetDesignImageLoader(FakeLoader, nullptr);
  }
  void TearDown() override { ResetGameState(game); }
};

TEST_F(DesignTexture, SameNameLoadsOnceAndNamesDifferByCase) {
  const TextureId ship = LoadDesignTexture("Ship.bmp");
  EXPECT_EQ(LoadDesignTexture("Ship.bmp"), ship);
  const TextureId lower = LoadDesignTexture("ship.bmp");
  EXPECT_NE(lower, ship);
  EXPECT_EQ(LoadDesignTexture("ship.bmp"), lower);
  EXPECT_EQ(requests, (std::vector<std::string>{"Ship.bmp", "ship.bmp"}));

  ASSERT_EQ(DesignTextureCache().size(), 2u);
  EXPECT_EQ(DesignTextureCache()[0].fileName, "Ship.bmp");
  EXPECT_EQ(DesignTextureCache()[0].texture, ship);
  EXPECT_EQ(DesignTextureCache()[1].fileName, "ship.bmp");
  EXPECT_EQ(DesignTextureCache()[1].texture, lower);
}

TEST_F(DesignTexture, NamesWithoutLowerCaseExtensionGiveFiftyAndAreCached) {
  for (const char* name : {"SHIP.BMP", "ship.png", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadDesignTexture(name), kNoImageTexture);
    // The second call is answered from the cache. kNoImageTexture is 50 here, and the empty name
    // is cached like any other.
    EXPECT_EQ(LoadDesignTexture(name), 50u);
  }
  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(DesignTextureCache().size(), 3u);
  EXPECT_EQ(DesignTextureCache()[0].texture, 50u);
  EXPECT_EQ(DesignTextureCache()[2].fileName, "");
}

TEST_F(DesignTexture, ExtensionAnywhereInTheNameCounts) {
  // The folder name "bmpfolder" contains "bmp", so this .png name is read anyway and gets the
  // first id, 100.
  EXPECT_EQ(LoadDesignTexture("bmpfolder/hull.png"), 100u);
  EXPECT_EQ(LoadDesignTexture("hull.tga"), 101u);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(DesignTexture, NameWithBothIsLoadedTwiceAndKeepsTheSecondResult) {
  // Both reads run, handing out 100 and then 101. The cache keeps the later 101, and a third call
  // reads nothing.
  EXPECT_EQ(LoadDesignTexture("a.bmp.tga"), 101u);
  EXPECT_EQ(requests, (std::vector<std::string>{"a.bmp.tga", "a.bmp.tga"}));
  EXPECT_EQ(LoadDesignTexture("a.bmp.tga"), 101u);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(DesignTexture, FailedNameIsNotTriedAgain) {
  EXPECT_EQ(LoadDesignTexture("bad.tga"), kTgaFailure);
  EXPECT_EQ(LoadDesignTexture("bad.tga"), kTgaFailure);
  EXPECT_EQ(requests.size(), 1u);
  ASSERT_EQ(DesignTextureCache().size(), 1u);
  EXPECT_EQ(DesignTextureCache()[0].texture, kTgaFailure);
}

TEST_F(DesignTexture, ResetEmptiesTheCacheAndTakesAwayTheLoader) {
  LoadDesignTexture("Ship.bmp");
  ResetGameState(game);
  EXPECT_TRUE(DesignTextureCache().empty());
  // No loader is set again (the game's own needs a renderer): texture 0.
  EXPECT_EQ(LoadDesignTexture("no/such/Ship.bmp"), 0u);
  EXPECT_EQ(requests.size(), 1u);
  ASSERT_EQ(DesignTextureCache().size(), 1u);
}

}  // namespace
