/*
 * Holds the keyboard and mouse state that WndProc writes, starting at rest.
 */
#include "shell/services/input.h"

unsigned char KeyState[keyCount] = {};
int mouseX = 0;
int mouseY = 0;
bool rightButtonDown = false;
