/*
 * Helpers for the settings tests: build per-process temporary paths, read and write whole files as
 * raw bytes, and print an XML element on one line.
 */
#include "settings_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

std::string settings_temp_path(const char* name)
{
    // The process id keeps concurrent test runs apart, so name only needs to be unique within one
    // process.
    return std::string(::testing::TempDir()) + "trevalo_settings_" + std::to_string(getpid()) + "_" + name;
}

std::string settings_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void settings_write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string settings_element_text(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}
