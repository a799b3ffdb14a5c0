/*
 * Runs the game on a real GL context for one test at a time and reads its pictures back. Start
 * puts the two bitmaps in the working directory, sends a size message and calls InitScene; after
 * that Frames renders and returns pixels, which At, Look and Contains examine. The ball, club and
 * scene sphere are globals that outlive a test, so TearDown has to clear the GL names left in
 * them.
 */
#include "game_picture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <filesystem>

#include "geometry/point.h"
#include "geometry/sphere.h"
#include "objects/ball.h"
#include "objects/club.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/wndproc.h"

namespace picture {

// Colours that nothing in the hole has.
const Rgb GamePicture::ballColour{250, 140, 0};
const Rgb GamePicture::clubColour{200, 0, 200};

GamePicture::FreshGame::FreshGame() {
    StartGame();
}

// Runs after the GL context is destroyed, because freshGame is declared first in the fixture and
// members are destroyed in reverse order.
GamePicture::FreshGame::~FreshGame() {
    StartGame();
}

GamePicture::GamePicture(int width, int height) : gl(width, height) {}

void GamePicture::SetUp() {
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(gl.ok()) << gl.error();
    backend.frequency = 1000000000;  // InitScene needs a high-resolution counter
}

// Called before the fixture's members are destroyed, so the context still exists here. Only the
// quadric is freed by hand: it is GLU's own memory, which does not go with the context.
void GamePicture::TearDown() {
    // Set-up runs once in the game, here once a test: what it made lives in
    // this test's context, which goes now; the next test builds its own.
    if (club.shaftQuadric) gluDeleteQuadric(club.shaftQuadric);
    club.shaftQuadric = nullptr;
    club.texture = club.displayList = 0;
    ball.texture = ball.displayList = 0;
    sceneSphere->displayList = 0;
}

void GamePicture::Start(Textures textures) {
    bool copied = false;
    if (textures == Textures::Game) {
        const std::filesystem::path built(GRAVEMOOR_BIN_DIR);
        std::error_code ec;
        // The chain stops at the first false. With the error_code overloads a missing or
        // uncopyable file gives false instead of throwing, and the flat bitmaps are written below.
        copied = std::filesystem::exists(built / "ball.bmp", ec) &&
                 std::filesystem::exists(built / "club.bmp", ec) &&
                 std::filesystem::copy_file(built / "ball.bmp", "ball.bmp", ec) &&
                 std::filesystem::copy_file(built / "club.bmp", "club.bmp", ec);
    }
    if (!copied) {
        ASSERT_TRUE(WriteBitmap("ball.bmp", 128, 128, [](int, int) { return ballColour; }));
        ASSERT_TRUE(WriteBitmap("club.bmp", 128, 128, [](int, int) { return clubColour; }));
    }
    // As at window creation: the size handler first, then the set-up.
    Resize(gl.width(), gl.height());
    ASSERT_EQ(InitScene(), 0);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void GamePicture::Resize(int width, int height) {
    WndProc(nullptr, WM_SIZE, 0,
            makeLParam(static_cast<unsigned>(width), static_cast<unsigned>(height)));
}

// With a count of 0 nothing is rendered and the current buffer is read as it stands.
Image GamePicture::Frames(int count) {
    for (int i = 0; i < count; ++i) RenderFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return gl.read();
}

// No depth is compared: a point hidden behind something gives the colour of what covers it, and a
// point outside the picture fails the test in Image::at.
Rgb GamePicture::At(const Image& image, const Point& p) const {
    double x = 0, y = 0;
    EXPECT_TRUE(gl.project(p, x, y));
    return image.at(x, y);
}

void GamePicture::Look(const Image& image, const std::string& name) const {
    const char* folder = std::getenv("GRAVEMOOR_LOOK_DIR");
    if (!folder || !*folder) return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    EXPECT_TRUE(image.writePpm(path)) << path;
}

bool Contains(const Image& image, const Rgb& colour) {
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (image.rgb[i] == colour.r && image.rgb[i + 1] == colour.g &&
            image.rgb[i + 2] == colour.b)
            return true;
    return false;
}

}  // namespace picture
