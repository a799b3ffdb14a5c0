// The Win32 words the game, its window procedure and the layer share: the
// handles, the window-message numbers, the virtual-key codes and the records
// (a message, a window class, a pixel format; and the icon's pixels, ours),
// with the numeric values the game uses. We write them ourselves and include
// no system header that defines them. The calls that take them are
// platform.h's.
#pragma once

#include <cstdint>

// Handles are opaque; only the layer looks inside.
struct WindowRecord;
struct DeviceContextRecord;
struct GlContextRecord;
struct InstanceRecord;
using WindowHandle = WindowRecord*;
using DeviceContext = DeviceContextRecord*;
using GlContext = GlContextRecord*;
using InstanceHandle = InstanceRecord*;
using IconHandle = std::uintptr_t;    // the resource id it was loaded from
using CursorHandle = std::uintptr_t;  // the resource id it was loaded from
using BrushHandle = std::uintptr_t;   // the stock object number

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WindowProcedure = LRESULT (*)(WindowHandle, unsigned message, WPARAM, LPARAM);

// Window messages, with the numbers the game's window procedure switches on.
constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_SHOWWINDOW = 0x0018;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;

// The word parameter of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// The long parameter of WM_SHOWWINDOW: 0 when the window is mapped or
// unmapped; these when it is covered whole by another window, or uncovered.
constexpr LPARAM SW_OTHERZOOM = 2;
constexpr LPARAM SW_OTHERUNZOOM = 4;

// The buttons held, in the word parameter of WM_MOUSEMOVE.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;

// Virtual-key codes (the index of the game's key table).
constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_CLEAR = 0x0C;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12;  // Alt
constexpr unsigned VK_PAUSE = 0x13;
constexpr unsigned VK_CAPITAL = 0x14;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_PRIOR = 0x21;  // Page Up
constexpr unsigned VK_NEXT = 0x22;   // Page Down
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_SNAPSHOT = 0x2C;
constexpr unsigned VK_INSERT = 0x2D;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_0 = 0x30;  // digits run 0x30 to 0x39
constexpr unsigned VK_A = 0x41;  // letters run 0x41 to 0x5A
constexpr unsigned VK_F = 0x46;
constexpr unsigned VK_G = 0x47;
constexpr unsigned VK_LWIN = 0x5B;
constexpr unsigned VK_RWIN = 0x5C;
constexpr unsigned VK_APPS = 0x5D;
constexpr unsigned VK_NUMPAD0 = 0x60;  // keypad digits run 0x60 to 0x69
constexpr unsigned VK_MULTIPLY = 0x6A;
constexpr unsigned VK_ADD = 0x6B;
constexpr unsigned VK_SUBTRACT = 0x6D;
constexpr unsigned VK_DECIMAL = 0x6E;
constexpr unsigned VK_DIVIDE = 0x6F;
constexpr unsigned VK_F1 = 0x70;  // function keys run 0x70 (F1) to 0x7B (F12)
constexpr unsigned VK_F10 = 0x79;
constexpr unsigned VK_NUMLOCK = 0x90;
constexpr unsigned VK_SCROLL = 0x91;
constexpr unsigned VK_OEM_1 = 0xBA;       // ;:
constexpr unsigned VK_OEM_PLUS = 0xBB;    // =+
constexpr unsigned VK_OEM_COMMA = 0xBC;   // ,<
constexpr unsigned VK_OEM_MINUS = 0xBD;   // -_
constexpr unsigned VK_OEM_PERIOD = 0xBE;  // .>
constexpr unsigned VK_OEM_2 = 0xBF;       // /?
constexpr unsigned VK_OEM_3 = 0xC0;       // `~
constexpr unsigned VK_OEM_4 = 0xDB;       // [{
constexpr unsigned VK_OEM_5 = 0xDC;       // \|
constexpr unsigned VK_OEM_6 = 0xDD;       // ]}
constexpr unsigned VK_OEM_7 = 0xDE;       // '"
constexpr unsigned VK_OEM_102 = 0xE2;     // the extra key beside left Shift

// Window class styles and window styles.
constexpr unsigned CS_VREDRAW = 0x0001;
constexpr unsigned CS_HREDRAW = 0x0002;
constexpr unsigned WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_VISIBLE = 0x10000000;

// Stock resources named in a class record.
constexpr int IDI_APPLICATION = 32512;
constexpr int IDI_WINLOGO = 32517;
constexpr int IDC_ARROW = 32512;
constexpr int BLACK_BRUSH = 4;

constexpr unsigned PM_REMOVE = 0x0001;
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;

// Pixel format request.
constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;
constexpr std::uint8_t PFD_MAIN_PLANE = 0;

// One queued message, as the main loop takes it. Only what the game's window
// procedure reads is filled in: no time or cursor point, and no flags in a
// key message's long parameter or a button message's word parameter.
struct Message {
    WindowHandle window = nullptr;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The class record a window is created from, with every field the game
// fills. The layer reads the name, the procedure, the icon (IDI_APPLICATION
// or IDI_WINLOGO shows the program's own) and the background (erased before
// WM_PAINT when set); the rest is kept and not looked at.
struct WindowClass {
    unsigned size = 0;
    unsigned style = 0;
    WindowProcedure procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    InstanceHandle instance = nullptr;
    IconHandle icon = 0;
    CursorHandle cursor = 0;
    BrushHandle background = 0;
    const char* menuName = nullptr;
    const char* className = nullptr;
    IconHandle smallIcon = 0;
};

// The framebuffer a window's GL context is asked for. Unlisted fields stay 0.
struct PixelFormatDescriptor {
    std::uint16_t size = 0;
    std::uint16_t version = 0;
    std::uint32_t flags = 0;
    std::uint8_t pixelType = 0;
    std::uint8_t colorBits = 0;
    std::uint8_t alphaBits = 0;
    std::uint8_t accumBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t auxBuffers = 0;
    std::uint8_t layerType = 0;
};

// An icon's pixels: size x size words 0xAARRGGBB, the top row first.
struct IconImage {
    int size;
    const std::uint32_t* argb;
};

// Packing of the long parameter of WM_SIZE and the mouse messages, as Win32's
// LOWORD, HIWORD and MAKELPARAM.
constexpr unsigned loWord(LPARAM l) {
    return static_cast<unsigned>(l) & 0xFFFFu;
}
constexpr unsigned hiWord(LPARAM l) {
    return (static_cast<unsigned>(l) >> 16) & 0xFFFFu;
}
constexpr LPARAM makeLParam(unsigned lo, unsigned hi) {
    return static_cast<LPARAM>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
