/*
 * Translates an SDL key into a Windows virtual-key code in two passes. The first goes by keycode,
 * the key's meaning in the current layout, using ranges where the codes run in step and tables
 * elsewhere. If it yields 0, the second goes by scancode, the physical position read as on a US
 * keyboard. Zero from both means the key has no code here.
 */
#include "platform/keymap.h"

#include "platform/win32.h"

namespace {

struct KeyPair {
    SDL_Keycode key;
    unsigned vk;
};

// Keys whose code does not follow from a range.
constexpr KeyPair namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// The keypad's digits and point, without Num Lock, are the navigation keys.
constexpr KeyPair keypadNavigation[] = {
    {SDLK_KP_0, VK_INSERT}, {SDLK_KP_1, VK_END},         {SDLK_KP_2, VK_DOWN},
    {SDLK_KP_3, VK_NEXT},   {SDLK_KP_4, VK_LEFT},        {SDLK_KP_5, VK_CLEAR},
    {SDLK_KP_6, VK_RIGHT},  {SDLK_KP_7, VK_HOME},        {SDLK_KP_8, VK_UP},
    {SDLK_KP_9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DELETE},
};

// Where a layout gives a key no code of its own, its US meaning.
constexpr struct {
    SDL_Scancode scancode;
    unsigned vk;
} usPositions[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},  {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
};

// Returns 0 for a keycode it does not know, which sends the caller on to the scancode, so no table
// entry may map to 0.
unsigned FromKeycode(SDL_Keycode key, Uint16 modifiers) {
    if (key >= SDLK_a && key <= SDLK_z) return VK_A + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return VK_0 + static_cast<unsigned>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<unsigned>(key - SDLK_F1);
    // SDL's F13 does not directly follow its F12, hence a range of its own: F15 gives VK_F1 + 12 +
    // 2, which is VK_F15.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + static_cast<unsigned>(key - SDLK_F13);
    // SDL orders the keypad 1 to 9 and then 0, so KP_1 is the lower bound and KP_0 the upper.
    if ((key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD) {
        if (!(modifiers & KMOD_NUM))
            for (const KeyPair& k : keypadNavigation)
                if (k.key == key) return k.vk;
        // The point and 0 must leave before the subtraction below: KP_0 lies 9 past KP_1 and would
        // come out as VK_NUMPAD0 + 10, which is VK_MULTIPLY.
        if (key == SDLK_KP_PERIOD) return VK_DECIMAL;
        if (key == SDLK_KP_0) return VK_NUMPAD0;
        return VK_NUMPAD0 + 1 + static_cast<unsigned>(key - SDLK_KP_1);
    }
    for (const KeyPair& k : namedKeys)
        if (k.key == key) return k.vk;
    return 0;
}

}  // namespace

unsigned VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
    if (unsigned vk = FromKeycode(key, modifiers)) return vk;
    // Reached, for example, on a Cyrillic layout, whose letters have keycodes outside a to z: the
    // key at the US A position still gives VK_A.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return VK_A + static_cast<unsigned>(scancode - SDL_SCANCODE_A);
    // On a French layout the unshifted top-row 1 is an ampersand, unknown above, so its position
    // gives VK_0 + 1 + 0. Scancodes put 0 after 9, so it is tested apart.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return VK_0 + 1 + static_cast<unsigned>(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return VK_0;
    for (const auto& p : usPositions)
        if (p.scancode == scancode) return p.vk;
    return 0;
}
