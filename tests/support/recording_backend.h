// A window-system double for tests: no window, no GL; it records the message
// boxes and sound cues the game starts and the sleeps it takes, and hands
// out scripted events and counter values.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/notices.h"
#include "platform/platform.h"

class RecordingBackend : public NullBackend {
  public:
    struct Box {
        std::string caption, text;
    };
    struct Sleep {
        std::int64_t after;  // the counter reading it followed
        std::int64_t ticks;  // how long it asked for
    };

    bool openDisplay() override { return displayAvailable; }
    bool nextEvent(Event& event, bool) override {
        if (script.empty()) return false;
        event = script.front();
        script.pop_front();
        log.push_back("peek");
        return true;
    }
    bool showMessageBox(const char* caption, const char* text) override {
        boxes.push_back({caption, text});
        log.push_back(std::string("box:") + caption);
        return true;
    }
    void eraseBackground(WindowRecord&) override { ++erases; }
    void setCapture(bool on) override { captures.push_back(on); }
    // A handle that is never looked into; the layer only keeps track of it.
    GlContext createContext(WindowRecord&) override {
        log.push_back("create-context");
        if (!glRefusal.empty()) {
            PlatformFailed(glRefusal);
            return nullptr;
        }
        return reinterpret_cast<GlContext>(&contextToken);
    }
    bool makeCurrent(WindowRecord*, GlContext context) override {
        log.push_back(context ? "current" : "release");
        return true;
    }
    bool deleteContext(GlContext) override {
        log.push_back("delete-context");
        return true;
    }
    bool swapBuffers(WindowRecord&) override {
        log.push_back("swap");
        return true;
    }
    std::int64_t performanceCounter() override {
        ++counterReads;
        if (counter.empty()) return ++lastCount;  // a clock that keeps going
        lastCount = counter.front();
        counter.pop_front();
        return lastCount;
    }
    std::int64_t performanceFrequency() override { return frequency; }
    void sleepTicks(std::int64_t ticks) override {
        sleeps.push_back({lastCount, ticks});
        // Unscripted, the clock moves on by the sleep and how late it woke.
        if (counter.empty()) lastCount += ticks + wakeLateness;
    }
    void play(const char* fileName) override { sounds.push_back(fileName); }

    bool displayAvailable = true;
    std::string glRefusal;             // why no GL context can be made; empty: one can
    std::deque<Event> script;          // handed out by nextEvent, in order
    std::deque<std::int64_t> counter;  // successive counter values; then one tick a read
    std::int64_t lastCount = 0;
    std::int64_t frequency = 0;
    int counterReads = 0;
    std::vector<Sleep> sleeps;
    std::int64_t wakeLateness = 0;  // unscripted: how far past its end each sleep wakes
    std::vector<Box> boxes;
    std::vector<std::string> sounds;
    std::vector<bool> captures;
    int erases = 0;
    std::vector<std::string> log;  // peeks, boxes, GL context calls and swaps, in order
    char contextToken = 0;         // what createGlContext hands out
};

// Installs a double for the lifetime of a test.
class BackendScope {
  public:
    explicit BackendScope(NullBackend& backend) {
        ResetPlatformState();
        InstallBackend(backend.interfaces());
    }
    ~BackendScope() {
        InstallBackend({});
        ResetPlatformState();
    }
};

// Registers a class of that name for the procedure and opens a window of it at
// (0, 0), as the game opens its own. Null, with LastPlatformError saying why,
// when either fails.
inline WindowHandle OpenTestWindow(const char* className, WindowProcedure procedure, int width,
                                   int height, unsigned style = 0, const char* caption = "") {
    WindowClass c;
    c.procedure = procedure;
    c.className = className;
    if (!registerClassEx(c)) return nullptr;
    return createWindowEx(0, className, caption, style, 0, 0, width, height, nullptr, nullptr,
                          nullptr, nullptr);
}
