// SDL keys to Windows virtual-key codes, the index of the game's key table.
#pragma once

#include <SDL_keyboard.h>

// The virtual-key code of a key, or 0 for a key a Win32 window would not name.
// Letters, digits and punctuation follow the key's meaning in the current
// layout, as Win32 does; keys without one fall back to their US position.
unsigned VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);
