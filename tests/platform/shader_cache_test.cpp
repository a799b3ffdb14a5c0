// Mesa's shader cache: whether its folder takes a write, told apart from a
// look cut short, and what the game does about a folder that does not.
#include "platform/shader_cache.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/process.h"

namespace {

// Entries in a folder, -1 if it cannot be read.
int Entries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) ++n;
    closedir(dir);
    return n;
}

// What the stand-ins for posix_fallocate saw and did.
std::string lookedAt;   // the folder being looked at
int entriesWhile = -1;  // what it held while the space was reserved
int reservations = 0;   // how often the look tried

// Reserves the space for real, counting what the folder holds meanwhile: a
// probe killed at that moment leaves that behind.
int Reserve(int fd, off_t offset, off_t length) {
    ++reservations;
    entriesWhile = Entries(lookedAt);
    return posix_fallocate(fd, offset, length);
}
// A signal that does not end the game cuts the first try short.
int InterruptedOnce(int fd, off_t offset, off_t length) {
    return reservations == 0 ? (++reservations, EINTR) : Reserve(fd, offset, length);
}
int DiskFull(int, off_t, off_t) {
    ++reservations;
    return ENOSPC;
}
// SIGTERM comes while the space is reserved.
int EndingSignalComes(int, off_t, off_t) {
    ++reservations;
    raise(SIGTERM);
    return EINTR;
}

class ShaderCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char made[] = "/tmp/gravemoor-shader-cache-XXXXXX";
        ASSERT_NE(mkdtemp(made), nullptr);
        scratch = made;
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    std::string scratch;
};

TEST_F(ShaderCacheTest, TheLookLeavesNoFileAndTellsACutShortWriteFromAFullDisk) {
    const struct {
        const char* what;
        ReserveSpace reserve;
        int error;         // what the look says
        int reservations;  // how often it tried
    } cases[] = {
        {"a folder with room", Reserve, 0, 1},
        {"a reservation a signal interrupts", InterruptedOnce, 0, 2},
        {"a full disk", DiskFull, ENOSPC, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        lookedAt = scratch + "/cache-" + std::to_string(++n) + "/mesa_shader_cache";
        entriesWhile = -1;
        reservations = 0;
        EXPECT_EQ(ShaderCacheTakesAWrite(lookedAt, c.reserve), c.error) << c.what;
        EXPECT_EQ(reservations, c.reservations) << c.what;
        if (c.reserve != DiskFull) {
            EXPECT_EQ(entriesWhile, 0) << c.what << ": a named file while the space was reserved";
        }
        EXPECT_EQ(Entries(lookedAt), 0) << c.what << ": the folder made, and nothing left in it";
    }
    // A folder that cannot be made: a file stands where one of its parents would.
    std::ofstream(scratch + "/file") << "x";
    EXPECT_EQ(ShaderCacheTakesAWrite(scratch + "/file/mesa_shader_cache", Reserve), ENOTDIR);
}

// Runs body in a child process with standard error on a pipe: its exit status
// (-1 if it did not exit), and what it said.
template <typename Body>
int InChild(std::string& said, Body body) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        _exit(body());
    }
    close(ends[1]);
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The game's own look, on a folder whose writes fail (a file size limit
// below the index's: EFBIG, as a full disk gives ENOSPC), on one with room,
// and cut short by SIGTERM.
TEST_F(ShaderCacheTest, AFolderThatTakesNoWriteTurnsTheCacheOffOnceAndSaysSo) {
    const std::string folder = scratch + "/mesa_shader_cache";
    const struct {
        const char* what;
        rlim_t fileSize;  // the limit, or RLIM_INFINITY
        bool signal;      // SIGTERM as the space is reserved
        bool off;         // the cache off for the run
    } cases[] = {
        {"writes over 1 MB fail", 1 << 20, false, true},
        {"a folder with room", RLIM_INFINITY, false, false},
        {"SIGTERM during the look", RLIM_INFINITY, true, false},
    };
    for (const auto& c : cases) {
        std::string said;
        const int status = InChild(said, [&] {
            setenv("MESA_SHADER_CACHE_DIR", scratch.c_str(), 1);
            unsetenv("MESA_SHADER_CACHE_DISABLE");
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {c.fileSize, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            if (c.signal) {
                EndOnSignals();
                reservations = 0;
                return ShaderCacheTakesAWrite(folder, EndingSignalComes) == EINTR &&
                               reservations == 1
                           ? 0
                           : 11;
            }
            KeepShaderCacheSafe();
            const char* off = std::getenv("MESA_SHADER_CACHE_DISABLE");
            return off && std::string(off) == "true" ? 1 : 0;
        });
        EXPECT_EQ(status, c.off ? 1 : 0) << c.what;
        const std::string told = "gravemoor: the shader cache's folder " + folder +
                                 " cannot take a write (File too large): the cache is off for "
                                 "this run, and the game starts as on its first\n";
        EXPECT_EQ(said, c.off ? told : "") << c.what;
        EXPECT_EQ(Entries(folder), 0) << c.what;
    }
}

}  // namespace
