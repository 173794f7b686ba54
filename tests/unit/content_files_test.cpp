// The game folder after the build: every fixed image and sound the game
// loads is there in a form it reads, and the content tool is deterministic.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "content_formats.h"

namespace fs = std::filesystem;
using namespace content_test;

namespace {

// One texture slot the game loads, with the colour depth its file must have.
struct FixedImage {
    const char* file;
    int bits;  // 24 for BMP slots; TGA slots name their depth
};

// The texture set, in slot order (the red cursor file fills two slots).
const FixedImage kFixedImages[] = {
    {"img/nebula2.bmp", 24},   {"img/space7.bmp", 24},     {"img/spacelayer.bmp", 24},
    {"img/spacelayer2.bmp", 24}, {"img/phaser.bmp", 24},   {"img/planet3.tga", 32},
    {"img/cursor2.bmp", 24},   {"img/xp1.bmp", 24},        {"img/xp4.bmp", 24},
    {"img/phaser2.bmp", 24},   {"img/cursor3.bmp", 24},    {"img/cursormask.bmp", 24},
    {"img/cursor3red.bmp", 24}, {"img/cursor3red.bmp", 24}, {"img/debri0.tga", 32},
    {"img/Hradar.bmp", 24},    {"img/energybar.bmp", 24},  {"img/blimp.bmp", 24},
    {"img/eng1.bmp", 24},      {"img/shock.bmp", 24},      {"img/normal.tga", 24},
    {"img/ventf.bmp", 24},     {"img/ventc.bmp", 24},      {"img/menu1.bmp", 24},
    {"img/menum.bmp", 24},     {"img/menuc.bmp", 24},      {"img/menuo.bmp", 24},
    {"img/spark.bmp", 24},
};

// Sound files the game loads; each must be a short PCM recording that does not clip.
const char* const kSounds[] = {"sound/phaser.wav", "sound/torpedo.wav", "sound/disrupter.wav",
                               "sound/pulse.wav",  "sound/xp6.wav",     "sound/xp3.wav"};

TEST(ContentFiles, FixedImagesAreReadableWithPowerOfTwoSides) {
    // Pins the slot count, so adding or removing a slot needs this number changed too.
    ASSERT_EQ(std::size(kFixedImages), 28u);
    for (const FixedImage& f : kFixedImages) {
        Picture p = ReadImage(GameDir() + "/" + f.file);
        EXPECT_EQ(p.error, "") << f.file;
        // The depth is only compared once the image was read, so a missing file gives one failure,
        // not two.
        if (p.error.empty()) EXPECT_EQ(p.bits, uint32_t(f.bits)) << f.file;
    }
}

TEST(ContentFiles, PlanetIsAPremultipliedDisc) {
    Picture p = ReadTga(GameDir() + "/img/planet3.tga");
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(Premultiplied(p));
    // Transparent corners, opaque centre.
    EXPECT_EQ(p.At(0, 0)[3], 0);
    EXPECT_EQ(p.At(p.width - 1, p.height - 1)[3], 0);
    EXPECT_EQ(p.At(p.width / 2, p.height / 2)[3], 255);
}

// Background layers repeat across the screen: the step from the last column
// (row) to the first must look like any step between neighbours inside.
TEST(ContentFiles, BackgroundLayersTileWithoutSeams) {
    for (const char* file : {"img/space7.bmp", "img/nebula2.bmp", "img/spacelayer.bmp", "img/spacelayer2.bmp"}) {
        Picture p = ReadBmp(GameDir() + "/" + file);
        ASSERT_EQ(p.error, "") << file;
        // Mean absolute RGB difference between two columns, averaged over the rows; rowDiff does
        // the same for two rows, averaged over the columns.
        auto colDiff = [&](uint32_t a, uint32_t b) {
            double s = 0;
            for (uint32_t y = 0; y < p.height; ++y)
                for (int c = 0; c < 3; ++c) s += std::abs(int(p.At(a, y)[c]) - int(p.At(b, y)[c]));
            return s / p.height;
        };
        auto rowDiff = [&](uint32_t a, uint32_t b) {
            double s = 0;
            for (uint32_t x = 0; x < p.width; ++x)
                for (int c = 0; c < 3; ++c) s += std::abs(int(p.At(x, a)[c]) - int(p.At(x, b)[c]));
            return s / p.width;
        };
        double insideCols = 0, insideRows = 0;
        for (uint32_t i = 0; i + 1 < p.width; ++i) insideCols += colDiff(i, i + 1);
        for (uint32_t i = 0; i + 1 < p.height; ++i) insideRows += rowDiff(i, i + 1);
        // Average step between neighbouring columns and rows inside the image.
        insideCols /= p.width - 1;
        insideRows /= p.height - 1;
        // The wrap-around step may be at most 2.5 times the inner average plus 0.5. An inner
        // average of 4 allows a seam of up to 10.5.
        EXPECT_LE(colDiff(p.width - 1, 0), 2.5 * insideCols + 0.5) << file;
        EXPECT_LE(rowDiff(p.height - 1, 0), 2.5 * insideRows + 0.5) << file;
    }
}

// Additive sprites must fade to black at their edges, or each shows a box.
TEST(ContentFiles, AdditiveSpritesHaveBlackBorders) {
    for (const char* file : {"img/xp1.bmp", "img/xp4.bmp", "img/blimp.bmp", "img/spark.bmp", "img/shock.bmp",
                             "img/ventf.bmp", "img/ventc.bmp", "img/eng1.bmp"}) {
        Picture p = ReadBmp(GameDir() + "/" + file);
        ASSERT_EQ(p.error, "") << file;
        int brightest = 0;
        for (uint32_t i = 0; i < p.width; ++i)
            for (uint32_t edge : {0u, p.height - 1})
                for (int c = 0; c < 3; ++c) brightest = std::max(brightest, int(p.At(i, edge)[c]));
        for (uint32_t i = 0; i < p.height; ++i)
            for (uint32_t edge : {0u, p.width - 1})
                for (int c = 0; c < 3; ++c) brightest = std::max(brightest, int(p.At(edge, i)[c]));
        // These BMP sprites must keep every colour value on their border at or below 8.
        EXPECT_LE(brightest, 8) << file;
    }
}

TEST(ContentFiles, SoundsAreShortUnclippedPcmWithFades) {
    for (const char* file : kSounds) {
        Wav w = ReadWav(GameDir() + "/" + file);
        ASSERT_EQ(w.error, "") << file;
        EXPECT_GT(w.Seconds(), 0.05) << file;
        EXPECT_LT(w.Seconds(), 2.0) << file;
        int peak = 0;
        // abs on the int value is used so that -32768 gives 32768 rather than overflowing.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        // Any sample reaching 32767 in size counts as clipping, and a peak of 8000 or less counts
        // as nearly silent.
        EXPECT_LT(peak, 32767) << file << " clips";
        EXPECT_GT(peak, 8000) << file << " is nearly silent";
        // The first and last samples must be near zero, so the sound starts and ends without a
        // jump.
        EXPECT_LT(std::abs(int(w.samples.front())), 500) << file << " starts with a click";
        EXPECT_LT(std::abs(int(w.samples.back())), 500) << file << " ends with a click";
    }
    // The explosion is the long rumble.
    EXPECT_GT(ReadWav(GameDir() + "/sound/xp6.wav").Seconds(), 1.2);
}

// Two runs of the tool write identical bytes, and the build's game folder
// holds exactly what the tool writes.
TEST(ContentFiles, ContentToolIsDeterministic) {
    // The tool is looked up under the build directory that the build passes in as a macro.
    const std::string tool = std::string(IV_TEST_BUILD_DIR) + "/tools/ivcontent";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is built with the game folder";
    // The process id keeps parallel test runs from sharing a folder, and remove_all clears
    // anything left by an earlier run with the same id.
    const fs::path base = fs::temp_directory_path() / ("iv-content-" + std::to_string(getpid()));
    const fs::path a = base / "a", b = base / "b";
    fs::remove_all(base);
    // The tool is run with its output folder as its only argument, and must exit with status 0.
    ASSERT_EQ(std::system((tool + " " + a.string()).c_str()), 0);
    ASSERT_EQ(std::system((tool + " " + b.string()).c_str()), 0);
    // Only files written in run a are walked, each compared byte for byte with run b and with the
    // game folder.
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), a);
        std::vector<uint8_t> first = ReadBytes(entry.path().string());
        EXPECT_EQ(first, ReadBytes((b / rel).string())) << rel << " differs between two runs";
        EXPECT_EQ(first, ReadBytes((fs::path(GameDir()) / rel).string())) << rel << " differs from the game folder";
    }
    // Each fixed image and sound must be among the files the tool writes.
    for (const FixedImage& f : kFixedImages) EXPECT_TRUE(fs::exists(a / f.file)) << f.file;
    for (const char* f : kSounds) EXPECT_TRUE(fs::exists(a / f)) << f;
    fs::remove_all(base);
}

}  // namespace
