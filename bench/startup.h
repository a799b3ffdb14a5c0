// Start-up, measured in a child process that runs the game's own start path.
#pragma once

// The child's side: runs WinMain in a window ("window") or offscreen, writes
// its timings to standard output at the first frame's swap and leaves at once.
int StartupChild(const char* surface);
