#ifndef TREVALO_ENGINES_SHEET_SHEET_XML_H
#define TREVALO_ENGINES_SHEET_SHEET_XML_H

#include <cstdint>
#include <pugixml.hpp>

// Element-text helpers of the engine's own XML forms: integers as "%d",
// reals as "%lf", read back like the runtime library's atoi.

void sheet_xml_append_int(pugi::xml_node parent, const char* name, int32_t value);
void sheet_xml_append_double(pugi::xml_node parent, const char* name, double value);

// The leading integer of a child's text (blanks and a sign allowed), 0 when
// the child is missing or holds no number; values beyond the int32 range are
// clamped to it.
int32_t sheet_xml_read_int(pugi::xml_node parent, const char* name, int32_t missing_value = 0);
// The leading integer of a text, as above.
int32_t sheet_xml_leading_int(const char* text);

#endif
