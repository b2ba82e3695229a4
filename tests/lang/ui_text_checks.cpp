/*
 * Tests use these helpers to check the whole UI text table after a language has been applied. Each
 * check walks entries 0 to `ui_text_last_entry`, skips any entry that `ui_text_has_entry` refuses,
 * and returns one described line per fault rather than stopping, so that one test run lists every
 * bad entry. `shown_entries`, `csv_entries` and `file_name_entries` choose which entries get the
 * extra rules, and `decode_utf8` supplies the code points that the per-character rules test. The
 * snapshot helpers (`ui_text_all_bytes`, `ui_text_all_texts`, `ui_text_buffer_bytes`) and
 * `fill_every_entry_with` let tests compare the table's state before and after a write.
 */
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Each row gives the entry number, its buffer capacity in bytes and its exact English text, in
// ascending entry order. `EnglishTexts.ReadEntriesAreByteExact` compares against every field and
// expects exactly 127 rows, so adding or removing a row means changing that count too.
const std::vector<t_shown_entry> shown_entries = {
    {3, 352, "Pieces"},
    {5, 352, "About"},
    {6, 352, "Accept"},
    {15, 352, "Adhesive labels"},
    {25, 352, "Area of utilized sheets"},
    {30, 352, "Bottom"},
    {39, 352, "Clear"},
    {41, 352, "Color"},
    {45, 352, "Columns"},
    {59, 352, "Customer"},
    {60, 352, "Customer name"},
    {61, 352, "The length of the cut"},
    {62, 352, "Cuts"},
    {63, 352, "Cut thickness"},
    {72, 352, "Delete"},
    {73, 704, "Delete piece"},
    {83, 352, "Do you want to delete the data?"},
    {85, 352, "Do you want to save the parts?"},
    {94, 352, "Tolerance for edge bands"},
    {99, 352, "The data are empty!"},
    {107, 352, "Export"},
    {123, 352, "Disposed scrap"},
    {124, 352, "Texture direction"},
    {128, 352, "Group identical sheets"},
    {129, 352, "Height"},
    {130, 352, "Tolerance for height"},
    {140, 352, "Insert piece"},
    {141, 352, "Interface"},
    {142, 352, "Interface settings"},
    {144, 352, "Invalid number"},
    {148, 352, "STOCK"},
    {149, 352, "Label"},
    {150, 352, "Labels"},
    {154, 352, "Left"},
    {156, 352, "Length"},
    {163, 352, "Load and append"},
    {174, 352, "Material"},
    {177, 704, "Maximal cut length"},
    {181, 352, "Minimal break size"},
    {182, 352, "Minimal useful size"},
    {187, 352, "Other statistics"},
    {199, 352, "Number of pieces"},
    {202, 1008, "Not all pieces have been optimized. Possible causes: There are not enough pieces in the Stock. Pieces are not enabled. Material of the pieces and Stock are different. Other parameters have been incorrectly set."},
    {207, 352, "Open"},
    {216, 352, "PIECES"},
    {233, 352, "Price"},
    {238, 352, "Print"},
    {245, 352, "Priority"},
    {253, 352, "Quantity"},
    {265, 352, "Results"},
    {266, 352, "Reused waste"},
    {267, 352, "Right"},
    {269, 352, "Rotation"},
    {270, 352, "The fractional values must be rounded to"},
    {271, 352, "Rows"},
    {273, 352, "Running time"},
    {275, 352, "Save"},
    {276, 352, "Save all images"},
    {277, 352, "Save as"},
    {278, 352, "The parts have been changed. Do you want to save them?"},
    {279, 352, "Save the current image"},
    {296, 352, "Settings"},
    {297, 352, "Sheet"},
    {313, 352, "Waste's size"},
    {321, 352, "Sizes"},
    {328, 352, "Statistics"},
    {341, 352, "Technical"},
    {354, 352, "Thickness"},
    {359, 352, "Top"},
    {361, 352, "All discarded scrap"},
    {363, 352, "All reused waste"},
    {364, 352, "Total used area"},
    {372, 352, "Undo Accept"},
    {376, 352, "Use it"},
    {379, 352, "Area of utilized parts"},
    {380, 352, "Number of utilized parts"},
    {381, 352, "Utilized parts"},
    {383, 352, "Utilized sheets"},
    {384, 352, "Value"},
    {386, 352, "Value must be greater than zero"},
    {389, 352, "Waste"},
    {391, 352, "The range for waste"},
    {393, 352, "What should I print"},
    {396, 352, "Width"},
    {400, 352, "You cannot mix fractional values with real values!"},
    {415, 352, "Margins for paper"},
    {417, 352, "Margins of the label"},
    {418, 352, "The number is too big or it has too many digits after decimal separator!"},
    {419, 112, "The number is too big!"},
    {421, 352, "An optimization parameter is fractional number."},
    {422, 352, "An optimization parameter is a real number."},
    {424, 352, "row"},
    {433, 352, "Texture"},
    {440, 352, "Save everything"},
    {444, 352, "Current Date"},
    {454, 352, "Custom message"},
    {465, 352, "2 panels"},
    {469, 352, "Cannot save the file"},
    {485, 352, "Direction"},
    {490, 352, "Title"},
    {502, 352, "Export options"},
    {503, 352, "Drawing"},
    {504, 352, "Tables"},
    {512, 352, "Move piece"},
    {514, 352, "Project"},
    {515, 352, "Delete row"},
    {520, 352, "Change cut direction"},
    {523, 112, "Options"},
    {524, 208, "Layer's name"},
    {525, 352, "Export all diagrams"},
    {526, 352, "Export all to a single file"},
    {527, 112, "Measurement unit"},
    {538, 112, "Current version"},
    {539, 112, "New version"},
    {541, 112, "Sort"},
    {543, 112, "Updates"},
    {547, 112, "Download"},
    {548, 352, "You already have the latest version installed!"},
    {549, 352, "Cannot connect to the Internet! Please visit our website from a browser."},
    {555, 112, "Printing"},
    {557, 112, "Ascending"},
    {558, 112, "Descending"},
    {560, 64, "As it is"},
    {561, 64, "Automatic"},
    {562, 64, "Rotated"},
    {570, 112, "Preview"},
    {574, 160, "Terms of the license"},
};

// A linear search over the 127 rows. It runs once per entry inside `ui_text_entry_faults`, which
// is cheap at this table size.
bool is_shown_entry(int entry)
{
    // Only the entry number is compared, so the row's capacity and text play no part in this test.
    return std::any_of(shown_entries.begin(), shown_entries.end(),
                       [entry](const t_shown_entry& shown) { return shown.entry == entry; });
}

// The values are grouped by the CSV file that uses them, and their order carries no meaning. An
// entry may appear here and also in `shown_entries`.
const std::vector<int> csv_entries = {
    // results CSV
    3, 30, 41, 59, 62, 124, 149, 156, 199, 245, 253, 269, 297, 354, 359, 389, 396,
    // statistics CSV: section titles, column labels, summary rows
    25, 61, 123, 187, 233, 266, 273, 361, 363, 364, 380, 381, 383, 384, 433,
    // parts, stock and material CSV headers
    1, 91, 174, 191, 366, 527,
};

// These are checked only for path separators and the drive colon, because their texts begin
// default file names.
const std::vector<int> file_name_entries = {216, 297, 328, 514};

// The decoder accepts only shortest-form UTF-8. Lead bytes 0xC0 and 0xC1 (overlong two-byte forms)
// and anything above 0xF4 are rejected at once, and the range check after assembly catches
// overlong three- and four-byte forms, surrogates and values above U+10FFFF. For example, E1 BB 92
// gives 0x01, then (0x01 << 6) | 0x3B = 0x7B, then (0x7B << 6) | 0x12 = U+1ED2. On failure the
// function returns at once and `code_points` keeps whatever was decoded before the bad byte.
bool decode_utf8(const std::string& bytes, std::u32string& code_points)
{
    code_points.clear();
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80)
        {
            code_points.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte's high bits set the sequence length, and its low bits become the top bits
        // of the code point.
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            code = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            code = lead & 0x0F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            code = lead & 0x07;
        }
        else
            return false;
        // A truncated sequence at the end of the string is refused before any continuation byte is
        // read past `n`.
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            // Every continuation byte must have the form 10xxxxxx. Each one adds six bits to the
            // code point.
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // A two-byte code can never be overlong here, because 0xC2 is the lowest lead accepted,
        // which gives at least U+0080.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        code_points.push_back(code);
        i += length;
    }
    return true;
}

bool is_valid_utf8(const std::string& bytes)
{
    std::u32string code_points;
    return decode_utf8(bytes, code_points);
}

// Only the Combining Diacritical Marks block is tested. A decomposed letter such as "e" followed
// by U+0301 is caught, while marks from other blocks pass.
bool is_combining_mark(char32_t c)
{
    return c >= 0x300 && c <= 0x36F;
}

// The set is U+061C, U+200B, U+200E, U+200F, U+202A to U+202E, U+2060 to U+2069 and U+FEFF.
bool is_invisible_format_character(char32_t c)
{
    return c == 0x61C || c == 0x200B || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// The value is padded to at least four uppercase hex digits, so 0x61C prints as "U+061C". Sixteen
// bytes are enough for the largest value, "U+10FFFF", plus its NUL.
static std::string code_point_name(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The text is read through `ui_text`, so it stops at the entry's first NUL.
static std::string describe(int entry, const std::string& fault)
{
    return "entry " + std::to_string(entry) + " \"" + ui_text(entry) + "\": " + fault;
}

// An entry without a NUL inside its capacity is reported and skipped, because none of the later
// checks could find the end of its text.
std::vector<std::string> ui_text_entry_faults(const std::vector<int>& allowed_empty)
{
    std::vector<std::string> faults;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry))
            continue;
        const std::size_t capacity = ui_text_capacity(entry);
        const char* text = ui_text(entry);
        // The search is bounded by the capacity so that it never reads into the next entry's
        // buffer, which starts right after this one.
        const void* nul = std::memchr(text, '\0', capacity);
        if (nul == nullptr)
        {
            faults.push_back("entry " + std::to_string(entry) + ": no NUL inside its buffer");
            continue;
        }
        const std::string bytes(text, static_cast<const char*>(nul) - text);
        // `allowed_empty` lets a test accept entries that a table writes as the empty text, such
        // as the two empty Vietnamese entries.
        if (bytes.empty() &&
            std::find(allowed_empty.begin(), allowed_empty.end(), entry) == allowed_empty.end())
            faults.push_back(describe(entry, "empty"));
        std::u32string code_points;
        if (!decode_utf8(bytes, code_points))
            faults.push_back(describe(entry, "not valid UTF-8"));
        // Only the first control byte of an entry is reported. Tab and newline count as control
        // bytes.
        for (unsigned char byte : bytes)
        {
            if (byte < 0x20 || byte == 0x7F)
            {
                faults.push_back(describe(entry, "control byte " + std::to_string(byte)));
                break;
            }
        }
        // Quote and percent are refused in every entry, not only in the CSV entries.
        if (bytes.find('%') != std::string::npos)
            faults.push_back(describe(entry, "holds '%'"));
        if (bytes.find('"') != std::string::npos)
            faults.push_back(describe(entry, "holds '\"'"));
        // If the bytes failed to decode, `code_points` may be partial, so the checks below only
        // cover the characters decoded before the bad byte.
        const bool shown = is_shown_entry(entry);
        // This loop reports at most one character per entry: the first combining mark or, in a
        // shown entry, the first invisible format character.
        for (char32_t c : code_points)
        {
            if (is_combining_mark(c))
            {
                faults.push_back(describe(entry, "holds the combining mark " + code_point_name(c)));
                break;
            }
            if (shown && is_invisible_format_character(c))
            {
                faults.push_back(describe(entry, "holds the invisible character " + code_point_name(c)));
                break;
            }
        }
        if (bytes.size() + 1 > capacity)
            faults.push_back(describe(entry, "does not fit its capacity"));
    }
    return faults;
}

// `find_first_of` treats each byte of `forbidden` as a separate candidate and reports only the
// first offending character of each entry.
static std::vector<std::string> forbidden_in(const std::vector<int>& entries, const char* forbidden,
                                             const char* what)
{
    std::vector<std::string> faults;
    for (int entry : entries)
    {
        const std::string text = ui_text(entry);
        const std::size_t at = text.find_first_of(forbidden);
        if (at != std::string::npos)
            faults.push_back(describe(entry, std::string("holds '") + text[at] + "', used in " + what));
    }
    return faults;
}

std::vector<std::string> ui_text_csv_faults()
{
    // The CSV fields are written unquoted with ";" as the separator, so either character would
    // break a row.
    return forbidden_in(csv_entries, ";\"", "CSV files");
}

std::vector<std::string> ui_text_file_name_faults()
{
    return forbidden_in(file_name_entries, "/\\:", "default file names");
}

// Faults come in order: per-entry faults, then CSV faults, then file-name faults. One entry can
// therefore be listed more than once.
std::vector<std::string> ui_text_all_faults(const std::vector<int>& allowed_empty)
{
    std::vector<std::string> faults = ui_text_entry_faults(allowed_empty);
    for (const std::string& fault : ui_text_csv_faults())
        faults.push_back(fault);
    for (const std::string& fault : ui_text_file_name_faults())
        faults.push_back(fault);
    return faults;
}

// Whole buffers are appended, stale tails included, so two snapshots match only if no byte
// anywhere changed. Entry 237 adds nothing because it has no buffer.
std::string ui_text_all_bytes()
{
    std::string bytes;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            bytes.append(ui_text(entry), ui_text_capacity(entry));
    return bytes;
}

// The vector is indexed by entry number. Entries without a buffer keep an empty string, so texts
// of different tables can be compared element by element.
std::vector<std::string> ui_text_all_texts()
{
    std::vector<std::string> texts(ui_text_last_entry + 1);
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            texts[entry] = ui_text(entry);
    return texts;
}

// The result always has `ui_text_capacity(entry)` bytes, including NULs and whatever lies after
// the first one.
std::string ui_text_buffer_bytes(int entry)
{
    return std::string(ui_text(entry), ui_text_capacity(entry));
}

// The items are built in two passes: first one item per existing entry, then each item's text and
// size are set to the marker. The size counts the marker's NUL, so an empty marker writes a single
// NUL at the start of every buffer.
void fill_every_entry_with(const char* marker_text)
{
    std::vector<t_ui_text_item> items;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            items.push_back(t_ui_text_item{entry, "#"});
    for (t_ui_text_item& item : items)
    {
        item.text = marker_text;
        item.size = std::strlen(marker_text) + 1;
    }
    store_ui_texts(items.data(), items.size());
}
