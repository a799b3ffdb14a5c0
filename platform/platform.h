// The game's window-system layer: a small Win32-flavoured API of our own.
//
// The game is written against a message stream, a window procedure, modal
// message boxes, a performance counter and an asynchronous sound call. This
// header, with the Win32 words it takes (win32.h), is all of the window
// system the game sees; the layer's other two parts are the data files
// (data_file.h) and the process (process.h). The calls forward to the
// installed backend's interfaces (backend.h): SDL2 in the game and its tools,
// scripted doubles in tests. Nothing here includes SDL.
#pragma once

#include <cstdint>
#include <string>

#include "platform/notices.h"
#include "platform/win32.h"

// Each call below says where it differs from the Win32 call it stands in for.

// Window classes and windows.
// The first registration also opens the display: false, with "cannot open the
// display" in LastPlatformError, when there is none. A class needs a name and
// a procedure; of the rest, only the icon and the background count (WindowClass).
bool registerClassEx(const WindowClass& windowClass);
// WM_CREATE reaches the class procedure inside this call, then WM_SIZE, as in
// Win32; the extended style, parent, menu and creation data are not used, and
// the size is held within what the renderer can draw into. Null on failure.
WindowHandle createWindowEx(unsigned exStyle, const char* className, const char* caption,
                            unsigned style, int x, int y, int width, int height,
                            WindowHandle parent, void* menu, InstanceHandle instance,
                            void* createParam);
// Loads nothing: the handle is the resource id. IDI_APPLICATION and
// IDI_WINLOGO stand for the program's own icon (SetApplicationIcon), which a
// window of such a class shows; without one the window system's shows.
IconHandle loadIcon(InstanceHandle instance, int resource);
// Loads nothing: the handle is the resource id, and the window system's arrow shows.
CursorHandle loadCursor(InstanceHandle instance, int resource);
// The handle is the object's number. A class with any background brush has
// its window erased black before WM_PAINT.
BrushHandle getStockObject(int object);
// Does nothing and returns 0: no message the game leaves to it needs an answer here.
LRESULT defWindowProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);
// In place of GetLastError: LastPlatformError (notices.h) says why the last
// failing call failed, in words for the player.

// The message stream.
// At most one message, never waiting; the filter is not applied and input is
// always taken off the queue (PM_REMOVE counts for the quit only). A quit
// request, or a signal asking the program to end, comes out as WM_QUIT.
bool peekMessage(Message& message, WindowHandle window, unsigned filterMin, unsigned filterMax,
                 unsigned removeFlags);
// Generates no WM_CHAR: the game has no use for character messages.
bool translateMessage(const Message& message);
// Hands the message to its window's class procedure, as in Win32; one without a window, to none.
LRESULT dispatchMessage(const Message& message);
// Makes the next peek yield WM_QUIT with the exit code, as in Win32; a second call sets the code.
void postQuitMessage(int exitCode);
// Keeps the mouse heard outside the window; returns the window, not the one that had capture.
WindowHandle setCapture(WindowHandle window);
// Always succeeds.
bool releaseCapture();
// The key's state at this moment, as the keyboard has it: the high bit set
// while it is held down, whatever the messages said (0 where it cannot be read).
short getAsyncKeyState(int virtualKey);

// Ours: the program's own icon, at the sizes given (kept, not copied), for the
// windows made afterwards whose class names IDI_APPLICATION or IDI_WINLOGO.
void SetApplicationIcon(const IconImage* images, int count);

// Modal, MB_OK only, owner not used; input that reached the window meanwhile goes to its
// procedure when it closes. Tabs to 8-column stops; without a display, or once a signal asked
// the program to end, caption and text go to standard error instead. Returns 1 (OK).
int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned type);
// Ours: a box's text with tabs expanded to 8-column stops, as messageBox shows it.
std::string ExpandTabs(const std::string& text);

// Drawing surface and GL context.
// The window's one drawing surface, kept for its life: there is no ReleaseDC.
DeviceContext getDC(WindowHandle window);
// One format only: 1 when the request can be met (GL, RGBA), else 0; it may have more bits.
int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor& format);
// Fixes the window's framebuffer from the request, once, as in Win32; any index above 0 will do.
bool setPixelFormat(DeviceContext dc, int formatIndex, const PixelFormatDescriptor& format);
// A compatibility context (fixed function); null also when making it raised an X error.
GlContext createGlContext(DeviceContext dc);
// A null context releases the current one, as in Win32; an X error is a failure here too.
bool makeGlCurrent(DeviceContext dc, GlContext context);
// As in Win32, a context already deleted (or never made here) is refused, not handed on.
bool deleteGlContext(GlContext context);
// Shows the frame; false, showing nothing, when no context is current.
bool swapBuffers(DeviceContext dc);

// High-resolution counter.
// The counter's reading; it always succeeds.
bool queryPerformanceCounter(std::int64_t& count);
// Ticks per second; false when there are none, as on a system without the counter.
bool queryPerformanceFrequency(std::int64_t& frequency);
// Gives the processor up for about that many counter ticks. The system may
// wake the thread late, and a signal early; 0 or less returns at once.
void SleepCounterTicks(std::int64_t ticks);

// Starts a WAV file playing and returns at once; a new cue stops the one playing.
// The flags are not looked at (always asynchronous); the file is read and decoded
// once and kept, and one that cannot be used plays a short default tone, as in Win32.
bool playSoundAsync(const char* fileName, unsigned flags);
// Ours, not the window system's: reads and decodes a cue ahead of its first
// play, so that a file that cannot be used is reported when the game starts.
void PreloadSound(const char* fileName);
