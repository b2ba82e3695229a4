#ifndef TREVALO_TESTS_LANG_TEXT_SEARCH_H
#define TREVALO_TESTS_LANG_TEXT_SEARCH_H

// Small searches in a text that the language rule tests share.

#include <cstddef>
#include <string>

// How often `part` stands in `text`, the occurrences not overlapping.
inline std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// True when `text` ends with `end`.
inline bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

#endif
