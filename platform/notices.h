// The layer's notices: what the game tells the player on standard error, and
// why the layer's last call failed. A library of its own (platform_notices)
// that every part links, the data-file reader's fuzzer too, so that the
// words are written once.
#pragma once

#include <string>

// Says on standard error, as "gravemoor: <what>", something the game gave up
// on and what the player gets instead.
void TellPlayer(const std::string& what);
// Records why the layer's last call failed (see LastPlatformError).
void PlatformFailed(const std::string& reason);
// In place of GetLastError: why the last failing call failed, in words for the player.
const char* LastPlatformError();
// Forgets the last failure (ResetPlatformState).
void ResetPlatformError();
