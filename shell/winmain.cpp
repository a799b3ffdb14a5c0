/*
 * Takes a game from its start values to the program's exit status. WinMain resets the game, opens
 * the window, whose creation makes the GL context in WndProc, and only then sets up the scene that
 * needs it. The main loop runs frames and handles messages until gameOver is set. A failed scene
 * setup does not return early: it sets gameOver, so the loop body is skipped but the welcome and
 * end boxes still appear.
 */
#include "shell/winmain.h"

#include <algorithm>

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "services/sound.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/wndproc.h"
#include "shell/words.h"

namespace {

// "MyClass" as the game's rules have it: it names the class in our layer, not the X class.
const char* const className = "MyClass";
constexpr unsigned windowStyle =
    WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

}  // namespace

WPARAM RunMainLoop(WindowHandle window, void (*frame)()) {
    Message message;
    while (!gameOver) {
        bool taken = peekMessage(message, window, 0, 0, PM_REMOVE);
        if (taken && message.message == WM_QUIT) {
            // WndProc posts the quit message after it has deleted the GL context, so the loop ends
            // here without drawing another frame.
            gameOver = true;
            continue;
        }
        WaitForFrame(framesPerSecond);
        frame();
        // Dispatched after the frame, so a key press taken in this pass first counts in the next
        // pass's frame.
        if (taken) {
            translateMessage(message);
            dispatchMessage(message);
        }
    }
    return message.wParam;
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
        messageBox(nullptr, setupFailedText, setupFailedCaption, MB_OK);
        gameOver = true;
    }
    // Passed as a function, not as text, so the words carry the stroke count of the moment they
    // are asked for.
    SetEndWords(EndWords);
    messageBox(nullptr, welcomeText, welcomeCaption, MB_OK);
    FirstFrameDue();

    WPARAM lastCode = RunMainLoop(window, RenderFrame);

    messageBox(nullptr, EndText(strokeCount).c_str(), EndCaption(), MB_OK);
    SetEndWords(nullptr);  // said
    if (!setUp) return 1;
    // When a win ends the loop, lastCode may come from an ordinary message, such as a key code, so
    // a win returns 0 outright.
    return gameWon ? 0 : static_cast<int>(lastCode);
}
