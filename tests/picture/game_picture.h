// The whole game on a real GL context, set up as the program sets itself up:
// the size handler's viewport and projection, then InitScene, then frames of
// RenderFrame read back before the (recorded, empty) swap.
//
//     class MyPicture : public picture::GamePicture {};
//     TEST_F(MyPicture, Something) {
//         ASSERT_NO_FATAL_FAILURE(Start());
//         const picture::Image view = Frames(2);  // the second frame is the start view
//         EXPECT_EQ(At(view, Point(-2, 9, 0)), (picture::Rgb{0, 0, 0}));
//     }
//
// The game's state is global: every test begins a game with StartGame, as the
// game does before its window and GL context are made, in a fresh temporary
// working directory holding the bitmaps, with a backend that records boxes and
// sounds instead of showing and playing them.
//
// Set GRAVEMOOR_LOOK_DIR to a folder to have Look() keep the pictures there as
// PPM files, to look at them as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gl_context.h"
#include "support/recording_backend.h"
#include "work_dir.h"

class Point;

namespace picture {

class GamePicture : public testing::Test {
  protected:
    // Own: flat bitmaps of the colours below, which show as they are (the
    // textures replace the lit colour), so the ball and the club can be told
    // from everything else in the hole. Game: the bitmaps the build generates,
    // for pictures as the player sees them (the own ones where not built).
    enum class Textures { Own, Game };
    static const Rgb ballColour;
    static const Rgb clubColour;

    // The window's client size: the size handler is given this.
    explicit GamePicture(int width = 400, int height = 400);

    void SetUp() override;
    void TearDown() override;

    // Writes the bitmaps, sizes the window and runs InitScene. Use with
    // ASSERT_NO_FATAL_FAILURE.
    void Start(Textures textures = Textures::Own);
    // Sends the window procedure a WM_SIZE of that client size.
    void Resize(int width, int height);
    // Runs frames and reads the last one back.
    Image Frames(int count = 1);
    // The pixel where a world point lands under the matrices the last frame
    // left in force (its view: the frame's own camera changes show next frame).
    Rgb At(const Image& image, const Point& p) const;
    // Keeps the picture under GRAVEMOOR_LOOK_DIR, if set, as <name>.ppm.
    void Look(const Image& image, const std::string& name) const;

    // A game begun before the context is made, as the game begins before its
    // window (the start's course builders draw too: only InitScene's list may
    // take that), and begun again once the context is gone, for the tests
    // after this one.
    struct FreshGame {
        FreshGame();
        ~FreshGame();
    } freshGame;
    RecordingBackend backend;
    BackendScope backendScope{backend};
    ScopedWorkDir dir;
    GlContext gl;
};

// True when the pixel has exactly the colour anywhere in the picture.
bool Contains(const Image& image, const Rgb& colour);

}  // namespace picture
