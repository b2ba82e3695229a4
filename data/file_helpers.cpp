/*
 * Wraps stdio and POSIX calls to measure a file, test for and make a folder, and check an entry
 * name. Each answers 0 or false for null or empty input without calling the system.
 */
#include "data/file_helpers.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>

uint32_t file_size(const char* path)
{
    if (path == nullptr)
        return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    uint32_t size = 0;
    if (fseeko(file, 0, SEEK_END) == 0) {
        off_t end = ftello(file);
        if (end > 0)
            size = (uint64_t)end > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)end;
    }
    std::fclose(file);
    return size;
}

bool is_directory(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    struct stat info;
    if (stat(path, &info) != 0)
        return false;
    return S_ISDIR(info.st_mode);
}

bool make_directory(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    return mkdir(path, 0777) == 0;
}

bool is_plain_entry_name(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    // Any ".." is rejected, so names such as "a..b" also fail.
    if (std::strcmp(name, ".") == 0 || std::strstr(name, "..") != nullptr)
        return false;
    for (const char* c = name; *c != '\0'; ++c) {
        unsigned char byte = (unsigned char)*c;
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}
