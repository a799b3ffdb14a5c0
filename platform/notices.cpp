// The layer's notices: standard error's "gravemoor: ..." lines, and the last
// failure.
#include "platform/notices.h"

#include <cstdio>

namespace {

std::string lastError;  // why the last failing call failed

}  // namespace

void TellPlayer(const std::string& what) {
    std::fprintf(stderr, "gravemoor: %s\n", what.c_str());
    std::fflush(stderr);
}

void PlatformFailed(const std::string& reason) {
    lastError = reason;
}

const char* LastPlatformError() {
    return lastError.c_str();
}

void ResetPlatformError() {
    lastError.clear();
}
