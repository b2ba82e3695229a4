#pragma once

#include <cstdint>

// Small file-system helpers of the data model.

// The size of a file in bytes (opened for reading as raw bytes and measured
// by seeking to its end); 0 when it cannot be opened or measured. A file of
// 4 GiB or more answers 0xFFFFFFFF.
uint32_t file_size(const char* path);

// True when the path can be examined and is a folder.
bool is_directory(const char* path);

// Makes one folder with the permission bits 0777, narrowed by the process's
// umask as usual. Answers whether the folder was made.
bool make_directory(const char* path);

// True for a name that may be joined to a folder text as one entry inside that
// folder: not empty, not "." or "..", no "/" or "\" anywhere (so no leading
// separator), no ".." anywhere and no control byte. Names of library items and
// of embedded files come from XML text, so they are checked with this before
// they become part of a path.
bool is_plain_entry_name(const char* name);
