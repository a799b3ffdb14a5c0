// The generator itself: the same bytes on every run, the files it promises, and
// icons that an independent reader reads back as the pictures drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/generated.h"
#include "tools/assetgen/icon.h"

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

// --- The icons, read back by ImageMagick ---

// What a command of the system's prints; empty when it fails. Run without the
// sanitizer preload, which is for our programs.
Bytes Output(const std::string& command) {
    Bytes out;
    FILE* pipe = popen(("env -u LD_PRELOAD " + command).c_str(), "r");
    if (!pipe) return out;
    unsigned char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.insert(out.end(), buffer, buffer + n);
    if (pclose(pipe) != 0) out.clear();
    return out;
}

struct Decoded {
    std::string description;  // format, width, height, bits a channel, alpha
    Bytes rgba;               // 4 bytes a pixel, top row first
};

Decoded ReadPng(const fs::path& file) {
    const Bytes about = Output("identify -format '%m %w %h %z %A' " + Quoted(file));
    return {std::string(about.begin(), about.end()),
            Output("convert " + Quoted(file) + " -depth 8 rgba:-")};
}

// Each icon reads back as exactly the pixels the generator drew, and its
// deflate stream really compresses: stored blocks would outgrow the pixels.
TEST_F(Generator, IconsReadBackAsTheDrawnPixelsAndAreCompressed) {
    ASSERT_EQ(iconStatus, 0);
    for (int size : iconSizes) {
        SCOPED_TRACE(std::to_string(size) + " px");
        const fs::path file = Icon(first, size);
        const Decoded png = ReadPng(file);
        const std::string side = std::to_string(size);
        EXPECT_EQ(png.description, "PNG " + side + " " + side + " 8 True");
        const Bytes drawn = assetgen::IconPixels(size);
        ASSERT_EQ(png.rgba.size(), drawn.size());
        int wrong = 0;
        for (std::size_t i = 0; i < drawn.size(); i += 4)
            if (!std::equal(drawn.begin() + i, drawn.begin() + i + 4, png.rgba.begin() + i))
                ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that read back otherwise";
        EXPECT_LT(fs::file_size(file), drawn.size());
    }
}

TEST_F(Generator, TheSmallestIconIsAPictureOnAnOpaqueTile) {
    // At 16 px the icon must still show something: a tile with transparent rounded
    // corners, opaque inside, with light and dark parts.
    ASSERT_EQ(iconStatus, 0);
    const Decoded png = ReadPng(Icon(first, 16));
    ASSERT_EQ(png.rgba.size(), 16u * 16 * 4);
    auto pixel = [&](int x, int y) { return &png.rgba[4 * (y * 16 + x)]; };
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
