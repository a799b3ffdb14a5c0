// The window-system layer's own part: class and window records, dispatch,
// the quit request, message boxes and the Win32 records made of the backend's
// events. Everything native goes to the backend's interfaces.
#include "platform/platform.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/data_file.h"
#include "platform/event.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "platform/window_record.h"

namespace {

NullBackend nullBackend;
Backend backend = nullBackend.interfaces();  // what the calls go to

std::map<std::string, WindowClass> classes;          // by class name
std::vector<std::unique_ptr<WindowRecord>> windows;  // never destroyed, as in the game
bool quitPosted = false;
int quitCode = 0;
bool signalQuitPosted = false;                // the quit for an ending signal is posted once
std::set<GlContext> liveContexts;             // made and not yet deleted
const IconImage* applicationIcons = nullptr;  // the program's own icon, if it has one
int applicationIconCount = 0;

WindowRecord* WindowOf(DeviceContext dc) {
    return dc ? dc->window : nullptr;
}

// The window the backend's events are for: the game makes one.
WindowRecord* EventWindow() {
    return windows.empty() ? nullptr : windows.back().get();
}

// Client coordinates travel as signed 16-bit values, as in Win32.
LPARAM PointLParam(int x, int y) {
    return makeLParam(static_cast<std::uint16_t>(static_cast<std::int16_t>(x)),
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(y)));
}

unsigned ButtonMessage(MouseButton button, bool down) {
    switch (button) {
        case MouseButton::left:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case MouseButton::right:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case MouseButton::middle:
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default:
            return 0;
    }
}

// The next of the backend's events that makes a message, as the message for
// the game's window (else for `window`). With pump, the window system's
// events are fetched first; a pass over events that make none fetches no more.
bool TakeMessage(Message& message, bool pump, WindowHandle window) {
    Event event;
    for (; backend.windows->nextEvent(event, pump); pump = false) {
        if (!MessageOf(event, message)) continue;
        message.window = EventWindow() ? EventWindow() : window;
        return true;
    }
    return false;
}

}  // namespace

void InstallBackend(const Backend& b) {
    const Backend none = nullBackend.interfaces();
    backend.windows = b.windows ? b.windows : none.windows;
    backend.boxes = b.boxes ? b.boxes : none.boxes;
    backend.gl = b.gl ? b.gl : none.gl;
    backend.clock = b.clock ? b.clock : none.clock;
    backend.sound = b.sound ? b.sound : none.sound;
}

void ResetPlatformState() {
    classes.clear();
    quitPosted = false;
    quitCode = 0;
    ResetPlatformError();
    liveContexts.clear();
    signalQuitPosted = false;
    ResetProcessState();
    ResetDataFileState();
}

bool registerClassEx(const WindowClass& windowClass) {
    if (!windowClass.className || !windowClass.procedure) {
        PlatformFailed("cannot register the window class: it needs a name and a procedure");
        return false;
    }
    if (classes.empty() && !backend.windows->openDisplay()) {
        PlatformFailed(std::string("cannot open the display: ") + LastPlatformError());
        return false;
    }
    if (classes.count(windowClass.className)) {
        PlatformFailed(std::string("cannot register the window class: \"") + windowClass.className +
                       "\" is registered already");
        return false;
    }
    classes[windowClass.className] = windowClass;
    return true;
}

WindowHandle createWindowEx(unsigned, const char* className, const char* caption, unsigned style,
                            int x, int y, int width, int height, WindowHandle, void*,
                            InstanceHandle, void*) {
    auto found = className ? classes.find(className) : classes.end();
    if (found == classes.end()) {
        PlatformFailed(std::string("no window class \"") + (className ? className : "") + "\"");
        return nullptr;
    }
    auto record = std::make_unique<WindowRecord>();
    record->windowClass = found->second;
    record->className = found->first;
    record->windowClass.className = record->className.c_str();
    record->caption = caption ? caption : "";
    record->style = style;
    record->x = x;
    record->y = y;
    record->width = width;
    record->height = height;
    record->dc.window = record.get();
    const IconHandle icon = record->windowClass.icon;
    if (icon == IDI_APPLICATION || icon == IDI_WINLOGO) {
        record->icons = applicationIcons;
        record->iconCount = applicationIconCount;
    }
    if (!backend.windows->createWindow(*record)) return nullptr;
    WindowRecord* window = record.get();
    windows.push_back(std::move(record));

    // As in Win32: the creation handler runs inside the create call, then the
    // window shows and learns its client size before the call returns.
    WindowProcedure procedure = window->windowClass.procedure;
    procedure(window, WM_CREATE, 0, 0);
    if (!backend.windows->showWindow(*window)) return nullptr;
    int clientWidth = 0, clientHeight = 0;
    backend.windows->clientSize(*window, clientWidth, clientHeight);
    procedure(window, WM_SIZE, 0,
              makeLParam(static_cast<unsigned>(clientWidth), static_cast<unsigned>(clientHeight)));
    return window;
}

void SetApplicationIcon(const IconImage* images, int count) {
    applicationIcons = count > 0 ? images : nullptr;
    applicationIconCount = count > 0 ? count : 0;
}

IconHandle loadIcon(InstanceHandle, int resource) {
    return static_cast<IconHandle>(resource);
}
CursorHandle loadCursor(InstanceHandle, int resource) {
    return static_cast<CursorHandle>(resource);
}
BrushHandle getStockObject(int object) {
    return static_cast<BrushHandle>(object);
}
LRESULT defWindowProc(WindowHandle, unsigned, WPARAM, LPARAM) {
    return 0;
}

bool peekMessage(Message& message, WindowHandle window, unsigned, unsigned, unsigned removeFlags) {
    // A signal asking the program to end is a quit request, with the status
    // a shell gives a program that a signal ended.
    if (EndingSignal() && !signalQuitPosted) {
        signalQuitPosted = true;
        postQuitMessage(128 + EndingSignal());
    }
    if (quitPosted) {
        message = Message{};
        message.message = WM_QUIT;
        message.wParam = static_cast<WPARAM>(quitCode);
        if (removeFlags & PM_REMOVE) quitPosted = false;
        return true;
    }
    // Only the removing form is used; input is taken from the backend as it is peeked.
    return TakeMessage(message, true, window);
}

bool translateMessage(const Message&) {
    return false;
}

LRESULT dispatchMessage(const Message& message) {
    if (!message.window) return 0;
    // As Win32 erases a window with its class's brush before it is painted:
    // whatever the procedure cannot paint (its GL gone) is not left showing.
    if (message.message == WM_PAINT && message.window->windowClass.background)
        backend.windows->eraseBackground(*message.window);
    return message.window->windowClass.procedure(message.window, message.message, message.wParam,
                                                 message.lParam);
}

void postQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

WindowHandle setCapture(WindowHandle window) {
    backend.windows->setCapture(true);
    return window;
}

bool releaseCapture() {
    backend.windows->setCapture(false);
    return true;
}

short getAsyncKeyState(int virtualKey) {
    const bool held = virtualKey > 0 && backend.windows->keyHeld(static_cast<unsigned>(virtualKey));
    return held ? static_cast<short>(0x8000) : 0;
}

std::string ExpandTabs(const std::string& text) {
    std::string out;
    size_t column = 0;
    for (char c : text) {
        if (c == '\t') {
            do {
                out += ' ';
                ++column;
            } while (column % 8 != 0);
        } else {
            out += c;
            column = (c == '\n') ? 0 : column + 1;
        }
    }
    return out;
}

int messageBox(WindowHandle, const char* text, const char* caption, unsigned) {
    std::string shown = ExpandTabs(text ? text : "");
    const char* title = caption ? caption : "";
    // Once a signal asked the program to end, no box is shown, and one on
    // screen when it came is taken down: the words go to standard error.
    MarkBoxOnScreen(true);
    const bool boxShown = !EndingSignal() && backend.boxes->showMessageBox(title, shown.c_str());
    MarkBoxOnScreen(false);
    // No box can be shown: the player still gets the words.
    if (!boxShown) SayBoxWords(title, shown);
    // A Win32 box's own loop keeps feeding the window procedure while it is
    // open; hand over everything that queued meanwhile, now that it is closed.
    // Only what arrived before it closed: fetch the window system's events once.
    Message pending;
    for (bool pump = true; TakeMessage(pending, pump, nullptr); pump = false)
        dispatchMessage(pending);
    return 1;  // IDOK
}

bool MessageOf(const Event& event, Message& message) {
    message = Message{};
    switch (event.kind) {
        case EventKind::key: {
            // Keys a Win32 window receives as system keys: F10, Alt itself and
            // anything pressed with Alt.
            const bool system = event.key == VK_F10 || event.key == VK_MENU || event.alt;
            message.message = system ? (event.down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                     : (event.down ? WM_KEYDOWN : WM_KEYUP);
            message.wParam = event.key;
            return true;
        }
        case EventKind::button:
            message.message = ButtonMessage(event.button, event.down);
            message.lParam = PointLParam(event.x, event.y);
            return message.message != 0;
        case EventKind::motion:
            message.message = WM_MOUSEMOVE;
            message.wParam = (event.leftHeld ? MK_LBUTTON : 0) | (event.rightHeld ? MK_RBUTTON : 0);
            message.lParam = PointLParam(event.x, event.y);
            return true;
        case EventKind::resized:
        case EventKind::restored:
        case EventKind::maximised:
            message.message = WM_SIZE;
            message.wParam = event.kind == EventKind::maximised ? SIZE_MAXIMIZED : SIZE_RESTORED;
            message.lParam =
                makeLParam(static_cast<unsigned>(event.x), static_cast<unsigned>(event.y));
            return true;
        case EventKind::minimised:  // no client area
            message.message = WM_SIZE;
            message.wParam = SIZE_MINIMIZED;
            return true;
        case EventKind::shown:
        case EventKind::hidden:
            message.message = WM_SHOWWINDOW;
            message.wParam = event.kind == EventKind::shown ? 1 : 0;
            return true;
        case EventKind::covered:
        case EventKind::uncovered:
            message.message = WM_SHOWWINDOW;
            message.wParam = event.kind == EventKind::uncovered ? 1 : 0;
            message.lParam = event.kind == EventKind::covered ? SW_OTHERZOOM : SW_OTHERUNZOOM;
            return true;
        case EventKind::exposed:
            message.message = WM_PAINT;
            return true;
        case EventKind::close:
            message.message = WM_CLOSE;
            return true;
        default:  // none, and the sound's
            return false;
    }
}

void RepaintWindow(WindowRecord& window) {
    int width = 0, height = 0;
    backend.windows->clientSize(window, width, height);
    for (const Event& event :
         {Event{EventKind::resized, width, height}, Event{EventKind::exposed}}) {
        Message message;
        MessageOf(event, message);
        message.window = &window;
        dispatchMessage(message);
    }
}

DeviceContext getDC(WindowHandle window) {
    return window ? &window->dc : nullptr;
}

int choosePixelFormat(DeviceContext, const PixelFormatDescriptor& format) {
    return backend.gl->choosePixelFormat(format);
}

bool setPixelFormat(DeviceContext dc, int formatIndex, const PixelFormatDescriptor& format) {
    WindowRecord* window = WindowOf(dc);
    if (!window || formatIndex <= 0) return false;
    return backend.gl->setPixelFormat(*window, format);
}

GlContext createGlContext(DeviceContext dc) {
    WindowRecord* window = WindowOf(dc);
    GlContext context = window ? backend.gl->createContext(*window) : nullptr;
    if (context) liveContexts.insert(context);
    return context;
}

bool makeGlCurrent(DeviceContext dc, GlContext context) {
    return backend.gl->makeCurrent(WindowOf(dc), context);
}

bool deleteGlContext(GlContext context) {
    // A stale handle fails, as in Win32; handed on, X would end the process.
    if (!liveContexts.erase(context)) {
        PlatformFailed("no such GL context");
        return false;
    }
    return backend.gl->deleteContext(context);
}

bool swapBuffers(DeviceContext dc) {
    WindowRecord* window = WindowOf(dc);
    return window && backend.gl->swapBuffers(*window);
}

bool queryPerformanceCounter(std::int64_t& count) {
    count = backend.clock->performanceCounter();
    return true;
}

bool queryPerformanceFrequency(std::int64_t& frequency) {
    frequency = backend.clock->performanceFrequency();
    return frequency != 0;
}

void SleepCounterTicks(std::int64_t ticks) {
    if (ticks > 0) backend.clock->sleepTicks(ticks);
}

bool playSoundAsync(const char* fileName, unsigned) {
    if (!fileName) return false;
    backend.sound->play(fileName);
    return true;
}

void PreloadSound(const char* fileName) {
    if (fileName) backend.sound->load(fileName);
}
