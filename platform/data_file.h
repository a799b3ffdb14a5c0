// The game's data files, read as a game should read them: whole, only from a
// regular file (a FIFO or a device is refused, never waited on), opened
// without blocking and capped in size. No window system.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The file's bytes, at most maxBytes of them; false, with why in words for
// the player, otherwise.
bool ReadDataFile(const char* fileName, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                  std::string& why);
// Says on standard error, once for each file, that a data file cannot be used,
// why, and what the player gets instead; the game plays on.
void ReportUnusableFile(const char* fileName, const std::string& why, const char* instead);
// Forgets the files already reported, for ResetPlatformState.
void ResetDataFileState();
