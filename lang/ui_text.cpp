/*
 * Holds the interface texts of the current language in one static byte array, split into
 * fixed-capacity buffers whose offsets are computed at compile time. The load function of a
 * language table fills the buffers through store_ui_texts, and ui_text hands out pointers into the
 * array. apply_language picks the table by name and loads English when the name is null or
 * unknown. Compile-time asserts pin the buffer count, the total size and the capacities, so a
 * change to the capacity table stops the build until the asserts match.
 */
#include "lang/ui_text.h"

#include <array>
#include <cstring>

#include "foundation/number_text.h"

// The selection names with their tables, one file each
// (lang/texts_<language>.cpp, defining the load_texts_<language> declared in
// the header). Every selection name has its table.

namespace
{

// Selection names in the order in which they are compared.
const t_language_table language_tables[] = {
    {"Afrikaans", load_texts_afrikaans},
    {"Albanian", load_texts_albanian},
    {"Arabic", load_texts_arabic},
    {"Bulgarian", load_texts_bulgarian},
    {"Chinese", load_texts_chinese},
    {"Croatian", load_texts_croatian},
    {"Czech", load_texts_czech},
    {"Danish", load_texts_danish},
    {"Dutch", load_texts_dutch},
    {"English", load_texts_english},
    {"Estonian", load_texts_estonian},
    {"Finnish", load_texts_finnish},
    {"French", load_texts_french},
    {"German", load_texts_german},
    {"Greek", load_texts_greek},
    {"Hungarian", load_texts_hungarian},
    {"Indonesian", load_texts_indonesian},
    {"Italian", load_texts_italian},
    {"Korean", load_texts_korean},
    {"Latvian", load_texts_latvian},
    {"Lithuanian", load_texts_lithuanian},
    {"Malaysian", load_texts_malaysian},
    {"Norwegian", load_texts_norwegian},
    {"Polish", load_texts_polish},
    {"Portuguese", load_texts_portuguese},
    {"Romana", load_texts_romana},
    {"Russian", load_texts_russian},
    {"Slovak", load_texts_slovak},
    {"Slovenian", load_texts_slovenian},
    {"Spanish", load_texts_spanish},
    {"Swedish", load_texts_swedish},
    {"Thai", load_texts_thai},
    {"Turkish", load_texts_turkish},
    {"Ukrainian", load_texts_ukrainian},
    {"Vietnamese", load_texts_vietnamese},
    {"Hindi", load_texts_hindi},
};

// Start of every entry's buffer inside the storage; the buffers follow one
// another in entry order, so entry e ends where entry e + 1 (or 238) starts.
constexpr std::array<std::size_t, ui_text_last_entry + 2> make_offsets()
{
    // Evaluated at compile time. For example, capacities 32 and 64 for the first two entries give
    // offsets 0, 32 and 96.
    std::array<std::size_t, ui_text_last_entry + 2> offsets{};
    std::size_t offset = 0;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        offsets[entry] = offset;
        offset += ui_text_capacity(entry);
    }
    offsets[ui_text_last_entry + 1] = offset;
    return offsets;
}

constexpr std::array<std::size_t, ui_text_last_entry + 2> entry_offsets = make_offsets();

// Counts only entries that have a buffer, so the asserts below check the capacity table group by
// group.
constexpr int count_buffers(std::size_t capacity)
{
    int count = 0;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry) && ui_text_capacity(entry) == capacity)
            ++count;
    return count;
}

constexpr int count_all_buffers()
{
    int count = 0;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            ++count;
    return count;
}

// Any change to the capacities, or to which entries exist, must keep these totals, or the build
// stops here.
static_assert(count_all_buffers() == ui_text_buffer_count, "606 buffers");
static_assert(entry_offsets[ui_text_last_entry + 1] == ui_text_total_bytes, "199,008 bytes in all");
static_assert(count_buffers(352) == 504 && count_buffers(112) == 46 && count_buffers(64) == 11 &&
                  count_buffers(32) == 10 && count_buffers(208) == 9 && count_buffers(160) == 8 &&
                  count_buffers(704) == 4 && count_buffers(512) == 4,
              "buffer counts per capacity");
static_assert(count_buffers(3168) == 1 && count_buffers(1008) == 1 && count_buffers(864) == 1 &&
                  count_buffers(672) == 1 && count_buffers(608) == 1 && count_buffers(400) == 1 &&
                  count_buffers(304) == 1 && count_buffers(256) == 1 && count_buffers(80) == 1 &&
                  count_buffers(48) == 1,
              "single buffers per capacity");
static_assert(ui_text_capacity(ui_text_last_entry) == 32, "the last buffer holds 32 bytes");

// Static storage: all zero at program start, so every entry reads as the
// empty text until a table has run.
char ui_text_storage[ui_text_total_bytes];

// The answer for a number that names no buffer; never written.
const char refused_entry_text[1] = {'\0'};

} // namespace

// An entry that fails ui_text_has_entry gets a shared empty text, so callers can use the result
// without a null check.
const char* ui_text(int entry)
{
    if (!ui_text_has_entry(entry))
        return refused_entry_text;
    return ui_text_storage + entry_offsets[entry];
}

void ui_text_item_cannot_be_stored()
{
}

void store_ui_texts(const t_ui_text_item* items, std::size_t count)
{
    // A null array stores nothing, and so does a count of 0.
    if (items == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        const t_ui_text_item& item = items[i];
        // An item is skipped, leaving its buffer as it was, when its text is null, it does not fit
        // its entry, or its bytes fail the plain-byte check. The rest of the list is still stored.
        if (item.text == nullptr || !ui_text_fits(item.entry, item.size) ||
            !ui_text_bytes_are_plain(item.text, item.size))
            continue;
        // Exactly item.size bytes are copied, and the bytes after them in the buffer keep what
        // they held.
        std::memcpy(ui_text_storage + entry_offsets[item.entry], item.text, item.size);
    }
}

const t_language_table* find_language_table(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The first table whose name matches exactly is returned. The comparison is case-sensitive, so
    // "english" finds nothing.
    for (const t_language_table& table : language_tables)
        if (std::strcmp(table.name, name) == 0)
            return &table;
    return nullptr;
}

void apply_language(const char* name)
{
    const t_language_table* table = find_language_table(name);
    // Null, an unknown name and a table without a load function all fall back to the English
    // texts.
    if (table != nullptr && table->load != nullptr)
        table->load();
    else
        load_texts_english();
}

std::string time_stamp_string(const std::tm& local_time)
{
    // The formatting is left to time_stamp_of, and the std::string is built from its c_str.
    return std::string(time_stamp_of(local_time).c_str());
}

std::string time_stamp_string()
{
    // The same as the overload above for the current time, through current_time_stamp.
    return std::string(current_time_stamp().c_str());
}
