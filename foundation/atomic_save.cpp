#include "foundation/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>

namespace {

// The folder part of a path ("." for a bare name) and its last entry.
void split_path(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The file a symbolic link names (followed to its end); the path itself when
// it is no link. Empty when a link cannot be followed.
std::string resolve_link(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0)
            return std::string();
        target[length] = '\0';
        if (target[0] == '/') {
            current = target;
        } else {
            std::string folder, name;
            split_path(current, folder, name);
            current = folder + "/" + target;
        }
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
    }
    return std::string();
}

// Opens a new, not yet existing temporary file in `folder` whose name starts
// with `name`; fills `temp_path`. -1 when none can be made.
int open_temporary(const std::string& folder, const std::string& name, std::string& temp_path)
{
    static std::atomic<unsigned> counter{0};
    // Keep the name within the usual limit of 255 bytes per entry.
    std::string stem = "." + name.substr(0, 200) + ".saving-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned number = counter.fetch_add(1) ^ ((unsigned)getpid() << 12);
        temp_path = folder + "/" + stem + std::to_string(getpid()) + "-" + std::to_string(number);
        int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Writes into an existing file that is not a regular one (a device, a pipe),
// in place.
bool write_in_place(const std::string& path, const std::function<bool(std::FILE*)>& write)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = write(file);
    ok = std::ferror(file) == 0 && ok;
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace

bool atomic_save(const char* path, const std::function<bool(std::FILE*)>& write)
{
    if (path == nullptr || path[0] == '\0' || !write)
        return false;
    const std::string target = resolve_link(path);
    if (target.empty())
        return false;

    struct stat existing;
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return false;
        if (!S_ISREG(existing.st_mode))
            return write_in_place(target, write);
        // A file the user cannot write is not replaced behind their back.
        if (access(target.c_str(), W_OK) != 0)
            return false;
    }

    std::string folder, name;
    split_path(target, folder, name);
    if (name.empty())
        return false;
    std::string temp_path;
    int fd = open_temporary(folder, name, temp_path);
    if (fd < 0)
        return false;
    if (exists)
        (void)fchmod(fd, existing.st_mode & 07777);

    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp_path.c_str());
        return false;
    }
    bool ok = write(file);
    ok = std::ferror(file) == 0 && ok;
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = rename(temp_path.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp_path.c_str());
        return false;
    }
    // Make the new entry itself durable; a folder that cannot be synced
    // still holds the complete file.
    int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        (void)fsync(folder_fd);
        close(folder_fd);
    }
    return true;
}

bool atomic_save_bytes(const char* path, const void* bytes, size_t size)
{
    return atomic_save(path, [bytes, size](std::FILE* file) {
        return size == 0 || (bytes != nullptr && std::fwrite(bytes, 1, size, file) == size);
    });
}
