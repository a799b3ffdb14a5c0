// The SDL backend's event stream: SDL's events in the backend's own words
// (event.h), the pointer followed in and out of the window, motion coalesced
// and one repaint for many exposes, as Win32 has them.
#pragma once

#include <deque>

#include "platform/event.h"

union SDL_Event;
struct SDL_Window;
class SdlAudio;
class SizeCap;

class SdlInput {
    const SizeCap& cap;         // the window's, which a size never passes
    SdlAudio* audio = nullptr;  // told when a playback device goes
    bool captured = false;      // the game asked to hear the mouse outside the window
    bool pointerInside = true;  // from enter and leave: a release outside comes clamped
    std::deque<Event> pending;  // translated, not yet taken
    bool paintWanted = false;   // exposed since the last repaint taken

  public:
    explicit SdlInput(const SizeCap& cap) : cap(cap) {}

    // The next event for the game window (null until it is made), of those
    // that have arrived.
    bool next(Event& event, SDL_Window* window);
    // Queues an event the window system gave otherwise than as an SDL event.
    void post(const Event& event);
    // Whether a repaint waits, which the caller then takes over.
    bool takePaint();
    void setCapture(bool on);
    void hearSound(SdlAudio& sound) { audio = &sound; }

  private:
    // Turns one SDL event into the backend's words, queued (none for events
    // the game has no use for); a sound event goes to the sound.
    void translate(const SDL_Event& event, SDL_Window* window);
    Event sized(EventKind kind, int width, int height) const;
    // Whether the mouse at (x, y) reaches the window.
    bool heard(int x, int y, SDL_Window* window) const;
};
