/*
 * Stores the data model's values as the texts of named child elements, reads them back, and loads
 * and saves whole documents. Every append helper formats its value and passes it through
 * xml_append_text, which filters it with valid_xml_text before it reaches the document. Every read
 * helper finds the first child of the name through xml_child_text, where null means the child is
 * missing, and then converts that child's text. Loading resets the document and returns its "data"
 * root. Saving renders the whole document into memory first and hands the bytes to
 * atomic_save_bytes.
 */
#include "data/xml_io.h"

#include "data/file_helpers.h"
#include "foundation/atomic_save.h"
#include "foundation/utf8_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

pugi::xml_node xml_append_text(pugi::xml_node parent, const char* name, const char* text)
{
    pugi::xml_node child = parent.append_child(name);
    // Texts come from the user and from other files: only valid UTF-8 of
    // characters that XML allows goes into the document.
    const std::string valid = valid_xml_text(text);
    // When nothing valid remains, the element gets no text node and is written empty; reading it
    // back then gives "" rather than null.
    if (!valid.empty())
        child.text().set(valid.c_str());
    return child;
}

pugi::xml_node xml_append_text(pugi::xml_node parent, const char* name, const t_string& text)
{
    return xml_append_text(parent, name, text.data);
}

pugi::xml_node xml_append_int(pugi::xml_node parent, const char* name, int value)
{
    char buffer[32];
    // Any int fits: at most 11 characters with its sign, plus the terminator.
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return xml_append_text(parent, name, buffer);
}

pugi::xml_node xml_append_double(pugi::xml_node parent, const char* name, double value)
{
    // "%lf" of the largest double has 316 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    return xml_append_text(parent, name, buffer);
}

pugi::xml_node xml_append_mixed(pugi::xml_node parent, const char* name, const t_mixed_number& value)
{
    t_string text = mixed_number_to_string(value);
    return xml_append_text(parent, name, text);
}

const char* xml_child_text(pugi::xml_node node, const char* name)
{
    pugi::xml_node child = node.child(name);
    if (!child)
        return nullptr;
    // pugixml answers "" rather than null for a child without text, so null from here means only
    // that the child is missing.
    return child.text().get();
}

int text_to_int(const char* text)
{
    if (text == nullptr)
        return 0;
    // strtol reads the longest leading number, 0 when there are no digits. Since long may be wider
    // than int, the value is clamped: with 64-bit long, "5000000000" gives INT_MAX.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

double text_to_double(const char* text)
{
    if (text == nullptr)
        return 0;
    double value = std::strtod(text, nullptr);
    // strtod accepts "inf" and "nan" and gives HUGE_VAL on overflow; all of these fail isfinite
    // and read as 0.
    return std::isfinite(value) ? value : 0;
}

int xml_read_int(pugi::xml_node node, const char* name, int if_missing)
{
    const char* text = xml_child_text(node, name);
    return text == nullptr ? if_missing : text_to_int(text);
}

int xml_read_int(pugi::xml_node node, const char* name, int if_missing, int if_empty)
{
    const char* text = xml_child_text(node, name);
    if (text == nullptr)
        return if_missing;
    // An empty text is told apart from a missing child, so callers can choose a separate default
    // for each.
    if (text[0] == '\0')
        return if_empty;
    return text_to_int(text);
}

double xml_read_double(pugi::xml_node node, const char* name, double if_missing)
{
    const char* text = xml_child_text(node, name);
    return text == nullptr ? if_missing : text_to_double(text);
}

bool read_size_text(t_mixed_number& value, const char* text)
{
    // A refused text leaves nothing of what the parser had read so far:
    // "600 3/8x" must not become 603.
    t_mixed_number read = value;
    bool valid = parse_mixed_number(read, text);
    // The value is copied only when the parse succeeds and is finite, but the answer is the
    // parser's alone: a finite parse that gives infinity still answers true, with the value
    // unchanged.
    if (valid && std::isfinite(read.to_double()))
        value = read;
    return valid;
}

bool xml_read_mixed(pugi::xml_node node, const char* name, t_mixed_number& value)
{
    const char* text = xml_child_text(node, name);
    if (text == nullptr)
        return false;
    // The answer is dropped: a child that is present but unreadable still answers true, with the
    // value left as it was.
    read_size_text(value, text);
    return true;
}

bool xml_read_text(pugi::xml_node node, const char* name, t_string& value)
{
    const char* text = xml_child_text(node, name);
    if (text == nullptr)
        return false;
    value = text;
    return true;
}

pugi::xml_node xml_new_data(pugi::xml_document& doc)
{
    doc.reset();
    return doc.append_child("data");
}

pugi::xml_node xml_load_data(pugi::xml_document& doc, const char* path)
{
    // The reset comes before any check, so a failed load leaves an empty document rather than the
    // previous contents.
    doc.reset();
    // A folder opens like a file but has no size: the parser would ask for
    // an impossible buffer.
    if (path == nullptr || is_directory(path))
        return pugi::xml_node();
    pugi::xml_parse_result result = doc.load_file(path);
    if (!result)
        return pugi::xml_node();
    // An empty node results when the root element has another name.
    return doc.child("data");
}

int32_t count_xml_rows(pugi::xml_node node, const char* row)
{
    int32_t rows = 0;
    // Stopping at INT32_MAX keeps the count from overflowing its int32_t.
    for (pugi::xml_node child = node.child(row); child && rows < INT32_MAX; child = child.next_sibling(row))
        ++rows;
    return rows;
}

namespace {

// Gathers every chunk that pugixml writes into one string in memory.
struct t_string_writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

bool xml_save_document(const pugi::xml_document& doc, const char* path)
{
    if (path == nullptr)
        return false;
    // Build the whole text first, then hand it to the save step, which
    // replaces the file only once every byte is safely written.
    t_string_writer writer;
    // Only format_indent is given, without format_write_bom, so no byte order mark is written.
    doc.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    return atomic_save_bytes(path, writer.text.data(), writer.text.size());
}
