#ifndef TREVALO_LANG_UI_TEXT_H
#define TREVALO_LANG_UI_TEXT_H

// The user-interface text table.
//
// Every language-dependent text of the interface lives in one fixed buffer of
// this table. The buffers lie in static storage, one after another in entry
// order, and start as all zero bytes. Entries are numbered 0 to 606; the
// number 237 names no buffer, so there are 606 buffers. Each buffer holds one
// NUL-terminated UTF-8 text and has a fixed capacity (terminating NUL
// included).
//
// Only the language tables write the buffers. A table writes each of its
// texts with its NUL at the start of the entry's buffer and changes nothing
// else: the bytes after the NUL keep what a longer, earlier text left there,
// and an entry the table does not set keeps the earlier table's text.
//
// An entry is plain text, never a format: callers that compose messages or
// file lines write it as an argument ("%s") or copy its bytes.

#include <cstddef>
#include <ctime>
#include <string>

constexpr int ui_text_last_entry = 606;
constexpr int ui_text_missing_entry = 237;
constexpr int ui_text_buffer_count = 606;
constexpr std::size_t ui_text_total_bytes = 199008;

// True for the numbers that name a buffer: 0 to 606 but 237.
constexpr bool ui_text_has_entry(int entry)
{
    return entry >= 0 && entry <= ui_text_last_entry && entry != ui_text_missing_entry;
}

// Capacity of an entry's buffer in bytes, the terminating NUL included;
// 0 for a number that names no buffer.
constexpr std::size_t ui_text_capacity(int entry)
{
    if (!ui_text_has_entry(entry))
        return 0;
    switch (entry)
    {
    case 582: case 583: case 596: case 598: case 599: case 602: case 603: case 604: case 605:
    case 606:
        return 32;
    case 597:
        return 48;
    case 68: case 78: case 79: case 560: case 561: case 562: case 569: case 589: case 592:
    case 593: case 594:
        return 64;
    case 595:
        return 80;
    case 307: case 308: case 402: case 411: case 412: case 419: case 522: case 523: case 527:
    case 528: case 529: case 530: case 531: case 535: case 536: case 537: case 538: case 539:
    case 540: case 541: case 542: case 543: case 544: case 545: case 546: case 547: case 550:
    case 551: case 552: case 555: case 556: case 557: case 558: case 559: case 563: case 564:
    case 566: case 567: case 568: case 570: case 573: case 584: case 585: case 588: case 600:
    case 601:
        return 112;
    case 574: case 575: case 576: case 577: case 578: case 579: case 586: case 591:
        return 160;
    case 524: case 532: case 533: case 534: case 553: case 580: case 581: case 587: case 590:
        return 208;
    case 571:
        return 256;
    case 572:
        return 304;
    case 565:
        return 400;
    case 127: case 209: case 325: case 370:
        return 512;
    case 56:
        return 608;
    case 403:
        return 672;
    case 7: case 73: case 177: case 260:
        return 704;
    case 420:
        return 864;
    case 202:
        return 1008;
    case 368:
        return 3168;
    default:
        return 352;
    }
}

// True when a text of `size` bytes (its NUL included) fits the entry.
constexpr bool ui_text_fits(int entry, std::size_t size)
{
    return size >= 1 && size <= ui_text_capacity(entry);
}

// The current text of an entry (UTF-8, NUL-terminated, pointing at the start
// of the entry's buffer). A number that names no buffer (237, negative, above
// 606) is refused: the answer is an empty text that lies outside the table.
const char* ui_text(int entry);

// Reached only when a text table is built with a text that cannot be stored
// (no such entry, too long for its buffer, a NUL or a control byte inside).
// It is deliberately not constexpr: in a constexpr table such an item stops
// the build at the item's line. Outside a constant expression it does
// nothing; the item is then refused when the table is stored.
void ui_text_item_cannot_be_stored();

// True when the text of `size` bytes (NUL included) has exactly one NUL, at
// its end, and no control byte (below 0x20 or 0x7F).
constexpr bool ui_text_bytes_are_plain(const char* text, std::size_t size)
{
    if (size == 0 || text[size - 1] != '\0')
        return false;
    for (std::size_t i = 0; i + 1 < size; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

// One (entry, text) pair of a language table. The size is that of the string
// literal, so it counts the NUL. Built in a constexpr table, every item is
// checked against its entry's capacity when the program is compiled.
struct t_ui_text_item
{
    int entry;
    const char* text;
    std::size_t size;

    template <std::size_t N>
    constexpr t_ui_text_item(int entry_number, const char (&literal)[N])
        : entry(entry_number), text(literal), size(N)
    {
        if (!ui_text_fits(entry_number, N) || !ui_text_bytes_are_plain(literal, N))
            ui_text_item_cannot_be_stored();
    }
};

// Whole-table check for a constexpr table: every item names a buffer, fits
// it, holds plain bytes, and no entry is set twice.
template <std::size_t N>
constexpr bool ui_text_table_is_sound(const t_ui_text_item (&items)[N])
{
    bool seen[ui_text_last_entry + 1] = {};
    for (std::size_t i = 0; i < N; ++i)
    {
        const t_ui_text_item& item = items[i];
        if (!ui_text_fits(item.entry, item.size) || !ui_text_bytes_are_plain(item.text, item.size))
            return false;
        if (seen[item.entry])
            return false;
        seen[item.entry] = true;
    }
    return true;
}

// Runs a language table: copies each item's text and NUL to the start of its
// entry's buffer and writes nothing else. An item that cannot be stored
// (which a checked table never holds) is skipped whole; nothing truncates.
void store_ui_texts(const t_ui_text_item* items, std::size_t count);

template <std::size_t N>
void store_ui_texts(const t_ui_text_item (&items)[N])
{
    store_ui_texts(items, N);
}

// The English table: sets all 606 entries. It is also the table of every
// name that is no selection name.
void load_texts_english();

// The other language tables, one file each (lang/texts_<language>.cpp). A
// table is reached through its entry in the selection list of
// apply_language.
void load_texts_afrikaans();
void load_texts_albanian();
void load_texts_arabic();
void load_texts_bulgarian();
void load_texts_chinese();
void load_texts_croatian();
void load_texts_czech();
void load_texts_danish();
void load_texts_dutch();
void load_texts_estonian();
void load_texts_finnish();
void load_texts_french();
void load_texts_german();
void load_texts_greek();
void load_texts_hungarian();
void load_texts_indonesian();
void load_texts_italian();
void load_texts_korean();
void load_texts_latvian();
void load_texts_lithuanian();
void load_texts_malaysian();
void load_texts_norwegian();
void load_texts_polish();
void load_texts_portuguese();
void load_texts_romana();
void load_texts_russian();
void load_texts_slovak();
void load_texts_slovenian();
void load_texts_spanish();
void load_texts_swedish();
void load_texts_thai();
void load_texts_turkish();
void load_texts_ukrainian();
void load_texts_vietnamese();
void load_texts_hindi();

// One selectable language: its English selection name and its table.
struct t_language_table
{
    const char* name;
    void (*load)();
};

// The selection entry whose name equals `name` byte for byte (letter case
// included), or null when no selection name is equal (a null name included).
const t_language_table* find_language_table(const char* name);

// Runs the table of the language named `name` (NUL-terminated UTF-8). The
// English table runs for "English" and for every name that matches no
// selection name exactly (a null or empty name, "english", a misspelt name).
// Exactly one table runs.
void apply_language(const char* name);

// Time stamp for default file names: "%Y_%m_%d_%H_%M_%S" of the given local
// time, e.g. "2021_03_07_09_05_03"; an empty text when it cannot be formatted.
std::string time_stamp_string(const std::tm& local_time);

// The same for the current local time.
std::string time_stamp_string();

#endif
