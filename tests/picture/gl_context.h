// A headless OpenGL context for picture tests, and the pixels read back from it.
//
// The context comes from SDL's offscreen video driver (EGL on Mesa's llvmpipe):
// no X server, no visible window. It is a compatibility context, so the game's
// fixed-function GL (lighting, fog, display lists, GLU quadrics) draws as in
// the game. It is single-buffered: draw, then read(); there is nothing to swap.
// A depth buffer is asked for (16 bits); enable GL_DEPTH_TEST yourself.
//
//     picture::GlContext gl(200, 200);
//     ASSERT_TRUE(gl.ok()) << gl.error();
//     gl.perspective(30.0, 0.1, 100.0);  // viewport, projection, identity model-view
//     gluLookAt(...);                     // or camera.apply()
//     ... draw ...
//     picture::Image image = gl.read();
//     double x, y;
//     gl.project(Point(0, 0.15f, 0), x, y);  // where a world point lands
//     EXPECT_PRED3(picture::Near, image.at(x, y), picture::Rgb{255, 255, 255}, 2);
//
// To look at a picture: image.writePpm("/tmp/look.ppm"), then
// `convert /tmp/look.ppm /tmp/look.png`.
//
// Every GlContext initialises SDL's video subsystem for its lifetime (SDL
// counts the users). SDL_VIDEODRIVER in the environment overrides the
// offscreen driver, e.g. to watch the drawing in a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class Point;
struct SDL_Window;

namespace picture {

struct Rgb {
    int r, g, b;  // 0..255
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// Each channel within tolerance of the other's.
bool Near(const Rgb& a, const Rgb& b, int tolerance);
// All three channels within tolerance of each other (a grey, black and white included).
bool IsGrey(const Rgb& c, int tolerance);

// Pixels as glReadPixels gives them: RGB, the bottom row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // GL window coordinates: (0, 0) is the bottom-left pixel. Out of range is
    // a test failure and reads as black.
    Rgb at(int x, int y) const;
    // The same at a projected position (rounded down to its pixel).
    Rgb at(double x, double y) const;
    bool operator==(const Image& o) const;
    // A binary PPM, top row first as a picture is shown. False if it cannot be written.
    bool writePpm(const std::string& path) const;
};

class GlContext {
  public:
    // Makes a width x height offscreen window and its GL context, current.
    GlContext(int width, int height);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return context != nullptr; }
    // Makes this context current again, after another one was.
    bool makeCurrent() const;
    const std::string& error() const { return message; }  // why not ok()
    int width() const { return w; }
    int height() const { return h; }

    // Viewport over the whole window, then the projection, then an identity
    // model-view matrix (left current), as the game's size handler does.
    void perspective(double fovyDegrees, double zNear, double zFar);
    void ortho(double left, double right, double bottom, double top, double zNear = -1.0,
               double zFar = 1.0);
    // Clears colour (to the given colour) and depth.
    void clear(float r, float g, float b);
    // Waits for the drawing and reads the whole window.
    Image read() const;
    // Window coordinates of a world point under the current model-view and
    // projection matrices and viewport. False if GLU cannot project it.
    bool project(const Point& p, double& x, double& y) const;

  private:
    int w, h;
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool videoUp = false;
    std::string message;
};

}  // namespace picture
