#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

// The one save step of every file writer: a save either replaces the target
// completely or leaves it byte for byte as it was.
//
// The content goes to a new temporary file in the target's folder; every
// write is checked, then the file is flushed, synced to the disk and closed,
// and only then renamed over the target. On any failure (a full disk, a file
// size limit, a write or close error, a cancelled writer) the temporary file
// is removed and the target is untouched. A new file gets the usual
// permissions (0666 narrowed by the umask); an existing one keeps its
// permission bits. A symbolic link is followed: the file it names is
// replaced and the link stays.
//
// A read-only target or a folder that cannot be written answers false. A
// target that exists and is not a regular file (a device such as /dev/full,
// a pipe) cannot be replaced by renaming: it is written in place, every
// write checked.

// `write` gets the open temporary file and answers whether it wrote all of
// its content; its false aborts the save. Answers whether the target now
// holds the new content.
bool atomic_save(const char* path, const std::function<bool(std::FILE*)>& write);

// The same for content already held in memory.
bool atomic_save_bytes(const char* path, const void* bytes, size_t size);
