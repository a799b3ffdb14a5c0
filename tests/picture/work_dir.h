// Files for picture tests: a temporary working directory (the game reads its
// bitmaps from the working directory) and 24-bit bitmaps written into it.
#pragma once

#include <functional>
#include <string>

#include "gl_context.h"

namespace picture {

// Makes a fresh directory under the system's temporary folder and changes
// into it; changes back and removes it, with what was written there, at the end.
class ScopedWorkDir {
  public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    bool ok() const { return entered; }
    const std::string& path() const { return dir; }

  private:
    std::string dir;
    std::string previous;
    bool entered = false;
};

// Writes an uncompressed 24-bit bitmap whose pixel (x, y) is colour(x, y),
// y = 0 being the bottom row (the file's first, and a GL texture's first row).
bool WriteBitmap(const std::string& path, int width, int height,
                 const std::function<Rgb(int x, int y)>& colour);

}  // namespace picture
