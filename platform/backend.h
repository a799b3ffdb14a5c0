// What a window system must provide for the layer in platform.h: five small
// interfaces, each implemented by the subsystem object itself.
//
// platform.cpp keeps what is the same everywhere (class records, window
// records, dispatch, the quit request, tab expansion in message boxes, the
// Win32 records made of the backend's events) and calls these for the rest.
// The game installs the SDL backend's (sdl_backend.h); tests install doubles
// derived from NullBackend.
#pragma once

#include <cstdint>

#include "platform/event.h"
#include "platform/win32.h"
#include "platform/window_record.h"

// The display, the game's window and its input.
class WindowSystem {
  public:
    virtual ~WindowSystem() = default;
    // Connects to the window system; false (with PlatformFailed saying why) when
    // there is none. The layer reports it as "cannot open the display: <why>".
    virtual bool openDisplay() = 0;
    // Prepares the native side of a new window. It may stay unrealised until its
    // pixel format is set, since the framebuffer is fixed when it is realised.
    virtual bool createWindow(WindowRecord& window) = 0;
    // Realises (if still needed) and shows the window once its creation handler has run.
    virtual bool showWindow(WindowRecord& window) = 0;
    // The client area's size in pixels.
    virtual void clientSize(const WindowRecord& window, int& width, int& height) = 0;
    // Takes the next event for the game window, in the backend's words. With
    // pump false only what had already arrived is looked at.
    virtual bool nextEvent(Event& event, bool pump) = 0;
    // Fills what was exposed of the window with its class's background (black),
    // ahead of a repaint.
    virtual void eraseBackground(WindowRecord& window) = 0;
    // Keeps mouse input coming to the window while a button is held outside it.
    virtual void setCapture(bool captured) = 0;
    // Whether the key is held down now, as the keyboard has it (not as the
    // events have said): false where that cannot be known.
    virtual bool keyHeld(unsigned virtualKey) = 0;
};

// The window system's modal boxes, apart: the one thing every double replaces.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and waits for it to close; false when none can be shown.
    virtual bool showMessageBox(const char* caption, const char* text) = 0;
};

// The window's framebuffer and its GL contexts.
class GlDevice {
  public:
    virtual ~GlDevice() = default;
    // 1 when the format can be had (the index of the one format offered), else 0.
    virtual int choosePixelFormat(const PixelFormatDescriptor& format) = 0;
    // Fixes the window's framebuffer from the request, once.
    virtual bool setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) = 0;
    // A context for the window; null (with PlatformFailed saying why) when none can be had.
    virtual GlContext createContext(WindowRecord& window) = 0;
    // A null window or context releases the current context.
    virtual bool makeCurrent(WindowRecord* window, GlContext context) = 0;
    // Deletes a context this device made.
    virtual bool deleteContext(GlContext context) = 0;
    // Shows the frame drawn; false when no context is current.
    virtual bool swapBuffers(WindowRecord& window) = 0;
};

// The high-resolution counter, and the sleep between frames.
class Clock {
  public:
    virtual ~Clock() = default;
    // The counter's reading.
    virtual std::int64_t performanceCounter() = 0;
    // Ticks per second; 0 where there is no counter.
    virtual std::int64_t performanceFrequency() = 0;
    // Sleeps for about that many counter ticks (see SleepCounterTicks).
    virtual void sleepTicks(std::int64_t ticks) = 0;
};

// The cues.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // Starts the named WAV file, replacing any cue still playing.
    virtual void play(const char* fileName) = 0;
    // Reads and decodes the named WAV file for later plays, reporting it if unusable.
    virtual void load(const char* fileName) = 0;
};

// What the calls in platform.h go to: one of each.
struct Backend {
    WindowSystem* windows = nullptr;
    MessageBoxes* boxes = nullptr;
    GlDevice* gl = nullptr;
    Clock* clock = nullptr;
    SoundDevice* sound = nullptr;
};

// Does nothing and succeeds: the layer's state before a backend is installed,
// and the base of test doubles, which are all five in one class and override
// what they watch.
class NullBackend : public WindowSystem,
                    public MessageBoxes,
                    public GlDevice,
                    public Clock,
                    public SoundDevice {
  public:
    // All five of it, for InstallBackend.
    Backend interfaces() { return {this, this, this, this, this}; }

    bool openDisplay() override { return true; }
    bool createWindow(WindowRecord&) override { return true; }
    bool showWindow(WindowRecord&) override { return true; }
    void clientSize(const WindowRecord& window, int& width, int& height) override {
        width = window.width;
        height = window.height;
    }
    bool nextEvent(Event&, bool) override { return false; }
    void eraseBackground(WindowRecord&) override {}
    void setCapture(bool) override {}
    bool keyHeld(unsigned) override { return false; }
    bool showMessageBox(const char*, const char*) override { return true; }
    int choosePixelFormat(const PixelFormatDescriptor&) override { return 1; }
    bool setPixelFormat(WindowRecord&, const PixelFormatDescriptor&) override { return true; }
    GlContext createContext(WindowRecord&) override { return nullptr; }
    bool makeCurrent(WindowRecord*, GlContext) override { return true; }
    bool deleteContext(GlContext) override { return true; }
    bool swapBuffers(WindowRecord&) override { return true; }
    std::int64_t performanceCounter() override { return 0; }
    std::int64_t performanceFrequency() override { return 0; }
    void sleepTicks(std::int64_t) override {}
    void play(const char*) override {}
    void load(const char*) override {}
};

// The backend the calls in platform.h go to. What it leaves null (all of it,
// as InstallBackend({}) has it) is the NullBackend's.
void InstallBackend(const Backend& backend);

// For a backend whose window system asks for a repaint while the game takes
// no messages (a box is up): the window's procedure is told its size and
// repaints it, as under a Win32 box.
void RepaintWindow(WindowRecord& window);

// The layer's state lives at the top of the file that owns it. Everything in
// it that a run changes is put back by this, so that a test can start the
// game again in the same process: the registered classes, the GL contexts
// made, a pending quit, the last error, an ending signal that came, and the
// data files already reported. Windows stay (the game never destroys one),
// and so do the signal handlers, the backend installed and the program's icon.
void ResetPlatformState();
