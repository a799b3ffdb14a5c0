// The window-system backend over SDL2 and SDL2_mixer (library platform_sdl,
// the only code that includes SDL and Xlib). One subsystem a file:
//
//   sdl_backend.cpp  SDL's start-up and hints, and the parts put together below
//   video.cpp        the window system: the game window made, shown, measured; the keyboard
//   size_cap.cpp     the one size cap the window is held within
//   input.cpp        the pump: SDL events in the backend's words, the pointer, coalesced motion
//   box.cpp          the window system's message boxes, and x11_box.cpp their window on X11
//   gl.cpp           pixel format, GL contexts, fences, the swap
//   shader_cache.cpp Mesa's shader cache turned off on a disk that takes no write
//   audio.cpp        the sound thread: the device, the cue cache, the default tone
//   clock.cpp        the counter and the sleep
//   x11_errors.cpp   X11 only: the X error catch, the process-wide handlers
//   x11_property.cpp X11 only: a window property of 32-bit items read, a message to the root
//   x11_watch.cpp    X11 only: our own connection, what SDL does not report, the size guard,
//                    the erase, the icon, the desktop's scale
//   keymap.cpp       SDL keys into virtual-key codes
#pragma once

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/gl.h"
#include "platform/video.h"

// The SDL backend's parts put together: each is one of the layer's
// interfaces (backend.h) itself, handed to InstallBackend by interfaces().
class SdlBackend {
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
    // Ends the sound first, then SDL, unless either would hold the process.
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The window system (with its boxes), the GL device, the clock and the sound.
    Backend interfaces();
    SdlVideo& windowSystem() { return video; }
    SdlAudio& sound() { return audio; }

  private:
    // In this order: the sound ends before SDL, which the window system ends.
    SdlVideo video;
    SdlGl gl;
    SdlClock clock;
    SdlAudio audio;
};
