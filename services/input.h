// The input state the window procedure records and the frame reads.
//
// Nothing reacts to input where it arrives: the window procedure only writes
// these, and every reaction happens in the next frame.
#pragma once

constexpr int keyCount = 256;

extern unsigned char KeyState[keyCount];  // by virtual-key code: 1 while the key is held
extern int mouseX;            // client x of the cursor, recorded while the left button is held
extern int mouseY;            // client y, recorded alike; nothing reacts to it
extern bool rightButtonDown;  // true while the right button is held

// Nothing held, the mouse at 0, 0: the start.
void ResetInput();
