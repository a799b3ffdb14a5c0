#include "shell/winmain.h"

#include <algorithm>

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "services/sound.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/wndproc.h"

FrameClock frameClock;

std::int64_t& perfFrequency = frameClock.perfFrequency;
std::int64_t& lastFrameTime = frameClock.lastFrameTime;

const char* const windowCaption =
    "Gravemoor: The Haunted House - a mini-golf hole by the Gravemoor developers";
const char* const welcomeCaption = "Gravemoor: The Haunted House";
const char* const welcomeText =
    "Welcome to Gravemoor!\n This hole is a par 3.\n Press F1 for help!";

namespace {

// "MyClass" as the game's rules have it: it names the class in our layer, not the X class.
const char* const className = "MyClass";
constexpr unsigned windowStyle =
    WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr int framesPerSecond = 30;

}  // namespace

void WaitForFrame(int fps) {
    const std::int64_t ticks = perfFrequency / fps;
    // A frame at rest shows nothing new, so how late after its slot it goes
    // cannot be seen: the wait sleeps into the slot and reads the counter
    // once. Ahead of a frame that is drawn it reads the counter over the margin.
    const std::int64_t margin =
        LastFrameDrawn() ? perfFrequency * frameWakeMarginMicroseconds / 1000000 : 0;
    // Sleeps are cut into slices, so that an ending signal is seen soon.
    const std::int64_t slice = perfFrequency * sleepSliceMilliseconds / 1000;
    std::int64_t now = 0;
    queryPerformanceCounter(now);
    // The game's speed is tied to this pace, so the frame goes at the first
    // reading in its slot; sleeping gives the processor back until the slot
    // is near, and the counter is read for the rest.
    while (now - lastFrameTime < ticks && !EndingSignal()) {
        // A reading before the last release: the clock was set back. The
        // frames go on from it, not after the time it went back by.
        if (now < lastFrameTime) lastFrameTime = now;
        const std::int64_t left = ticks - (now - lastFrameTime);
        if (left > margin)
            SleepCounterTicks(slice > 0 ? std::min(left - margin, slice) : left - margin);
        queryPerformanceCounter(now);
    }
    lastFrameTime = now;
}

void FirstFrameDue() {
    std::int64_t now = 0;
    queryPerformanceCounter(now);
    lastFrameTime = std::min(lastFrameTime, now - perfFrequency / framesPerSecond);
}

WPARAM RunMainLoop(WindowHandle window, void (*frame)()) {
    Message message;
    while (!gameOver) {
        bool taken = peekMessage(message, window, 0, 0, PM_REMOVE);
        if (taken && message.message == WM_QUIT) {
            gameOver = true;
            continue;
        }
        WaitForFrame(framesPerSecond);
        frame();
        if (taken) {
            translateMessage(message);
            dispatchMessage(message);
        }
    }
    return message.wParam;
}

std::string EndText(int strokes) {
    return "Number of strokes: " + std::to_string(strokes);
}

WindowHandle OpenGameWindow(InstanceHandle instance, int width, int height,
                            WindowProcedure procedure) {
    WindowClass windowClass;
    windowClass.size = 48;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.procedure = procedure ? procedure : WndProc;
    windowClass.instance = instance;
    windowClass.icon = loadIcon(nullptr, IDI_APPLICATION);
    windowClass.cursor = loadCursor(nullptr, IDC_ARROW);
    windowClass.background = getStockObject(BLACK_BRUSH);
    windowClass.className = className;
    windowClass.smallIcon = loadIcon(nullptr, IDI_WINLOGO);
    if (!registerClassEx(windowClass)) {
        // "cannot open the display: ..." or "cannot register the window class: ..."
        TellPlayer(LastPlatformError());
        return nullptr;
    }
    WindowHandle window = createWindowEx(0, className, windowCaption, windowStyle, 100, 100, width,
                                         height, nullptr, nullptr, instance, nullptr);
    if (!window) TellPlayer(std::string("cannot open the game window: ") + LastPlatformError());
    return window;
}

const char* EndCaption() {
    return gameWon ? "You Win!: " : "You Quit: ";
}

// As the end box's words go to standard error when no box can show them.
std::string EndWords() {
    return BoxWords(EndCaption(), EndText(strokeCount));
}

std::string SetupFailure() {
    if (!glContext) {
        const std::string why = LastPlatformError();
        return why.empty() ? std::string("no GL context") : why;
    }
    return SceneFailure();
}

int WinMain(InstanceHandle instance, InstanceHandle, char*, int) {
    StartGame();
    WindowHandle window = OpenGameWindow(instance);
    if (!window) return 1;

    bool setUp = InitScene() == 0;
    LoadSounds();
    if (!setUp) {
        // The box says only that it failed; the player's terminal gets why.
        TellPlayer("the scene cannot be set up: " + SetupFailure());
        messageBox(nullptr, "\tUnable to initialize OpenGL.", "Error", MB_OK);
        gameOver = true;
    }
    SetEndWords(EndWords);
    messageBox(nullptr, welcomeText, welcomeCaption, MB_OK);
    FirstFrameDue();

    WPARAM lastCode = RunMainLoop(window, RenderFrame);

    messageBox(nullptr, EndText(strokeCount).c_str(), EndCaption(), MB_OK);
    SetEndWords(nullptr);  // said
    if (!setUp) return 1;
    return gameWon ? 0 : static_cast<int>(lastCode);
}
