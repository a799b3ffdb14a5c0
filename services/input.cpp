#include "services/input.h"

#include <cstring>

unsigned char KeyState[keyCount];
int mouseX;
int mouseY;
bool rightButtonDown;

void ResetInput() {
    std::memset(KeyState, 0, sizeof KeyState);
    mouseX = 0;
    mouseY = 0;
    rightButtonDown = false;
}

namespace {

const bool started = (ResetInput(), true);  // one list of start values: the reset's

}  // namespace
