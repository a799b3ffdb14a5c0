// The generated textures, read by the game's own bitmap reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "assets/generated.h"
#include "services/bitmap.h"

namespace {

using assets_test::DataFile;

constexpr int size = 128;

struct Texture {
    BitmapInfoHeader info;
    std::unique_ptr<unsigned char[]> rgb;

    explicit Texture(const std::string& name) : rgb(ReadBitmapFile(DataFile(name).c_str(), info)) {}
    // Column x is s = (x + 0.5) / 128; row y is t = (y + 0.5) / 128 (row 0 first in GL).
    const unsigned char* at(int x, int y) const { return rgb.get() + (y * size + x) * 3; }
    double luminance(int x, int y) const {
        const unsigned char* p = at(x, y);
        return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
    }
    double saturation(int x, int y) const {
        const unsigned char* p = at(x, y);
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi ? static_cast<double>(hi - lo) / hi : 0.0;
    }
};

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Mean step across the s = 0 / s = 1 seam against the mean step between neighbouring
// columns elsewhere, over rows [firstRow, lastRow).
double SeamToInteriorRatio(const Texture& t, int firstRow, int lastRow) {
    double seam = 0.0, interior = 0.0;
    for (int y = firstRow; y < lastRow; ++y) {
        seam += Difference(t.at(size - 1, y), t.at(0, y));
        for (int x = 0; x + 1 < size; ++x) interior += Difference(t.at(x, y), t.at(x + 1, y));
    }
    return (seam / (lastRow - firstRow)) / (interior / ((lastRow - firstRow) * (size - 1)) + 1e-9);
}

class TextureFile : public testing::TestWithParam<const char*> {};

TEST_P(TextureFile, Is128By128TwentyFourBitUncompressedBottomUp) {
    const std::vector<unsigned char> bytes = assets_test::ReadBytes(DataFile(GetParam()));
    ASSERT_EQ(bytes.size(), 54u + bitmapBufferSize);
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                          bytes[at + 3] << 24);
    };
    EXPECT_EQ(le32(2), bytes.size()) << "file size field";
    EXPECT_EQ(le32(10), 54u) << "pixel data offset";

    Texture texture(GetParam());
    ASSERT_NE(texture.rgb, nullptr);
    EXPECT_EQ(texture.info.size, 40u);
    EXPECT_EQ(texture.info.width, size);
    EXPECT_EQ(texture.info.height, size) << "positive height: rows stored bottom-up";
    EXPECT_EQ(texture.info.planes, 1);
    EXPECT_EQ(texture.info.bitCount, 24);
    EXPECT_EQ(texture.info.compression, 0u);
}

INSTANTIATE_TEST_SUITE_P(Generated, TextureFile, testing::Values("ball.bmp", "club.bmp"));

TEST(BallTexture, WrapsRoundTheSphereWithoutASeam) {
    const Texture ball("ball.bmp");
    ASSERT_NE(ball.rgb, nullptr);
    EXPECT_LT(SeamToInteriorRatio(ball, 0, size), 2.0);
}

TEST(BallTexture, EachPoleRowIsOneColour) {
    // The first and last rows lie within a degree of a pole: any pattern across
    // them would be pinched into a star there.
    const Texture ball("ball.bmp");
    ASSERT_NE(ball.rgb, nullptr);
    for (int y : {0, size - 1}) {
        int spread = 0;
        for (int x = 1; x < size; ++x)
            spread = std::max(spread, Difference(ball.at(0, y), ball.at(x, y)));
        EXPECT_LE(spread, 12) << "row " << y;
    }
}

TEST(BallTexture, IsWhiteWithOneBandRoundTheRestingBallsMiddle) {
    const Texture ball("ball.bmp");
    ASSERT_NE(ball.rgb, nullptr);
    int coloured = 0, white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (ball.saturation(x, y) > 0.5) ++coloured;
            if (ball.saturation(x, y) < 0.1 && ball.luminance(x, y) > 0.75) ++white;
        }
    }
    EXPECT_GT(white, size * size / 2);
    EXPECT_GT(coloured, size * size / 10);
    // A GLU sphere's s = 1/4 and 3/4 meridians are the ball's sides at rest (y = 0);
    // s = 0 and 1/2 are its top and bottom. The band is the horizontal great circle,
    // the one that every roll axis (always horizontal) lies in, so it always shows.
    const int equator = size / 2;
    EXPECT_GT(ball.saturation(size / 4, equator), 0.5);
    EXPECT_GT(ball.saturation(3 * size / 4, equator), 0.5);
    EXPECT_LT(ball.saturation(0, equator), 0.1);
    EXPECT_LT(ball.saturation(size / 2, equator), 0.1);
}

TEST(ClubTexture, DarkGripAtTheTopEndAndGreySteelDownToTheHead) {
    // t = 0 is the cylinder's base: the thick top end of the shaft.
    const Texture club("club.bmp");
    ASSERT_NE(club.rgb, nullptr);
    double grip = 0.0, steel = 0.0, steelSaturation = 0.0;
    int gripTexels = 0, steelTexels = 0;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size / 5; ++y, ++gripTexels) grip += club.luminance(x, y);
        for (int y = size / 2; y < size; ++y, ++steelTexels) {
            steel += club.luminance(x, y);
            steelSaturation += club.saturation(x, y);
        }
    }
    EXPECT_LT(grip / gripTexels, 0.15);
    EXPECT_GT(steel / steelTexels, 0.5);
    EXPECT_LT(steelSaturation / steelTexels, 0.15);
    EXPECT_LT(SeamToInteriorRatio(club, 0, size), 2.0);
}

}  // namespace
