// The SDL backend's message stream: SDL's events turned into the messages a
// Win32 window would get, the pointer followed in and out of the window, and
// motion coalesced as Win32 coalesces it.
#pragma once

#include <deque>

#include "platform/platform.h"

union SDL_Event;
class SdlAudio;
class SdlVideo;

class SdlInput {
    const SdlVideo& video;
    SdlAudio* audio = nullptr;    // told when a playback device goes
    bool captured = false;        // the game asked to hear the mouse outside the window
    bool pointerInside = true;    // from enter and leave: a release outside comes clamped
    std::deque<Message> pending;  // translated, not yet taken
    bool paintWanted = false;     // exposed since the last WM_PAINT

  public:
    explicit SdlInput(const SdlVideo& video) : video(video) {}

    // The next message for the game window, of the events that have arrived.
    bool next(Message& message);
    // Queues a message the window system gave otherwise than as an SDL event.
    void post(const Message& message);
    // Whether a repaint waits, which the caller then takes over.
    bool takePaint();
    void setCapture(bool on);
    void hearSound(SdlAudio& sound) { audio = &sound; }

  private:
    // Turns one SDL event into the messages a Win32 window would get (none
    // for events with no counterpart).
    void translate(const SDL_Event& event);
    LPARAM sizeLParam(int width, int height) const;
    bool insideClient(int x, int y) const;
    bool heard(int x, int y) const;  // whether the mouse at (x, y) reaches the window
};
