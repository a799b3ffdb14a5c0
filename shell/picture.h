// The frame's picture, drawn only when it can differ from the one on screen.
//
// The game's drawing steps (FrameDrawing, drawing.h) do not draw: each keeps
// what it would draw from in one Picture, at its place in the frame. At the
// swap the picture is drawn with GL and shown, unless it equals the one on
// screen and the window system asked for no redraw, or the window cannot be
// seen. The GL drawing reads nothing but the picture, and pictures are
// compared as bytes, so a field added to it counts at once.
#pragma once

#include <cstdint>

#include "objects/ball.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "platform/platform.h"
#include "shell/drawing.h"

// Every field four bytes, so there is no padding: the bytes compared are the values.
struct Picture {
    std::int32_t width, height;  // the viewport the size handler set
    float clearColour[4];        // what the frame's clear fills with
    CameraPose view;             // the camera when the view was set
    std::int32_t fogMode;        // GL's fog mode while the scene is drawn, 0 for no fog
    std::int32_t ballShown;      // the ball is drawn (not in the cup)
    BallPose ball;
    std::int32_t clubShown;  // the club is drawn (the ball at rest)
    ClubPose club;
    float power;  // the meter
};
// The sizes of its fields, added up: padding anywhere makes the Picture larger.
static_assert(sizeof(CameraPose) == 9 * sizeof(float) && sizeof(BallPose) == 7 * sizeof(float) &&
                  sizeof(ClubPose) == 5 * sizeof(float),
              "the poses are their floats and nothing between them");
static_assert(sizeof(Picture) == 5 * sizeof(std::int32_t) + sizeof(float[4]) + sizeof(CameraPose) +
                                     sizeof(BallPose) + sizeof(ClubPose) + sizeof(float),
              "a Picture is its fields and nothing between them");

// What the drawing keeps from one frame to the next. PictureState{} is the
// start: nothing gathered or on screen, the scene set-up's black clear, no
// fog, the window seen.
struct PictureState {
    Picture gathering{};                  // this frame's, as far as it has come
    float clearColour[4] = {0, 0, 0, 0};  // as the last fog switch left it, like GL state
    bool fogEnabled = false;
    std::int32_t viewportWidth = 0, viewportHeight = 0;
    Picture latest{};          // the last frame's, drawn or not
    bool haveLatest = false;   // a frame has run
    Picture onScreen{};        // the last drawn and shown
    bool shown = false;        // something is on screen to compare with
    bool redrawAsked = false;  // the next frame draws whatever its picture
    unsigned unseen = 0;       // Unseen reasons in force
};
extern PictureState pictureState;

// The game's drawing: gathers each frame's picture, and at the swap draws and
// shows it when it can differ from the one on screen.
class PictureDrawing : public FrameDrawing {
  public:
    void view() override;
    void fog(bool on) override;
    void scene() override;
    void club() override;
    void hud() override;
    void swap() override;
};

// From the window procedure: the viewport's new size, the window hidden or
// shown again for one of the reasons it can be unseen, and a repaint asked
// for. A repaint draws the last frame's picture again at once, so that it
// serves too while a message box holds the frames back.
enum class Unseen { unmapped = 1, minimised = 2, covered = 4 };
void PictureResized(int width, int height);
void PictureHidden(Unseen reason, bool hidden);
void RepaintLastFrame();

// The window's drawing surface, where the picture is shown: the window
// procedure hands it over as the window is made.
void PictureSurface(DeviceContext dc);

// RunFrame (frame.h) drawn with GL into the window. Runs once per pass of the
// main loop, at most 30 times a second.
void RenderFrame();

// The next frame draws whatever its picture (the benchmarks time drawn frames).
void RedrawNextFrame();

// Whether a sphere (centre and radius in world units) can show under the
// matrices in force: the drawing leaves out what lies wholly outside the view.
bool MayShow(const float centre[3], float radius);

// The last frame's picture, drawn or not, and its drawing with GL without the
// swap: for tests that check a skipped frame would have drawn what is on screen.
const Picture& LastPicture();
void DrawPicture(const Picture& picture);
