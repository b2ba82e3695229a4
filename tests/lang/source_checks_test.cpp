// Checks on source text: the language files are UTF-8 without BOM, hold no
// TAB byte and no u8 prefix; and no code hands a UI text entry to a printf
// style function as its format.

#include "ui_text_checks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string read_file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool is_source_file(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp";
}

std::vector<fs::path> source_files_under(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file() && is_source_file(item.path()))
            files.push_back(item.path());
    return files;
}

// A u8"..." or u8R"..." literal: "u8" not preceded by a name character.
bool has_u8_prefix(const std::string& bytes)
{
    for (std::size_t at = bytes.find("u8"); at != std::string::npos; at = bytes.find("u8", at + 1))
    {
        if (at > 0)
        {
            const unsigned char before = static_cast<unsigned char>(bytes[at - 1]);
            if (std::isalnum(before) || before == '_')
                continue;
        }
        std::size_t quote = at + 2;
        if (quote < bytes.size() && bytes[quote] == 'R')
            ++quote;
        if (quote < bytes.size() && bytes[quote] == '"')
            return true;
    }
    return false;
}

} // namespace

TEST(LanguageSources, Utf8WithoutBomTabOrU8Prefix)
{
    const std::vector<fs::path> files = source_files_under(fs::path(TREVALO_SOURCE_DIR) / "lang");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
    {
        const std::string bytes = read_file_bytes(file);
        EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << file << " starts with a byte order mark";
        EXPECT_EQ(bytes.find('\t'), std::string::npos) << file << " holds a TAB byte";
        EXPECT_TRUE(is_valid_utf8(bytes)) << file << " is not valid UTF-8";
        EXPECT_FALSE(has_u8_prefix(bytes)) << file << " uses the u8 prefix";
    }
}

TEST(LanguageSources, NoEntryIsUsedAsAFormat)
{
    // A printf-family call whose format argument is a ui_text entry. Every
    // form names ui_text, so only lines holding it are matched, by one
    // pattern.
    const std::regex format_use(
        R"(\b(printf|wprintf)\s*\(\s*ui_text\s*\()"
        R"(|\b(fprintf|sprintf|fwprintf|swprintf|vprintf|vfprintf|vsprintf)\s*\(\s*[^,;]*,\s*ui_text\s*\()"
        R"(|\b(snprintf|vsnprintf)\s*\(\s*[^,;]*,\s*[^,;]*,\s*ui_text\s*\()"
        R"(|\b(Format|Printf|PrintfV|FormatV|wxLogError|wxLogMessage|wxLogWarning)\s*\(\s*(wxString::FromUTF8|wxString|from_utf8|wxT)?\s*\(?\s*ui_text\s*\()");
    const char* const folders[] = {"foundation", "lang", "data", "engines", "project",
                                   "editing", "drawing", "app", "gui"};
    int files_seen = 0;
    for (const char* folder : folders)
    {
        for (const fs::path& file : source_files_under(fs::path(TREVALO_SOURCE_DIR) / folder))
        {
            ++files_seen;
            std::istringstream lines(read_file_bytes(file));
            std::string line;
            int number = 0;
            while (std::getline(lines, line))
            {
                ++number;
                if (line.find("ui_text") == std::string::npos)
                    continue;
                EXPECT_FALSE(std::regex_search(line, format_use))
                    << file.string() << ":" << number << " uses a ui_text entry as a format: " << line;
            }
        }
    }
    EXPECT_GT(files_seen, 0);
}
