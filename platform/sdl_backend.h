// The window-system backend over SDL2 and SDL2_mixer (library platform_sdl,
// the only code that includes SDL and Xlib). One subsystem a file:
//
//   sdl_backend.cpp  SDL's start-up and hints, and the calls handed on below
//   video.cpp        the game window: made, shown, measured, the one size cap
//   input.cpp        SDL events into message records, the pointer, coalesced motion
//   box.cpp          message boxes, and x11_box.cpp their window on X11
//   gl.cpp           pixel format, GL contexts, fences, the swap
//   shader_cache.cpp Mesa's shader cache turned off on a disk that takes no write
//   audio.cpp        the sound thread: the device, the cue cache, the default tone
//   clock.cpp        the counter and the sleep
//   x11.cpp          X11 only: the X error catch, the size guard
//   keymap.cpp       SDL keys into virtual-key codes
#pragma once

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/gl.h"
#include "platform/input.h"
#include "platform/video.h"

class SdlBackend : public Backend {
  public:
    // Set by name: SdlBackend::Options().offscreen().silent().
    struct Options {
        // Use SDL's offscreen driver on purpose (tools and tests): a GL context
        // with no visible window and no display. Otherwise a fallback to it
        // counts as having no display.
        bool headless = false;
        // Open an audio device; without one every cue is silent.
        bool audio = true;

        Options& offscreen(bool on = true) {
            headless = on;
            return *this;
        }
        Options& silent(bool on = true) {
            audio = !on;
            return *this;
        }
    };

    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    bool openDisplay() override;
    bool createWindow(WindowRecord& window) override;
    bool showWindow(WindowRecord& window) override;
    void clientSize(const WindowRecord& window, int& width, int& height) override;
    bool nextEvent(Event& event, bool pump) override;
    bool showMessageBox(const char* caption, const char* text) override;
    void eraseBackground(WindowRecord& window) override;
    void setCapture(bool captured) override;
    bool keyHeld(unsigned virtualKey) override;
    int choosePixelFormat(const PixelFormatDescriptor& format) override;
    bool setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) override;
    GlContext createGlContext(WindowRecord& window) override;
    bool makeGlCurrent(WindowRecord* window, GlContext context) override;
    bool deleteGlContext(GlContext context) override;
    bool swapBuffers(WindowRecord& window) override;
    std::int64_t performanceCounter() override;
    std::int64_t performanceFrequency() override;
    void sleepTicks(std::int64_t ticks) override;
    void playSound(const char* fileName) override;
    void loadSound(const char* fileName) override;

    // Ends the sound, waiting for it a bounded time; false when the sound
    // server holds it, and the process must then end without SDL's own end
    // (which would wait on the server with no timeout).
    bool endSound();
    // For tests and tools: waits up to that long for the sound device to
    // play; the cue sounding (SdlAudio::sounding).
    bool waitForSound(int milliseconds);
    std::string soundPlaying() const;

  private:
    // SDL itself, started by openDisplay; ends after every subsystem below.
    struct Session {
        bool up = false;
        ~Session();
    };

    const Options options;
    Session sdl;
    SdlVideo video;
    SdlInput input{video};
    SdlGl gl{video, options.headless};
    SdlAudio audio;
};
