/*
 * Writes integers and reals as the text of new child elements and reads integers back from element
 * text, clamping out-of-range values.
 */
#include "engines/sheet/sheet_xml.h"

#include <cctype>
#include <cstdio>
#include <string>

void sheet_xml_append_int(pugi::xml_node parent, const char* name, int32_t value)
{
    // 16 bytes hold the longest int32 text, "-2147483648", with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    parent.append_child(name).text().set(buffer);
}

void sheet_xml_append_double(pugi::xml_node parent, const char* name, double value)
{
    // The first call measures the text. The string gets one extra byte for the terminator, which
    // resize then drops. "%lf" prints six digits after the point, so 2.5 becomes "2.500000".
    int needed = std::snprintf(nullptr, 0, "%lf", value);
    if (needed < 0)
        needed = 0;
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%lf", value);
    text.resize(static_cast<size_t>(needed));
    parent.append_child(name).text().set(text.c_str());
}

int32_t sheet_xml_leading_int(const char* text)
{
    if (!text)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && std::isspace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    int64_t value = 0;
    const int64_t limit = static_cast<int64_t>(INT32_MAX) + 1;
    while (*p >= '0' && *p <= '9') {
        // Digits stop adding once the value reaches 2^31, so the int64 cannot overflow. Example:
        // "-2147483648" gives 2^31, negated to INT32_MIN; "99999999999" stops at 9999999999 and is
        // clamped to INT32_MAX.
        if (value < limit)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t sheet_xml_read_int(pugi::xml_node parent, const char* name, int32_t missing_value)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        return missing_value;
    return sheet_xml_leading_int(child.text().get());
}
