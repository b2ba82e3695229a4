#pragma once

// Helpers shared by the settings tests of this folder.

#include <string>

#include <pugixml.hpp>

// A unique path in the test's temporary folder.
std::string settings_temp_path(const char* name);
std::string settings_file_bytes(const std::string& path);
void settings_write_file(const std::string& path, const std::string& bytes);
// The element printed without indentation.
std::string settings_element_text(pugi::xml_node node);
