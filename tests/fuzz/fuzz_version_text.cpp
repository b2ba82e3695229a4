// The version text of the update check (a plain HTTP answer): parse_version
// on any bytes, is_newer_version on what it reads.
//
// Contract: refused texts leave the outputs untouched; an accepted text reads
// back the same from its own normal form, a version is never newer than
// itself, and of two different versions exactly one is newer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/version_text.h"
#include "fuzz_support.h"

namespace {

const int untouched = -123456789;

// The reading rule, written independently: split at dots; each of the first
// four parts is blanks, an optional sign and at least one digit, whatever
// follows; the value must fit an int.
bool reference_parse(const std::string& text, int out[4])
{
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (start >= text.size() || text[start] != '.')
                return false;
            ++start;
        }
        size_t end = text.find('.', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        size_t p = part.find_first_not_of(" \t\n\r\v\f");
        if (p == std::string::npos)
            return false;
        bool negative = false;
        if (part[p] == '+' || part[p] == '-')
            negative = part[p++] == '-';
        size_t digits_end = p;
        while (digits_end < part.size() && part[digits_end] >= '0' && part[digits_end] <= '9')
            ++digits_end;
        if (digits_end == p)
            return false;
        std::string digits = part.substr(p, digits_end - p);
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        if (digits.size() > 10)
            return false;
        long long value = std::stoll(digits);
        if (negative)
            value = -value;
        if (value < INT_MIN || value > INT_MAX)
            return false;
        out[i] = (int)value;
        start = end;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The downloaded text as the update check holds it: zero-terminated,
    // stopping at the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    int v[4] = {untouched, untouched, untouched, untouched};
    bool ok;
    {
        t_allocation_budget budget("parse_version", size, 2, 4096);
        ok = parse_version(text.c_str(), v[0], v[1], v[2], v[3]);
    }
    int expected[4] = {0, 0, 0, 0};
    FUZZ_CHECK(ok == reference_parse(std::string(text.c_str()), expected));
    if (!ok) {
        for (int n : v)
            FUZZ_CHECK(n == untouched);
        return 0;
    }
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(v[i] == expected[i]);
    char normal[64];
    std::snprintf(normal, sizeof normal, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    int w[4] = {0, 0, 0, 0};
    FUZZ_CHECK(parse_version(normal, w[0], w[1], w[2], w[3]));
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(w[i] == v[i]);

    FUZZ_CHECK(!is_newer_version(v[0], v[1], v[2], v[3], v[0], v[1], v[2], v[3]));
    const int current[4] = {2021, 9, 27, 0};
    bool newer = is_newer_version(v[0], v[1], v[2], v[3], current[0], current[1], current[2], current[3]);
    bool older = is_newer_version(current[0], current[1], current[2], current[3], v[0], v[1], v[2], v[3]);
    bool same = v[0] == current[0] && v[1] == current[1] && v[2] == current[2] && v[3] == current[3];
    FUZZ_CHECK(!(newer && older));
    FUZZ_CHECK(same || newer || older);
    FUZZ_CHECK(!same || (!newer && !older));
    return 0;
}
