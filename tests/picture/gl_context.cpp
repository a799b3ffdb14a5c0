/*
 * Opens a hidden SDL window with a compatibility GL context and copies what is drawn there into
 * plain pixel arrays. The constructor goes up in stages, video, window, context, and stops at the
 * first failure with a message and a null context; the destructor undoes just the stages reached.
 * perspective and ortho set the matrices, while project reads whichever are in force when it is
 * called. An Image is a copy, so it can be examined or saved without the context.
 */
#include "gl_context.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/point.h"

namespace picture {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The third pair is needed because small steps add up: with tolerance 2, (10, 12, 14) passes the
// first two tests, but red and blue are 4 apart.
bool IsGrey(const Rgb& c, int tolerance) {
    return std::abs(c.r - c.g) <= tolerance && std::abs(c.g - c.b) <= tolerance &&
           std::abs(c.r - c.b) <= tolerance;
}

Rgb Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width << " x "
                      << height << " picture";
        return {0, 0, 0};
    }
    // Three bytes a pixel, row after row: in a picture 400 wide, pixel (3, 2) starts at byte (2 *
    // 400 + 3) * 3 = 2409.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

// floor, not a bare cast, which rounds towards zero: -0.5 becomes -1 and is reported as outside,
// where a cast would read pixel 0.
Rgb Image::at(double x, double y) const {
    return at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

bool Image::operator==(const Image& o) const {
    return width == o.width && height == o.height && rgb == o.rgb;
}

bool Image::writePpm(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    bool good = true;
    // Rows are stored bottom first and PPM wants the top first, so the loop runs down from the
    // last row. It ends at the first short write.
    for (int y = height - 1; y >= 0 && good; --y)
        good = std::fwrite(&rgb[static_cast<std::size_t>(y) * width * 3], 3, width, f) ==
               static_cast<std::size_t>(width);
    // fclose comes first so that the file is closed even after a failed write; its result also
    // catches errors that show only when buffered data is flushed.
    return std::fclose(f) == 0 && good;
}

GlContext::GlContext(int width, int height) : w(width), h(height) {
    // Asked for before SDL starts; the environment may still choose another.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        message = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // Set only after success, so the destructor gives back exactly one use of the subsystem, or
    // none.
    videoUp = true;
    // A core profile would draw nothing of the fixed-function pipeline.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // SDL applies these attributes when it makes the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    window = SDL_CreateWindow("picture test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        message = std::string("window: ") + SDL_GetError();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        message = std::string("GL context: ") + SDL_GetError();
        return;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        message = std::string("make current: ") + SDL_GetError();
        // ok() tests only the pointer, so a context that cannot be made current is dropped here.
        // The window is left to the destructor.
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
}

// The reverse of the order of creation: the context needs its window, and both need the video
// subsystem.
GlContext::~GlContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlContext::makeCurrent() const {
    return context && SDL_GL_MakeCurrent(window, context) == 0;
}

void GlContext::perspective(double fovyDegrees, double zNear, double zFar) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // gluPerspective multiplies the current matrix, hence the identity before it. The cast keeps
    // the aspect fractional: 400 x 300 gives 1.33, not 1.
    gluPerspective(fovyDegrees, static_cast<double>(w) / h, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlContext::ortho(double left, double right, double bottom, double top, double zNear,
                      double zFar) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlContext::clear(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    // glClear obeys the write masks: with depth writes switched off, the old depths would stay.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Image GlContext::read() const {
    Image image;
    image.width = w;
    image.height = h;
    image.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    glFinish();
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Under GL's default alignment of 4, a row of 50 pixels would take 152 bytes instead of 150,
    // slanting the picture and overrunning the buffer. The caller's setting is put back
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);  // rows of 3-byte pixels, unpadded
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return image;
}

// The result is in window coordinates with y counted from the bottom, as Image::at expects. True
// does not mean the point is inside the window or visible, and the depth is discarded.
bool GlContext::project(const Point& p, double& x, double& y) const {
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble z;
    return gluProject(p[0], p[1], p[2], modelView, projection, viewport, &x, &y, &z) == GL_TRUE;
}

}  // namespace picture
