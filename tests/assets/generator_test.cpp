// The generator itself: the same bytes on every run, the files it promises, and
// icons that are valid PNGs of their stated sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/generated.h"

namespace {

namespace fs = std::filesystem;
using assets_test::Quoted;
using assets_test::ReadBytes;
using assets_test::RunGenerator;
using assets_test::TempDir;
using Bytes = std::vector<unsigned char>;

const int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Two runs of the generator, each into a folder of its own, shared by the tests.
class Generator : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (TempDir* dir : {&first, &second}) {
            dataStatus = std::max(dataStatus, RunGenerator(Quoted(dir->path() / "data")));
            iconStatus =
                std::max(iconStatus, RunGenerator("--icons " + Quoted(dir->path() / "icons")));
        }
    }
    static fs::path Icon(const TempDir& dir, int size) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        return dir.path() / "icons" / "hicolor" / folder / "apps" / "gravemoor.png";
    }
    static TempDir first, second;
    static int dataStatus, iconStatus;
};
TempDir Generator::first, Generator::second;
int Generator::dataStatus = 0, Generator::iconStatus = 0;

TEST_F(Generator, WritesExactlyTheGamesElevenFilesAndTheIconTheme) {
    ASSERT_EQ(dataStatus, 0);
    ASSERT_EQ(iconStatus, 0);
    // Asked for nothing in particular, it writes all it knows: the build's list.
    const std::set<std::string> data = assets_test::DataFileList();
    EXPECT_EQ(data.size(), 11u);
    EXPECT_EQ(FilesUnder(first.path() / "data"), data);
    std::set<std::string> icons = {"hicolor/scalable/apps/gravemoor.svg"};
    for (int size : iconSizes)
        icons.insert("hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                     "/apps/gravemoor.png");
    EXPECT_EQ(FilesUnder(first.path() / "icons"), icons);
}

TEST_F(Generator, TwoRunsGiveTheSameBytesAsEachOtherAndAsTheBuild) {
    ASSERT_EQ(dataStatus, 0);
    ASSERT_EQ(iconStatus, 0);
    for (const std::string& file : FilesUnder(first.path())) {
        const Bytes bytes = ReadBytes(first.path() / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes == ReadBytes(second.path() / file)) << file;
    }
    for (const std::string& file : FilesUnder(first.path() / "data"))
        EXPECT_TRUE(ReadBytes(first.path() / "data" / file) ==
                    ReadBytes(assets_test::DataFile(file)))
            << file << " differs from the build's copy";
}

TEST(GeneratorCommandLine, FailsWithoutArgumentsOrAWritableFolder) {
    EXPECT_EQ(RunGenerator(""), 2);
    EXPECT_EQ(RunGenerator("--icons"), 2);
    TempDir dir;
    const fs::path blocker = dir.path() / "file";
    { std::ofstream(blocker) << "not a folder"; }
    EXPECT_NE(RunGenerator(Quoted(blocker / "data")), 0);
    EXPECT_NE(RunGenerator("--icons " + Quoted(blocker)), 0);
}

// The build names the files it wants: those are written, and a name the game
// has no file of is an error, not a file quietly missing.
TEST(GeneratorCommandLine, WritesTheNamedFilesAndRefusesUnknownNames) {
    TempDir dir;
    EXPECT_EQ(RunGenerator(Quoted(dir.path() / "some") + " club.bmp owl.wav"), 0);
    EXPECT_EQ(FilesUnder(dir.path() / "some"), (std::set<std::string>{"club.bmp", "owl.wav"}));
    EXPECT_EQ(RunGenerator(Quoted(dir.path() / "bad") + " owl.wav bell.wav"), 1);
}

// --- PNG checks, written from the format's definition ---

std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

std::uint32_t Crc(const unsigned char* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

struct Png {
    std::string error;
    std::uint32_t width = 0, height = 0;
    Bytes ihdr, scanlines;
};

// Reads the chunks, checking every CRC, and inflates the zlib stream. Only stored
// deflate blocks are understood: that is what the generator writes.
Png ParsePng(const Bytes& file) {
    Png png;
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin()))
        return png.error = "no PNG signature", png;
    Bytes zlib;
    std::vector<std::string> order;
    for (std::size_t at = 8; at < file.size();) {
        if (at + 12 > file.size()) return png.error = "truncated chunk", png;
        const std::uint32_t length = Be32(file, at);
        if (at + 12 + length > file.size()) return png.error = "chunk runs past the end", png;
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        if (Crc(&file[at + 4], length + 4) != Be32(file, at + 8 + length))
            return png.error = "bad CRC in " + type, png;
        const Bytes body(file.begin() + at + 8, file.begin() + at + 8 + length);
        if (type == "IHDR") png.ihdr = body;
        if (type == "IDAT") zlib.insert(zlib.end(), body.begin(), body.end());
        order.push_back(type);
        at += 12 + length;
    }
    if (order.empty() || order.front() != "IHDR" || order.back() != "IEND" || png.ihdr.size() != 13)
        return png.error = "IHDR must come first and IEND last", png;
    png.width = Be32(png.ihdr, 0);
    png.height = Be32(png.ihdr, 4);

    if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || (zlib[0] << 8 | zlib[1]) % 31 != 0)
        return png.error = "bad zlib header", png;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size()) return png.error = "deflate stream ends early", png;
        last = zlib[at] & 1;
        if ((zlib[at] >> 1 & 3) != 0) return png.error = "not a stored block", png;
        const unsigned n = zlib[at + 1] | zlib[at + 2] << 8;
        const unsigned complement = zlib[at + 3] | zlib[at + 4] << 8;
        if ((n ^ 0xFFFF) != complement) return png.error = "stored length check fails", png;
        if (at + 5 + n > zlib.size()) return png.error = "stored block runs past the end", png;
        png.scanlines.insert(png.scanlines.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + n);
        at += 5 + n;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : png.scanlines) a = (a + byte) % 65521, b = (b + a) % 65521;
    if (at + 4 != zlib.size() || Be32(zlib, at) != (b << 16 | a))
        return png.error = "bad Adler-32", png;
    return png;
}

TEST_F(Generator, IconsAreValidRgbaPngsOfTheirStatedSizes) {
    ASSERT_EQ(iconStatus, 0);
    for (int size : iconSizes) {
        SCOPED_TRACE(std::to_string(size) + " px");
        const Png png = ParsePng(ReadBytes(Icon(first, size)));
        ASSERT_EQ(png.error, "");
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(size));
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(size));
        EXPECT_EQ(png.ihdr[8], 8) << "bit depth";
        EXPECT_EQ(png.ihdr[9], 6) << "colour type RGBA";
        EXPECT_EQ(png.ihdr[10], 0);
        EXPECT_EQ(png.ihdr[11], 0);
        EXPECT_EQ(png.ihdr[12], 0) << "not interlaced";
        const std::size_t row = 1 + 4 * static_cast<std::size_t>(size);
        ASSERT_EQ(png.scanlines.size(), row * size);
        for (int y = 0; y < size; ++y)
            ASSERT_LE(png.scanlines[y * row], 4) << "filter type, row " << y;
    }
}

TEST_F(Generator, TheSmallestIconIsAPictureOnAnOpaqueTile) {
    // At 16 px the icon must still show something: a tile with transparent rounded
    // corners, opaque inside, with light and dark parts.
    ASSERT_EQ(iconStatus, 0);
    const Png png = ParsePng(ReadBytes(Icon(first, 16)));
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.scanlines.size(), 16u * (1 + 64));
    auto pixel = [&](int x, int y) { return &png.scanlines[y * (1 + 64) + 1 + 4 * x]; };
    EXPECT_EQ(pixel(0, 0)[3], 0) << "corner";
    EXPECT_EQ(pixel(15, 15)[3], 0) << "corner";
    int darkest = 255, lightest = 0;
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            const unsigned char* p = pixel(x, y);
            EXPECT_EQ(p[3], 255) << x << "," << y;
            const int grey = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    EXPECT_GT(lightest - darkest, 150);
}

TEST_F(Generator, TheScalableIconIsAnSvgDocument) {
    ASSERT_EQ(iconStatus, 0);
    const Bytes svg = ReadBytes(first.path() / "icons/hicolor/scalable/apps/gravemoor.svg");
    const std::string text(svg.begin(), svg.end());
    EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
}

}  // namespace
