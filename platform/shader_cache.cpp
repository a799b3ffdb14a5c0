// Mesa's shader cache, and whether its disk can take a write.
#include "platform/shader_cache.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/notices.h"
#include "platform/process.h"

namespace {

// The size of the file the look reserves: Mesa's index is 1.3 MB.
constexpr off_t indexBytes = 2 * 1024 * 1024;

// Where Mesa keeps its cache (a folder of its own inside the one it is told);
// empty when it has nowhere to.
std::string ShaderCacheFolder() {
    const char* dir = std::getenv("MESA_SHADER_CACHE_DIR");
    if (!dir || !*dir) dir = std::getenv("MESA_GLSL_CACHE_DIR");  // its older name
    if (dir && *dir) return std::string(dir) + "/mesa_shader_cache";
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::string(cache) + "/mesa_shader_cache";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return home && *home ? std::string(home) + "/.cache/mesa_shader_cache" : std::string();
}

// Makes the folder and its parents; 0, or why not.
int MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

// A file in the folder with no name, or -1 with errno: one made without (a
// file system that cannot, a named one unlinked at once).
int NamelessFile(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string named = folder + "/gravemoor-probe-XXXXXX";
    const int made = mkstemp(&named[0]);
    if (made >= 0) unlink(named.c_str());
    return made;
}

}  // namespace

int ShaderCacheTakesAWrite(const std::string& folder, ReserveSpace reserve) {
    if (const int error = MakeFolders(folder)) return error;
    const int fd = NamelessFile(folder);
    if (fd < 0) return errno;
    int error;
    do {
        error = reserve(fd, 0, indexBytes);
    } while (error == EINTR && !EndingSignal());
    close(fd);
    return error;
}

void KeepShaderCacheSafe() {
    const char* off = std::getenv("MESA_SHADER_CACHE_DISABLE");
    if (off && (std::strcmp(off, "true") == 0 || std::strcmp(off, "1") == 0)) return;
    const std::string folder = ShaderCacheFolder();
    if (folder.empty()) return;
    const int error = ShaderCacheTakesAWrite(folder);
    // A file system that cannot reserve space says so, and is no full disk;
    // a look an ending signal cut short tells nothing of the disk.
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL || error == EINTR) return;
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TellPlayer("the shader cache's folder " + folder + " cannot take a write (" +
               std::strerror(error) +
               "): the cache is off for this run, and the game starts as on its first");
}
