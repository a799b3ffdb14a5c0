// The SDL backend's window system: SDL itself, started with the display
// (sdl_backend.cpp); the game window, made when its framebuffer is known,
// scaled as the desktop scales, shown at its outer size, measured, and held
// within the one size cap; its input (input.cpp) and its message boxes
// (box.cpp).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/event.h"
#include "platform/size_cap.h"
#include "platform/x11_watch.h"

struct SDL_Window;
union SDL_Event;
class SdlAudio;

// What a window record's native handle is in this backend; the window
// system keeps it, and SDL's end destroys the window.
struct NativeWindow {
    SDL_Window* sdl = nullptr;
};

class SdlVideo : public WindowSystem, public MessageBoxes {
    // SDL itself, started by openDisplay; ends after everything below.
    struct Session {
        bool up = false;
        ~Session();
    };

    // The events (input.cpp), in the backend's words.
    struct Input {
        bool captured = false;      // the game asked to hear the mouse outside the window
        bool pointerInside = true;  // from enter and leave: a release outside comes clamped
        std::deque<Event> pending;  // of SDL's and the watch's, translated, not yet taken
        bool paintWanted = false;   // exposed since the last repaint taken
    };

    Session sdl;
    const bool headless;                 // SDL's offscreen driver, on purpose
    SdlAudio* const sound;               // opened with the display; null: silent
    WindowRecord* gameWindow = nullptr;  // the one window the game makes
    SizeCap cap;
    X11Watch x11;  // on X11 only
    Input input;
    double scale = 1;                // the desktop's, applied to the window's size
    bool keyboardHeld = false;       // grabbed for the game window as a box went
    unsigned keyboardHeldUntil = 0;  // SDL ticks
    std::string glFailure;           // why this window can have no GL context; empty if it can
    std::vector<std::unique_ptr<NativeWindow>> natives;  // of the windows realised

  public:
    // Headless: SDL's offscreen driver on purpose (tools and tests), a GL
    // context with no visible window and no display; otherwise a fallback to
    // it counts as having no display. The sound is opened with the display,
    // and hears of the keys and buttons; without one every cue is silent.
    SdlVideo(bool headless, SdlAudio* sound);

    // The SDL window behind a record (null until it is realised).
    static SDL_Window* sdlWindow(const WindowRecord& window);

    // Starts SDL and, on X11, our own connection (sdl_backend.cpp), then opens
    // the sound.
    bool openDisplay() override;
    // Takes the window to make. Realised when its pixel format is set (or when
    // shown, if it never is): the framebuffer of an X window is fixed when the
    // window is made.
    bool createWindow(WindowRecord& window) override {
        gameWindow = &window;
        return true;
    }
    bool showWindow(WindowRecord& window) override;
    void clientSize(const WindowRecord& window, int& width, int& height) override;
    // With pump, fetches the window system's events and lets the sound say
    // what it has to; then takes the next of SDL's events and the watch's
    // (input.cpp).
    bool nextEvent(Event& event, bool pump) override;
    void eraseBackground(WindowRecord&) override { x11.erase(); }
    void setCapture(bool captured) override;
    // The keyboard as it is (box.cpp).
    bool keyHeld(unsigned virtualKey) override;
    // On X11 a window of ours on the watch's connection; elsewhere SDL's (box.cpp).
    bool showMessageBox(const char* caption, const char* text) override;

    // Whether SDL has started.
    bool started() const { return sdl.up; }
    // SDL's end is left out: the process ends without it (a window another
    // program destroyed, a sound server that holds SDL's audio thread).
    void leaveSdlAsItIs() { sdl.up = false; }
    // Makes the SDL window if it is not made yet, at the desktop's scale; a GL
    // that cannot be had leaves a window without GL and the reason in glFailure.
    bool realise(WindowRecord& window);
    // The keyboard back to the game window as a box that had it goes, under a
    // window manager: the manager is asked to make the game window active, and
    // the keyboard is held for it (an X grab) until a window has the focus
    // again, or for a few seconds. weston's Xwayland keeps a box's surface, and
    // so the keyboard, for a second after its window goes, while weston's
    // window manager gives the X focus to no window: the keys typed then reach
    // the game only through the grab.
    void giveKeyboardBack();
    // Lets go of a keyboard held for the game window (a box that comes takes
    // it); SDL lets go of its keys unless the game window has the focus.
    void releaseKeyboard();
    // The monitor that holds the game window, on the screen (all 0 when unknown).
    void monitor(int& x, int& y, int& width, int& height) const;
    // Fetches the window system's events, with the cap held on either side;
    // what the watch heard that SDL does not report is queued (input.cpp).
    void pumpEvents();

    SDL_Window* sdlGameWindow() const { return gameWindow ? sdlWindow(*gameWindow) : nullptr; }
    const std::string& whyNoGl() const { return glFailure; }
    SizeCap& sizeCap() { return cap; }
    X11Watch& watch() { return x11; }

  private:
    int scaled(int size) const;  // a size at the desktop's scale
    // Lets go of the keyboard held since a box went, once a window has the
    // focus or the hold has run out.
    void letKeyboardGoOnceFocused();
    // Turns one SDL event into the backend's words, queued (none for events
    // the game has no use for); a sound event goes to the sound.
    void translate(const SDL_Event& event);
    Event sized(EventKind kind, int width, int height) const;
    // Whether the mouse at (x, y) reaches the window.
    bool heard(int x, int y) const;
    // Whether a repaint waits, which the caller then takes over (a box's loop).
    bool takePaint();
};
