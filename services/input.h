// The input state the window procedure records and the frame reads.
//
// Nothing reacts to input where it arrives: the window procedure only writes
// these, and every reaction happens in the next frame.
#pragma once

constexpr int keyCount = 256;

// What the window procedure has recorded. InputState{} is the start: nothing
// held, the mouse at 0, 0.
struct InputState {
    unsigned char keyState[keyCount] = {};  // by virtual-key code: 1 while held
    int mouseX = 0;                // client x of the cursor, recorded while the left button is held
    int mouseY = 0;                // client y, recorded alike; nothing reacts to it
    bool rightButtonDown = false;  // true while the right button is held
};
extern InputState input;

// The fields by the names the game reads them by.
extern unsigned char (&KeyState)[keyCount];
extern int& mouseX;
extern int& mouseY;
extern bool& rightButtonDown;
