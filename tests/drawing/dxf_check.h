// Helpers of the DXF tests: the group pairs of a file, and the description
// of files by tests/drawing/check_dxf.py, which reads them with ezdxf.
#ifndef TREVALO_TESTS_DRAWING_DXF_CHECK_H
#define TREVALO_TESTS_DRAWING_DXF_CHECK_H

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The (group code, value) pairs of a DXF text; codes lose their blanks.
inline std::vector<std::pair<std::string, std::string>> dxf_pairs(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        size_t first = code.find_first_not_of(" \t");
        pairs.emplace_back(first == std::string::npos ? "" : code.substr(first), value);
    }
    return pairs;
}

// The values of one group code between the first `from` value and the next
// `to` value.
inline std::vector<std::string> dxf_values(const std::string& text, const std::string& code, const std::string& from,
                                           const std::string& to)
{
    std::vector<std::string> values;
    bool inside = false;
    for (const auto& pair : dxf_pairs(text)) {
        if (!inside && pair.second == from) {
            inside = true;
            continue;
        }
        if (inside && pair.second == to)
            break;
        if (inside && pair.first == code)
            values.push_back(pair.second);
    }
    return values;
}

// What check_dxf.py prints about the files, one line each; its exit status
// in `status`.
inline std::vector<std::string> check_dxf_files(const std::vector<std::string>& paths, int& status)
{
    // The system's interpreter holds the distribution's ezdxf.
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    std::string command = std::string(python) + " '" + TREVALO_SOURCE_DIR + "/tests/drawing/check_dxf.py'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    command += " 2>&1";
    std::vector<std::string> lines;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return lines;
    }
    std::string line;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += (char)c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return lines;
}

// The lines that begin with `kind` and a blank.
inline std::vector<std::string> lines_of(const std::vector<std::string>& lines, const std::string& kind)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, kind.size() + 1, kind + " ") == 0)
            found.push_back(line);
    return found;
}

#endif
