// Mesa's shader cache: looked at before the GL is loaded. POSIX; no SDL.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <string>

// Mesa keeps the shaders it compiles in a cache on disk, and dies with SIGBUS
// when that disk is full (its index is sized, then written through a mapping
// with nothing behind it). Before the GL is loaded: a cache folder that
// cannot take a write turns the cache off for this run, which standard error
// says once; the game then starts as on its first run. An ending signal that
// cuts the look short leaves the cache as it is, and says nothing.
void KeepShaderCacheSafe();

// How the look reserves a file's space: posix_fallocate, or a test's stand-in.
using ReserveSpace = int (*)(int fd, off_t offset, off_t length);

// 0 when the folder (made if need be) takes a file the size of the cache's
// index, else why not (an errno); EINTR when an ending signal cut the look
// short. The file has no name (O_TMPFILE, or one unlinked as soon as made), so
// that a probe killed halfway leaves nothing behind; a reservation that a
// signal interrupts is tried again.
int ShaderCacheTakesAWrite(const std::string& folder, ReserveSpace reserve = posix_fallocate);
