// Design images: the catalogue lists each file name once, by index; the
// renderer loads each name once, by the kinds its name picks, and answers a
// catalogue's index with that name's texture. No GL here: only names whose
// files are missing are loaded, which fail before any GL call.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "data/designs.h"
#include "render/textures.h"
#include "tests/test_game.h"

namespace {

class DesignImage : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
  Renderer renderer;
};

TEST_F(DesignImage, CatalogueListsEachNameOnceAndNamesDifferByCase) {
  DesignCatalogue c;
  EXPECT_EQ(AddDesignImage(c, "Ship.bmp"), ImageIndex{0});
  EXPECT_EQ(AddDesignImage(c, "ship.bmp"), ImageIndex{1});
  EXPECT_EQ(AddDesignImage(c, "Ship.bmp"), ImageIndex{0});
  // A name ends at its first NUL, as the file name it is.
  EXPECT_EQ(AddDesignImage(c, std::string("ship.bmp\0x", 10)), ImageIndex{1});
  EXPECT_EQ(AddDesignImage(c, ""), ImageIndex{2});
  EXPECT_EQ(c.images, (std::vector<std::string>{"Ship.bmp", "ship.bmp", ""}));
  // Moved with the designs; cleared with them.
  DesignCatalogue moved = std::move(c);
  EXPECT_EQ(moved.images.size(), 3u);
  EXPECT_TRUE(c.images.empty());
  ClearDesigns(moved);
  EXPECT_TRUE(moved.images.empty());
}

TEST_F(DesignImage, RendererLoadsByKindOnceAndKeepsFailures) {
  struct Case {
    const char* name;
    TextureId texture;
  };
  const Case cases[] = {
      {"SHIP.BMP", kNoImageTexture},  // neither kind: never read
      {"ship.png", kNoImageTexture},
      {"", kNoImageTexture},
      {"no/such/hull.bmp", 0},                 // a BMP that fails
      {"no/such/hull.tga", kTgaFailure},       // a TGA that fails
      {"no/such/bmp/hull.tga", kTgaFailure},   // both kinds: the TGA's result
      {"no/such/hull.tga.bmp", kTgaFailure},
  };
  DesignCatalogue c;
  for (const Case& k : cases) AddDesignImage(c, k.name);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(DesignImageTexture(renderer, c, static_cast<ImageIndex>(i)), cases[i].texture);
  }
  ASSERT_EQ(renderer.textures.designImages.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(renderer.textures.designImages[i].fileName, cases[i].name);
  // Asked again, and by a second catalogue: nothing is loaded anew.
  DesignCatalogue again;
  AddDesignImage(again, "no/such/hull.tga");
  EXPECT_EQ(DesignImageTexture(renderer, again, ImageIndex{0}), kTgaFailure);
  EXPECT_EQ(renderer.textures.designImages.size(), std::size(cases));
  // An index outside the list binds nothing.
  EXPECT_EQ(DesignImageTexture(renderer, c, ImageIndex{-1}), 0u);
  EXPECT_EQ(DesignImageTexture(renderer, c, static_cast<ImageIndex>(std::size(cases))), 0u);
}

TEST_F(DesignImage, EachCatalogueGetsItsOwnImagesWhateverWasDrawnBefore) {
  SetDesignImageTexture(renderer, "a.bmp", 11);
  SetDesignImageTexture(renderer, "b.bmp", 22);
  DesignCatalogue first, second;
  AddDesignImage(first, "a.bmp");
  AddDesignImage(first, "b.bmp");
  AddDesignImage(second, "b.bmp");  // the same size, the other order
  AddDesignImage(second, "a.bmp");
  EXPECT_EQ(DesignImageTexture(renderer, first, ImageIndex{0}), 11u);
  EXPECT_EQ(DesignImageTexture(renderer, second, ImageIndex{0}), 22u);
  EXPECT_EQ(DesignImageTexture(renderer, first, ImageIndex{1}), 22u);
  EXPECT_EQ(DesignImageTexture(renderer, second, ImageIndex{1}), 11u);
}

TEST_F(DesignImage, FreedTexturesAreNotAnsweredAgain) {
  DesignCatalogue c;
  AddDesignImage(c, "SHIP.BMP");
  SetDesignImageTexture(renderer, "hull.bmp", 9);
  EXPECT_EQ(DesignImageTexture(renderer, c, ImageIndex{0}), kNoImageTexture);
  ASSERT_EQ(renderer.textures.designImages.size(), 2u);
  FreeTextures(renderer);
  EXPECT_TRUE(renderer.textures.designImages.empty());
  EXPECT_TRUE(renderer.textures.preparedTextures.empty());
}

}  // namespace
