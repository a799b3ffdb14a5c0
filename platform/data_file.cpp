// The game's data files: read whole, from regular files only, never waiting.
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/notices.h"

namespace {

std::set<std::string> reported;  // files already said to be unusable

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes on every way out of the reader.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

bool ReadDataFile(const char* fileName, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                  std::string& why) {
    bytes.clear();
    if (!fileName || !*fileName) {
        why = "no file name";
        return false;
    }
    // Looked at before it is opened, so a FIFO or a device is never opened at
    // all; opened without waiting, and looked at again, in case it changed.
    struct stat before;
    if (stat(fileName, &before) != 0) {
        why = ErrnoText(errno);
        return false;
    }
    if (!S_ISREG(before.st_mode)) {
        why = "not a regular file";
        return false;
    }
    Descriptor file{open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        why = ErrnoText(errno);
        return false;
    }
    struct stat st;
    if (fstat(file.fd, &st) != 0) {
        why = ErrnoText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = tooLarge;
        return false;
    }
    // Read up to one byte past the cap: a file that grew since fstat is refused too.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = ErrnoText(errno);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) {
            why = tooLarge;
            bytes.clear();
            return false;
        }
        if (got == bytes.size()) bytes.resize(bytes.size() + 4096);
    }
    bytes.resize(got);
    return true;
}

void ReportUnusableFile(const char* fileName, const std::string& why, const char* instead) {
    const std::string name = fileName ? fileName : "";
    if (!reported.insert(name).second) return;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    TellPlayer("cannot use " + name + " in " + (error ? "the working folder" : folder) + " (" +
               why + "): " + instead);
}

void ResetDataFileState() {
    reported.clear();
}
