// The game's window icon at the sizes a task bar and a window switcher show,
// the same picture as the icons installed for the desktop. The asset generator
// writes these at build time (gravemoor-assets --icon-source); only the game
// program is linked with them.
#pragma once

#include "platform/platform.h"

extern const IconImage windowIcons[];
extern const int windowIconCount;
