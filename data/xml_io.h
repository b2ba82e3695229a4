#pragma once

// The shared pieces of every XML file of the data model: a document with the
// root element "data", every value held as the text of its own child element
// (never an attribute), integers and flags written "%d", reals "%lf", sizes as
// mixed-number text, and one tab of indentation per level when saved.
//
// Numbers are formatted and parsed with the runtime library, so callers hold a
// t_numeric_locale_guard (data/numeric_locale.h) around a whole read or write.

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// --- Writing: each appends a child element `name` holding the value as text
// and returns it.
pugi::xml_node xml_append_text(pugi::xml_node parent, const char* name, const char* text);
pugi::xml_node xml_append_text(pugi::xml_node parent, const char* name, const t_string& text);
pugi::xml_node xml_append_int(pugi::xml_node parent, const char* name, int value);       // "%d"
pugi::xml_node xml_append_double(pugi::xml_node parent, const char* name, double value); // "%lf"
pugi::xml_node xml_append_mixed(pugi::xml_node parent, const char* name, const t_mixed_number& value);

// --- Reading: children are looked up by name (the first of that name).
// The text of the child `name`: null when there is no such child, "" when the
// child holds no text.
const char* xml_child_text(pugi::xml_node node, const char* name);

// The leading number of a text as the runtime library reads it (leading blanks
// skipped, 0 when the text holds no number). Integers outside the int range
// are clamped; a real that is not finite ("inf", "nan", overflow) reads as 0.
int text_to_int(const char* text);
double text_to_double(const char* text);

// The integer of a child's text; `if_missing` when there is no such child and,
// in the second form, `if_empty` when the child's text is empty.
int xml_read_int(pugi::xml_node node, const char* name, int if_missing);
int xml_read_int(pugi::xml_node node, const char* name, int if_missing, int if_empty);

// The real of a child's text; `if_missing` when there is no such child.
double xml_read_double(pugi::xml_node node, const char* name, double if_missing);

// Reads a size from a mixed-number text (also a CSV field) as the parser
// reads it: an empty text, a text the parser refuses and a text whose value
// would not be finite leave the value as it was. Answers the parser's answer.
bool read_size_text(t_mixed_number& value, const char* text);

// Reads a size from a child's mixed-number text. Answers false and leaves the
// value alone when there is no such child; otherwise reads the text with
// read_size_text (whose answer is not looked at) and answers true.
bool xml_read_mixed(pugi::xml_node node, const char* name, t_mixed_number& value);

// Copies a child's text into `value`; answers false and leaves the value alone
// when there is no such child.
bool xml_read_text(pugi::xml_node node, const char* name, t_string& value);

// The number of children of `node` named `row`, at most INT32_MAX.
int32_t count_xml_rows(pugi::xml_node node, const char* row);

// Replaces `items` (a new[] array; `count` is set) by one default entry per
// child of `parent` named `row`, each filled in order by the entry's
// read_xml; none when `parent` is empty or has no such child.
template <class T>
void xml_read_array(pugi::xml_node parent, const char* row, T*& items, int32_t& count)
{
    delete[] items;
    items = nullptr;
    count = 0;
    int32_t rows = count_xml_rows(parent, row);
    if (rows == 0)
        return;
    items = new T[rows];
    int32_t i = 0;
    for (pugi::xml_node child = parent.child(row); child && i < rows; child = child.next_sibling(row), ++i)
        items[i].read_xml(child);
    count = rows;
}

// One child `row` of `parent` per entry of items[0..count), each filled by
// the entry's write_xml; nothing when `items` is null.
template <class T>
void xml_write_array(pugi::xml_node parent, const char* row, const T* items, int32_t count)
{
    for (int32_t i = 0; i < count && items != nullptr; ++i)
        items[i].write_xml(parent.append_child(row));
}

// --- Documents.
// Empties the document and gives it the root element "data", which it returns.
pugi::xml_node xml_new_data(pugi::xml_document& doc);

// Parses a file with the XML library's default options and returns its root
// element "data"; an empty node when the file cannot be read or parsed or has
// no such root.
pugi::xml_node xml_load_data(pugi::xml_document& doc, const char* path);

// Saves a document: the declaration <?xml version="1.0"?> without encoding,
// no byte order mark, every element on its own line indented by one tab per
// level. Answers whether the file was written completely.
bool xml_save_document(const pugi::xml_document& doc, const char* path);
