/*
 * Defines the one input state and the references aliasing its fields.
 */
#include "services/input.h"

InputState input;

unsigned char (&KeyState)[keyCount] = input.keyState;
int& mouseX = input.mouseX;
int& mouseY = input.mouseY;
bool& rightButtonDown = input.rightButtonDown;
