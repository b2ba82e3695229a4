#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <cstring>

const std::vector<int> csv_entries = {
    // results CSV
    3, 30, 41, 59, 62, 124, 149, 156, 199, 245, 253, 269, 297, 354, 359, 389, 396,
    // statistics CSV: section titles, column labels, summary rows
    25, 61, 123, 187, 233, 266, 273, 361, 363, 364, 380, 381, 383, 384, 433,
    // parts, stock and material CSV headers
    1, 91, 174, 191, 366, 527,
};

const std::vector<int> file_name_entries = {216, 297, 328, 514};

bool is_valid_utf8(const std::string& bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned long code = 0;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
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
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

static std::string describe(int entry, const std::string& fault)
{
    return "entry " + std::to_string(entry) + " \"" + ui_text(entry) + "\": " + fault;
}

std::vector<std::string> ui_text_entry_faults()
{
    std::vector<std::string> faults;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry))
            continue;
        const std::size_t capacity = ui_text_capacity(entry);
        const char* text = ui_text(entry);
        const void* nul = std::memchr(text, '\0', capacity);
        if (nul == nullptr)
        {
            faults.push_back("entry " + std::to_string(entry) + ": no NUL inside its buffer");
            continue;
        }
        const std::string bytes(text, static_cast<const char*>(nul) - text);
        if (bytes.empty())
            faults.push_back(describe(entry, "empty"));
        if (!is_valid_utf8(bytes))
            faults.push_back(describe(entry, "not valid UTF-8"));
        for (unsigned char byte : bytes)
        {
            if (byte < 0x20 || byte == 0x7F)
            {
                faults.push_back(describe(entry, "control byte " + std::to_string(byte)));
                break;
            }
        }
        if (bytes.find('%') != std::string::npos)
            faults.push_back(describe(entry, "holds '%'"));
        if (bytes.size() + 1 > capacity)
            faults.push_back(describe(entry, "does not fit its capacity"));
    }
    return faults;
}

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
    return forbidden_in(csv_entries, ";\"", "CSV files");
}

std::vector<std::string> ui_text_file_name_faults()
{
    return forbidden_in(file_name_entries, "/\\:", "default file names");
}

std::vector<std::string> ui_text_all_faults()
{
    std::vector<std::string> faults = ui_text_entry_faults();
    for (const std::string& fault : ui_text_csv_faults())
        faults.push_back(fault);
    for (const std::string& fault : ui_text_file_name_faults())
        faults.push_back(fault);
    return faults;
}

std::string ui_text_all_bytes()
{
    std::string bytes;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            bytes.append(ui_text(entry), ui_text_capacity(entry));
    return bytes;
}

std::vector<std::string> ui_text_all_texts()
{
    std::vector<std::string> texts(ui_text_last_entry + 1);
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            texts[entry] = ui_text(entry);
    return texts;
}
