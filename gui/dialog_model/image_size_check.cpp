/*
 * Reads and checks the typed picture height. Trailing white space is cut, the strict long reader
 * reads the rest, and the range 1..4096 decides. A refusal carries its interface text entry and
 * the trimmed text, which image_size_message joins into one line. image_size_from_text reads the
 * same text without the range check.
 */
#include "gui/dialog_model/image_size_check.h"

#include <cstring>

#include "foundation/number_text.h"
#include "lang/ui_text.h"

namespace {

constexpr int entry_invalid_number = 144;
constexpr int entry_not_above_zero = 386;
constexpr int entry_too_big = 419;

bool is_white_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

t_image_size_check refusal(int entry, const std::string& text)
{
    t_image_size_check check;
    check.size = 0;
    check.message_entry = entry;
    check.shown_text = text;
    return check;
}

}  // namespace

std::string without_trailing_white_space(const char* text)
{
    if (text == nullptr)
        return std::string();
    size_t end = std::strlen(text);
    while (end > 0 && is_white_space(text[end - 1]))
        --end;
    return std::string(text, end);
}

t_image_size_check check_image_size_text(const char* text)
{
    // A null or empty text is refused before trimming, so its message shows nothing after ": ".
    if (text == nullptr || *text == '\0')
        return refusal(entry_invalid_number, std::string());
    std::string trimmed = without_trailing_white_space(text);
    long value = 0;
    if (!parse_long_strict(trimmed.c_str(), value))
        return refusal(entry_invalid_number, trimmed);
    // Example: "0 " is trimmed to "0", parses, and is refused with 386 and the shown text "0".
    if (value < image_size_minimum)
        return refusal(entry_not_above_zero, trimmed);
    if (value > image_size_maximum)
        return refusal(entry_too_big, trimmed);
    t_image_size_check check;
    check.size = static_cast<int32_t>(value);
    check.message_entry = -1;
    check.shown_text = trimmed;
    return check;
}

std::string image_size_message(const t_image_size_check& check)
{
    if (check.accepted())
        return std::string();
    return std::string(ui_text(check.message_entry)) + ": " + check.shown_text;
}

int32_t image_size_from_text(const char* text)
{
    std::string trimmed = without_trailing_white_space(text);
    long value = 0;
    if (!parse_long_strict(trimmed.c_str(), value))
        return 0;
    // A value outside int32 answers 0, the same as a text that is not a number.
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}
