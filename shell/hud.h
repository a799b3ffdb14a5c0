// The head-up display: the stroke-power meter in the lower left corner.
#pragma once

// Draws a translucent white frame with a translucent red bar that follows
// power, over the finished scene. Leaves matrices, blending (off) and depth
// testing (on) as it found them, and its own vertex and normal arrays
// switched on for the next frame (nothing else draws from arrays).
void DrawHud();
// The same for a power kept earlier.
void DrawHud(float powerShown);
