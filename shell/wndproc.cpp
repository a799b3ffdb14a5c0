#include "shell/wndproc.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <iostream>

#include "services/input.h"
#include "shell/frame.h"
#include "shell/picture.h"

DeviceContext windowDC = nullptr;
GlContext glContext = nullptr;

void SetupPixelFormat(DeviceContext dc) {
    PixelFormatDescriptor format;
    format.size = 40;
    format.version = 1;
    format.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.pixelType = PFD_TYPE_RGBA;
    format.colorBits = 32;
    format.depthBits = 16;
    format.layerType = PFD_MAIN_PLANE;
    // The context is created from the format set here, so this has to run before createGlContext.
    int index = choosePixelFormat(dc, format);
    setPixelFormat(dc, index, format);
}

namespace {

// Needs the GL context current. It leaves the modelview matrix selected and reset, so later
// transforms don't land in the projection.
void Resize(unsigned width, unsigned height) {
    if (height == 0) height = 1;  // minimised: keep the aspect ratio finite
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The 45 degrees are the vertical angle, so a wider window shows more at the sides: 800 by 400
    // gives an aspect ratio of 2.
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1f, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    PictureResized(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

LRESULT WndProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            windowDC = getDC(window);
            SetupPixelFormat(windowDC);
            glContext = createGlContext(windowDC);
            makeGlCurrent(windowDC, glContext);
            PictureSurface(windowDC);
            return 0;
        case WM_SIZE:
            Resize(loWord(lParam), hiWord(lParam));
            PictureHidden(Unseen::minimised, wParam == SIZE_MINIMIZED);
            return 0;
        case WM_SHOWWINDOW:
            // Covered whole by another window, or uncovered, where the window system says so.
            PictureHidden(lParam == SW_OTHERZOOM || lParam == SW_OTHERUNZOOM ? Unseen::covered
                                                                             : Unseen::unmapped,
                          wParam == 0);
            return 0;
        case WM_PAINT:
            RepaintLastFrame();
            return 0;
        case WM_CLOSE:
            // Deleted once and forgotten: a second close (one queued behind a
            // box, or sent after the quit) must not delete it again.
            if (glContext) {
                makeGlCurrent(windowDC, nullptr);
                deleteGlContext(glContext);
                glContext = nullptr;
            }
            postQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
            if (wParam < keyCount) KeyState[wParam] = 1;
            std::cout << wParam << std::flush;
            std::cout.clear();  // a closed pipe or a full disk is no reason to stop
            return 0;
        case WM_KEYUP:
            if (wParam < keyCount) KeyState[wParam] = 0;
            // Only a release the player made frees help: a box that took the
            // keyboard made the window system let go of a key still held,
            // whose auto-repeat would then open help again.
            if (wParam == VK_F1 && !(getAsyncKeyState(VK_F1) & 0x8000)) helpShown = 0;
            return 0;
        case WM_MOUSEMOVE:
            if (wParam & MK_LBUTTON) {
                mouseX = static_cast<std::int16_t>(loWord(lParam));
                mouseY = static_cast<std::int16_t>(hiWord(lParam));
            }
            return 0;
        case WM_LBUTTONDOWN:
            setCapture(window);
            return 0;
        case WM_LBUTTONUP:
            releaseCapture();
            return 0;
        case WM_RBUTTONDOWN:
            rightButtonDown = true;
            return 0;
        case WM_RBUTTONUP:
            rightButtonDown = false;
            return 0;
        default:
            return defWindowProc(window, message, wParam, lParam);
    }
}
