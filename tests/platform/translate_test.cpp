// The SDL backend's event stream: SDL events pushed in, the backend's own
// events out (the Win32 records made of them are the edge's, messages_test).
// Runs on SDL's offscreen driver, which has no devices of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/keymap.h"
#include "platform/sdl_backend.h"
#include "support/events.h"
#include "support/recording_backend.h"

namespace {

// Answers 0 to every message. The window needs a procedure, but the tests read events straight
// from the backend, so nothing they compare passes through here.
LRESULT Ignore(WindowHandle, unsigned, WPARAM, LPARAM) {
    return 0;
}

// One backend and one window serve the whole suite, so SDL's event queue, the pointer's place and
// the mouse capture carry over from test to test until SetUp resets them. A test pushes SDL events
// with the helpers below and then calls drain, which has the backend translate all that waits.
// Nothing is translated before that, so what is pushed between two drains is seen as one backlog,
// which the tests of merged motion and repaints rely on.
class TranslateTest : public ::testing::Test {
  protected:
    // The backend is installed before the window is opened, so that the window belongs to the same
    // backend that drain asks for events.
    static void SetUpTestSuite() {
        backend = new SdlBackend(SdlBackend::Options().offscreen().silent());
        ResetPlatformState();
        InstallBackend(backend->interfaces());
        // The 400 by 400 here is the size that ShowingHidingAndExposing expects back, and
        // OutsideTheWindow takes x = 399 as the last column: change them together.
        window = OpenTestWindow("TranslateTest", Ignore, 400, 400, WS_OVERLAPPEDWINDOW, "test");
        ASSERT_NE(window, nullptr) << LastPlatformError();
    }
    static void TearDownTestSuite() {
        // Taken out before the delete, so that the platform layer does not keep pointers into a
        // backend that is gone.
        InstallBackend({});
        delete backend;
        ResetPlatformState();
    }
    void SetUp() override {
        // Pumping first brings what the video driver still has into SDL's queue, where the flush
        // can remove it. The flush does not reach what the backend itself holds back, such as a
        // repaint; the drain below takes that.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A test may end with the pointer outside, and without capture its motion and buttons
        // would then be dropped in the next test.
        windowEvent(SDL_WINDOWEVENT_ENTER);  // the pointer starts inside
        drain();
        releaseCapture();
    }

    // SDL copies the event into its queue and returns 1 if it was added, 0 if a filter dropped it.
    // A failed ASSERT leaves only this helper: the test goes on and is marked as failed.
    static void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The modifiers are passed in because a pushed event does not change SDL's own keyboard state:
    // pushing Left Alt down does not make the next key carry KMOD_LALT.
    static void key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // The state is SDL's mask of the buttons held during the move, such as SDL_BUTTON_LMASK, not
    // the button that changed.
    static void motion(int x, int y, Uint32 state = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        push(e);
    }
    static void button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        e.button.clicks = clicks;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // For a size change data1 and data2 are the new width and height; the other window events here
    // leave them 0.
    static void windowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        push(e);
    }
    // Asks until the backend has nothing more, so the result also holds what it keeps for last: a
    // repaint comes out only once the queue is empty.
    static std::vector<Event> drain() {
        std::vector<Event> out;
        Event e;
        while (backend->windowSystem().nextEvent(e, true)) out.push_back(e);
        return out;
    }

    static SdlBackend* backend;
    static WindowHandle window;
};

SdlBackend* TranslateTest::backend = nullptr;
WindowHandle TranslateTest::window = nullptr;

TEST_F(TranslateTest, KeysBecomeKeyEventsWithVirtualKeyCodes) {
    key(SDL_KEYDOWN, SDLK_f);
    key(SDL_KEYDOWN, SDLK_f, 0, 1);  // auto-repeat: another key-down
    key(SDL_KEYUP, SDLK_f);
    key(SDL_KEYDOWN, SDLK_F1);
    EXPECT_EQ(drain(), (std::vector<Event>{KeyEvent(VK_F, true), KeyEvent(VK_F, true),
                                           KeyEvent(VK_F, false), KeyEvent(VK_F1, true)}));
}

// The edge makes system keys of these (messages_test): Alt comes with them.
TEST_F(TranslateTest, KeysPressedWithAltSaySo) {
    // Win32 treats F10 as a system key even without Alt, but the event must not claim an Alt that
    // is not held.
    key(SDL_KEYDOWN, SDLK_F10);
    key(SDL_KEYUP, SDLK_F10);
    key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    key(SDL_KEYDOWN, SDLK_f, KMOD_LALT);
    // Either Alt counts: the press above carries the left one's bit, this release only the right
    // one's.
    key(SDL_KEYUP, SDLK_f, KMOD_RALT);
    EXPECT_EQ(drain(),
              (std::vector<Event>{KeyEvent(VK_F10, true), KeyEvent(VK_F10, false),
                                  KeyEvent(VK_MENU, true, true), KeyEvent(VK_F, true, true),
                                  KeyEvent(VK_F, false, true)}));
}

TEST(KeyMap, EveryKeyOfAStandardKeyboardHasItsCode) {
    // Most codes are written as numbers, so the check does not lean on the VK_ names. Letters are
    // the upper case ASCII codes: SDLK_f is 0x66 and gives 0x46. Keypad digits depend on Num Lock:
    // with KMOD_NUM, 5 gives 0x60 + 5 = 0x65; without it, 8 is the up arrow and 0 is Insert.
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        unsigned vk;
    } cases[] = {
        {SDLK_a, 0, 0x41},
        {SDLK_f, 0, 0x46},
        {SDLK_g, 0, 0x47},
        {SDLK_z, 0, 0x5A},
        {SDLK_0, 0, 0x30},
        {SDLK_9, 0, 0x39},
        {SDLK_F1, 0, 0x70},
        {SDLK_F12, 0, 0x7B},
        {SDLK_LEFT, 0, 0x25},
        {SDLK_UP, 0, 0x26},
        {SDLK_RIGHT, 0, 0x27},
        {SDLK_DOWN, 0, 0x28},
        {SDLK_SPACE, 0, 0x20},
        {SDLK_RETURN, 0, 0x0D},
        {SDLK_ESCAPE, 0, 0x1B},
        {SDLK_TAB, 0, 0x09},
        {SDLK_BACKSPACE, 0, 0x08},
        {SDLK_LSHIFT, 0, 0x10},
        {SDLK_RSHIFT, 0, 0x10},
        {SDLK_LCTRL, 0, 0x11},
        {SDLK_RCTRL, 0, 0x11},
        {SDLK_LALT, 0, 0x12},
        {SDLK_INSERT, 0, 0x2D},
        {SDLK_DELETE, 0, 0x2E},
        {SDLK_HOME, 0, 0x24},
        {SDLK_END, 0, 0x23},
        {SDLK_PAGEUP, 0, 0x21},
        {SDLK_PAGEDOWN, 0, 0x22},
        {SDLK_CAPSLOCK, 0, 0x14},
        {SDLK_KP_0, KMOD_NUM, 0x60},
        {SDLK_KP_5, KMOD_NUM, 0x65},
        {SDLK_KP_9, KMOD_NUM, 0x69},
        {SDLK_KP_8, 0, VK_UP},
        {SDLK_KP_0, 0, VK_INSERT},
        {SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
        {SDLK_KP_MULTIPLY, 0, 0x6A},
        {SDLK_KP_PLUS, 0, 0x6B},
        {SDLK_KP_MINUS, 0, 0x6D},
        {SDLK_KP_DIVIDE, 0, 0x6F},
        {SDLK_KP_ENTER, 0, 0x0D},
        {SDLK_NUMLOCKCLEAR, 0, 0x90},
        {SDLK_SEMICOLON, 0, 0xBA},
        {SDLK_EQUALS, 0, 0xBB},
        {SDLK_COMMA, 0, 0xBC},
        {SDLK_MINUS, 0, 0xBD},
        {SDLK_PERIOD, 0, 0xBE},
        {SDLK_SLASH, 0, 0xBF},
        {SDLK_BACKQUOTE, 0, 0xC0},
        {SDLK_LEFTBRACKET, 0, 0xDB},
        {SDLK_BACKSLASH, 0, 0xDC},
        {SDLK_RIGHTBRACKET, 0, 0xDD},
        {SDLK_QUOTE, 0, 0xDE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, SDL_GetScancodeFromKey(c.key), c.mod), c.vk)
            << SDL_GetKeyName(c.key) << " mod " << c.mod;
    // A key a layout gives no code of its own keeps its US meaning.
    EXPECT_EQ(VirtualKeyFromSdl(0xE9 /* e acute */, SDL_SCANCODE_SLASH, 0), 0xBFu);
    // On a German keyboard this letter sits where the US one has the semicolon, so the scancode
    // decides and gives 0xBA.
    EXPECT_EQ(VirtualKeyFromSdl(0xF6 /* o umlaut */, SDL_SCANCODE_SEMICOLON, 0), 0xBAu);
}

TEST_F(TranslateTest, ARunOfMotionIsCoalescedAndOrderIsKept) {
    for (int i = 0; i < 200; ++i) motion(i, 2 * i, SDL_BUTTON_LMASK);
    key(SDL_KEYDOWN, SDLK_g);
    // A key stands between this move and the run, so the two must not merge: the game would see
    // the pointer at (5, 5) before the key.
    motion(5, 5, SDL_BUTTON_LMASK);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5);
    auto got = drain();
    // 203 events go in and 4 come out: the run as one move, the key, the second move and the
    // release.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], MotionEvent(199, 398, true)) << "the last position, the left button held";
    EXPECT_EQ(got[1], KeyEvent(VK_G, true))
        << "the key comes right after the run, not 200 frames late";
    EXPECT_EQ(got[2], MotionEvent(5, 5, true));
    EXPECT_EQ(got[3], ButtonEvent(MouseButton::left, false, 5, 5));
}

// Another window over the game's and gone again, a hundred times (xrefresh in a
// loop): the pointer leaves and enters, SDL says where it is each time it comes
// back, and the repaints are one.
TEST_F(TranslateTest, MotionIsCoalescedAcrossEventsThatMakeNoMessage) {
    for (int i = 0; i < 100; ++i) {
        windowEvent(SDL_WINDOWEVENT_LEAVE);
        windowEvent(SDL_WINDOWEVENT_ENTER);
        // Pushed after the ENTER, since a move without capture counts only while the pointer is
        // inside. The LEAVE of the next round must not undo it.
        motion(i, 3);
        windowEvent(SDL_WINDOWEVENT_EXPOSED);
    }
    key(SDL_KEYDOWN, SDLK_f);
    auto got = drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], MotionEvent(99, 3, false)) << "the last position";
    EXPECT_EQ(got[1], KeyEvent(VK_F, true)) << "the key in the next frame, not 100 frames late";
    // Every expose was pushed before the key, yet the repaint comes after it.
    EXPECT_EQ(got[2], Event{EventKind::exposed});
}

TEST_F(TranslateTest, EventsTheGameHasNoUseForAreConsumedSilently) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    push(text);
    windowEvent(SDL_WINDOWEVENT_ENTER);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10);
    // A sound device that goes is the sound's to hear, not the window's.
    for (Uint8 capture : {0, 1}) {
        // Both kinds are tried: iscapture is 0 for a playback device and 1 for a recording one.
        SDL_Event removed{};
        removed.type = SDL_AUDIODEVICEREMOVED;
        removed.adevice.iscapture = capture;
        push(removed);
    }
    // The key shows that the stream goes on: drain stops at the first false from nextEvent, so an
    // ignored event answered with false would leave this key unread.
    key(SDL_KEYDOWN, SDLK_UP);
    EXPECT_EQ(drain(), (std::vector<Event>{KeyEvent(VK_UP, true)}));
}

TEST_F(TranslateTest, ShowingHidingAndExposing) {
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    key(SDL_KEYDOWN, SDLK_UP);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    windowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    auto got = drain();
    // Nine events go in; the three exposes become one at the end, which leaves seven.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], Event{EventKind::minimised});
    EXPECT_EQ(got[1], Event{EventKind::hidden});
    EXPECT_EQ(got[2], KeyEvent(VK_UP, true));
    EXPECT_EQ(got[3], Event{EventKind::shown});
    // The pushed event carries no size, so the 400 by 400 must come from the window itself.
    EXPECT_EQ(got[4], (Event{EventKind::restored, 400, 400})) << "the size it has again";
    EXPECT_EQ(got[5], (Event{EventKind::maximised, 400, 400})) << "offscreen keeps its size";
    EXPECT_EQ(got[6], Event{EventKind::exposed})
        << "three exposes, one repaint, once nothing else waits";
}

TEST_F(TranslateTest, CloseAndSizeChanges) {
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    // A height of 0 is passed on as it is, and the size before it is still reported: size changes
    // are not merged as moves are.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 0);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // a signal: the game closes as if its window was
    push(quit);
    EXPECT_EQ(drain(), (std::vector<Event>{{EventKind::resized, 640, 480},
                                           {EventKind::resized, 640, 0},
                                           {EventKind::close},
                                           {EventKind::close}}));
}

TEST_F(TranslateTest, ASizePastWhatTheRendererCanHoldComesAsTheCap) {
    const int cap = windowSideCap;
    // Each side is capped by itself, so the 300 stays. The rows hold for a cap from 500 to 32705.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 40000, 300);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 32705);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, cap, cap);
    EXPECT_EQ(drain(), (std::vector<Event>{{EventKind::resized, cap, 300},
                                           {EventKind::resized, 500, cap},
                                           {EventKind::resized, cap, cap}}))
        << "the cap itself is allowed";
}

TEST_F(TranslateTest, ButtonsAndDoubleClicks) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40);
    // The click count is dropped, so a double click reaches the game as two ordinary presses.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40, 2);  // a second click: plain down
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 31, 41);
    EXPECT_EQ(drain(), (std::vector<Event>{ButtonEvent(MouseButton::right, true, 30, 40),
                                           ButtonEvent(MouseButton::right, false, 30, 40),
                                           ButtonEvent(MouseButton::left, true, 30, 40),
                                           ButtonEvent(MouseButton::middle, true, 31, 41)}));
}

TEST_F(TranslateTest, OutsideTheWindowOnlyACapturedMouseIsHeard) {
    // As SDL reports a right button let go outside the window: the pointer
    // leaves, and the release comes at the edge where SDL held the position.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 200);
    motion(399, 200, SDL_BUTTON_RMASK);
    windowEvent(SDL_WINDOWEVENT_LEAVE);
    // Dropped although (399, 200) lies within the window: the LEAVE decides, not the coordinates.
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 399, 200);
    motion(399, 200);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 500, 50);  // and where SDL never puts it
    EXPECT_EQ(drain(), (std::vector<Event>{ButtonEvent(MouseButton::right, true, 200, 200),
                                           MotionEvent(399, 200, false, true)}))
        << "still inside when it moved";

    // Back inside, the button is heard again: the stroke is let go there.
    windowEvent(SDL_WINDOWEVENT_ENTER);
    // Heard with no new press before it: the backend does not demand that presses and releases
    // pair up.
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 200, 200);
    EXPECT_EQ(drain(), (std::vector<Event>{ButtonEvent(MouseButton::right, false, 200, 200)}));

    // Captured (the left button's drag), everything outside is heard, unclamped.
    setCapture(window);
    windowEvent(SDL_WINDOWEVENT_LEAVE);
    // Negative coordinates must keep their sign, and x = 500 below stays past the window's 400, so
    // a drag can be followed beyond the edges.
    motion(-20, -7, SDL_BUTTON_LMASK);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 50);
    EXPECT_EQ(drain(), (std::vector<Event>{MotionEvent(-20, -7, true),
                                           ButtonEvent(MouseButton::left, false, 500, 50)}));
}

}  // namespace
