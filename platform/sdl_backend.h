// The window-system backend over SDL2 and SDL2_mixer.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/backend.h"

struct SDL_Window;
struct Mix_Chunk;
union SDL_Event;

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

    // The largest window side any renderer is trusted with.
    static constexpr int windowSideCap = 16384;

    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    bool openDisplay() override;
    bool createWindow(WindowRecord& window) override;
    bool showWindow(WindowRecord& window) override;
    void clientSize(const WindowRecord& window, int& width, int& height) override;
    bool nextMessage(Message& message, bool pump) override;
    bool showMessageBox(const char* caption, const char* text) override;
    void setCapture(bool captured) override;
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

    // The SDL window behind a record (null until it is realised).
    static SDL_Window* sdlWindow(const WindowRecord& window);
    // Turns one SDL event into the messages a Win32 window would get (none for
    // events with no counterpart), following the pointer in and out of the
    // window. Public so the translation can be tested.
    void translate(const SDL_Event& event, std::deque<Message>& out);

  private:
    bool realise(WindowRecord& window);
    void openAudio();
    bool insideClient(int x, int y) const;
    bool heard(int x, int y) const;  // whether the mouse at (x, y) reaches the window
    void keepOneFrameInFlight();
    void guardSize(SDL_Window* window);    // takes other clients' resizes of the window
    void resizeWithinCap();                // carries those out, within the cap
    void keepWithinCap();                  // puts a window grown past the cap back
    Mix_Chunk* cue(const char* fileName);  // decoded, or null when unusable (reported)
    Mix_Chunk* defaultTone();

    Options options;
    bool videoUp = false;
    bool audioUp = false;
    bool captured = false;
    void* sizeGuard = nullptr;        // the X connection resizes are redirected to
    unsigned long guardedWindow = 0;  // the X window whose resizes it takes
    int maxWidth = windowSideCap;     // the window's largest size: the cap, or what
    int maxHeight = windowSideCap;    // the GL's viewport can be, if smaller
    bool pointerInside = true;  // from enter and leave; a release outside gives clamped coordinates
    WindowRecord* gameWindow = nullptr;
    void* frameInFlight = nullptr;             // headless: the fence set at the last swap
    std::string glFailure;                     // why this window can have no GL context
    std::deque<Message> pending;               // translated, not yet taken
    std::map<std::string, Mix_Chunk*> chunks;  // decoded cues by file name; null: unusable
    Mix_Chunk* defaultToneChunk = nullptr;     // what an unusable cue plays; made when first needed
};
