#pragma once

// Helpers of the project-file, material and library tests: a fresh folder
// per test, whole-file reads and writes.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace trevalo_test {

// A new empty folder under the test's temporary folder; its text ends with
// "/". Removed with everything in it when the object goes.
class scratch_folder {
public:
    explicit scratch_folder(const char* tag)
    {
        static int serial = 0;
        path_ = std::string(::testing::TempDir()) + "trevalo_" + tag + "_" + std::to_string(getpid()) + "_" +
                std::to_string(serial++);
        std::system(("rm -rf '" + path_ + "'").c_str());
        ::mkdir(path_.c_str(), 0777);
        path_ += "/";
    }
    ~scratch_folder()
    {
        std::string folder = path_.substr(0, path_.size() - 1);
        std::system(("chmod -R u+rwx '" + folder + "' 2>/dev/null; rm -rf '" + folder + "'").c_str());
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    // The folder text, ending with "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

inline bool is_root()
{
    return ::geteuid() == 0;
}

}  // namespace trevalo_test
