// Small file helpers shared by the tests: paths of fixtures and temporary
// files, and reading or writing a file's bytes whole.
#ifndef TREVALO_TESTS_SUPPORT_TEST_FILES_H
#define TREVALO_TESTS_SUPPORT_TEST_FILES_H

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// A fixture file under tests/data/fixtures.
inline std::string fixture(const char* name) { return std::string(TREVALO_TEST_DATA) + "/fixtures/" + name; }

// A file name in the test's temporary folder, distinct per process.
inline std::string temp_path(const std::string& name)
{
    return std::string(::testing::TempDir()) + "trevalo_" + std::to_string(getpid()) + "_" + name;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

#endif
