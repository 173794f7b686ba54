// The one textured quad every pass draws: where its edges land and which
// texture row each pass shows along its top edge. Sprites, debris cells and
// the HUD show an image's first row at the top; the menus' panels and
// buttons show it at the bottom.
#include "render/menus.h"
#include "render/scene.h"
#include "render/sprite.h"
#include "tests/render/scene_support.h"
#include "tests/test_game.h"

namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kFirstRow{200, 40, 0};
const Rgb kLastRow{0, 60, 220};

class QuadTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    glColor3f(1, 1, 1);
  }
};

struct WindowCase {
  const char* name;
  TextureWindow window;
  Rgb top, bottom;
};

TEST_F(QuadTest, TextureWindowPutsTheChosenRowAlongTheTopEdge) {
  glBindTexture(GL_TEXTURE_2D, TopBottom(kFirstRow, kLastRow));
  const WindowCase cases[] = {
      {"whole image", TextureWindow{}, kFirstRow, kLastRow},
      {"first row at the bottom", kFirstRowAtBottom, kLastRow, kFirstRow},
      {"first row only", {.tTop = 0, .tBottom = 0.5f}, kFirstRow, kFirstRow},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawQuad(renderer, CentredEdges(40, 30), c.window);
    EXPECT_EQ(PixelAt(-35, 25), c.top);
    EXPECT_EQ(PixelAt(35, 25), c.top);
    EXPECT_EQ(PixelAt(-35, -25), c.bottom);
    EXPECT_EQ(PixelAt(35, -25), c.bottom);
    EXPECT_EQ(PixelAt(45, 0), kBlack);
    EXPECT_EQ(PixelAt(0, 35), kBlack);
  }
}

TEST_F(QuadTest, EdgesNeedNotBeCentred) {
  // As the HUD's bars are drawn: anchored at the right end, on the origin.
  glBindTexture(GL_TEXTURE_2D, Solid(90, 90, 90));
  DrawQuad(renderer, {.left = -60, .right = 0, .top = 8, .bottom = -8});
  EXPECT_EQ(PixelAt(-59, 7), (Rgb{90, 90, 90}));
  EXPECT_EQ(PixelAt(-1, -8), (Rgb{90, 90, 90}));
  EXPECT_EQ(PixelAt(1, 0), kBlack);
  EXPECT_EQ(PixelAt(-61, 0), kBlack);
  EXPECT_EQ(PixelAt(-30, 9), kBlack);
  EXPECT_EQ(PixelAt(-30, -10), kBlack);
}

TEST_F(QuadTest, SpritesShowTheFirstRowAtTheTop) {
  glBindTexture(GL_TEXTURE_2D, TopBottom(kFirstRow, kLastRow));
  DrawSprite(renderer, 100, -50, 0, 20, 20);
  EXPECT_EQ(PixelAt(100, -50 + 15), kFirstRow);
  EXPECT_EQ(PixelAt(100, -50 - 15), kLastRow);
}

TEST_F(QuadTest, DebrisShowsItsCellTheRightWayUp) {
  // An 8 x 8 texel sheet: 4 x 4 cells of 2 x 2 texels, each cell's upper
  // texel row kFirstRow and its lower one kLastRow.
  std::vector<Rgb> texels;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) texels.push_back(row % 2 == 0 ? kFirstRow : kLastRow);
  Debris& d = game.world.debris.emplace_back();
  d.design = DesignWithDebrisImage(game, Grid(8, 8, texels));
  d.frameA = 2;
  d.frameB = 1;
  d.width = d.height = 20;
  d.lifetime = 10;
  DrawDebris(game, renderer);
  EXPECT_EQ(PixelAt(0, 15), kFirstRow);
  EXPECT_EQ(PixelAt(0, -15), kLastRow);
}

TEST_F(QuadTest, PanelsShowTheFirstRowAtTheBottom) {
  // White first row, black last row; the panel tints it (0.2, 0.5, 1.0).
  renderer.textures.panelTexture = TopBottom({255, 255, 255}, kBlack);
  DrawPanel(renderer, 0, 0, 40, 40);
  EXPECT_EQ(PixelAt(0, 30), kBlack);
  EXPECT_EQ(PixelAt(0, -30), (Rgb{51, 128, 255}));
}

}  // namespace
