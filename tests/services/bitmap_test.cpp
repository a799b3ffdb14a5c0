// The texture reader on generated fixture files: the good case, and every way
// a file can be short, wrong or too big.
#include "services/bitmap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/bitmap_file.h"

namespace {

using testfiles::Bytes;
using testfiles::Put32;

// Pixel (x, y), counted from the bottom left, is red x + y, green y, blue x (mod 256).
Bytes MakeBitmap(std::int32_t width, std::int32_t height) {
    return testfiles::BitmapBytes(width, height, [](int x, int y) {
        return testfiles::RgbBytes{static_cast<unsigned char>(x + y), static_cast<unsigned char>(y),
                                   static_cast<unsigned char>(x)};
    });
}

class BitmapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/gravemoor-bitmap-XXXXXX";
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::unique_ptr<unsigned char[]> read(const Bytes& bytes, BitmapInfoHeader& info) {
        EXPECT_TRUE(testfiles::WriteBytes(path, bytes));
        why.clear();
        auto pixels = ReadBitmapFile(path.c_str(), info, &why);
        EXPECT_EQ(pixels == nullptr, !why.empty()) << "a refusal, and only a refusal, says why";
        return pixels;
    }
    std::string why;
    std::string path;
};

TEST_F(BitmapTest, ATextureReadsBottomRowFirstAsRgb) {
    for (int size : {128, 64}) {
        BitmapInfoHeader info;
        Bytes file = MakeBitmap(size, size);
        Put32(file, 34, 12345);  // an image size of its own
        auto pixels = read(file, info);
        ASSERT_NE(pixels, nullptr) << size;
        EXPECT_EQ(info.width, size);
        EXPECT_EQ(info.height, size);
        EXPECT_EQ(info.bitCount, 24);
        EXPECT_EQ(info.sizeImage, 49152u) << "the buffer's size, whatever the file says";
        auto at = [&](int x, int y) { return &pixels[(y * size + x) * 3]; };
        // Bottom-left first: red x + y, green y, blue x.
        EXPECT_EQ(at(0, 0)[0], 0);
        EXPECT_EQ(at(5, 0)[0], 5);
        EXPECT_EQ(at(5, 0)[2], 5);
        EXPECT_EQ(at(0, 7)[1], 7);
        const unsigned char* top = at(size - 1, size - 1);
        EXPECT_EQ(top[0], static_cast<unsigned char>(2 * (size - 1)));
        EXPECT_EQ(top[1], size - 1);
        EXPECT_EQ(top[2], size - 1);
    }
}

TEST_F(BitmapTest, RowsWithPaddingKeepTheirPixelsInPlace) {
    BitmapInfoHeader info;
    auto pixels = read(MakeBitmap(5, 3), info);  // 15-byte rows padded to 16
    ASSERT_NE(pixels, nullptr);
    const unsigned char* p = &pixels[2 * 16 + 4 * 3];  // (4, 2)
    EXPECT_EQ(p[0], 6);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 4);
}

TEST_F(BitmapTest, BadFilesGiveNoImage) {
    Bytes good = MakeBitmap(128, 128);
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + n); };
    Bytes notBm = good;
    notBm[0] = 'P';
    Bytes farOffset = good;
    Put32(farOffset, 10, 1000);
    struct Case {
        const char* what;
        Bytes bytes;
        bool sizeStated;  // whether the image size was set: the type check passed
    } cases[] = {
        {"empty", {}, false},
        {"half a file header", cut(7), false},
        {"not BM", notBm, false},
        {"no info header", cut(14), true},
        {"half an info header", cut(30), true},
        {"no pixels", cut(54), true},
        {"one byte short", cut(good.size() - 1), true},
        {"pixels beyond the end", farOffset, true},
        {"zero width", MakeBitmap(0, 128), true},
        {"zero height", MakeBitmap(128, 0), true},
        {"negative width", MakeBitmap(-128, 128), true},
        {"top-down (negative height)", MakeBitmap(128, -128), true},
        {"too wide", MakeBitmap(129, 128), true},
        {"too tall", MakeBitmap(128, 129), true},
        {"huge", cut(54), true},                               // its sizes are set below
        {"a good one padded past the file cap", good, false},  // padded below
    };
    cases[15].bytes.resize(bitmapFileCap + 1);
    // Sizes whose product overflows 32 bits must not slip past the check either.
    Put32(cases[14].bytes, 18, 0x40000000);
    Put32(cases[14].bytes, 22, 0x40000000);
    for (const Case& c : cases) {
        BitmapInfoHeader info;
        info.sizeImage = 7;
        EXPECT_EQ(read(c.bytes, info), nullptr) << c.what;
        EXPECT_EQ(info.sizeImage, c.sizeStated ? 49152u : 7u) << c.what;
    }
}

TEST_F(BitmapTest, AMissingFileGivesNoImage) {
    BitmapInfoHeader info;
    EXPECT_EQ(ReadBitmapFile("/nonexistent/ball.bmp", info), nullptr);
}

}  // namespace
