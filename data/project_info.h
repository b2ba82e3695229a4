#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/own_string.h"

// A moment of local time, field by field as the C library's broken-down time
// gives it. Each field is named as its XML key.
struct t_date_time {
    int32_t year;   // years since 1900
    int32_t mon;    // month 0 to 11
    int32_t mday;   // day of the month 1 to 31
    int32_t hour;
    int32_t min;
    int32_t sec;
    int32_t isdst;  // daylight-saving flag of the local time

    t_date_time();  // all zero

    // The local time of the current moment.
    void set_now();
    // Every field 0.
    void clear();

    // Children "year", "mon", "mday", "hour", "min", "sec", "isdst" ("%d").
    bool write_xml(pugi::xml_node element) const;
    // Reads the same keys; a missing key reads 0. Always true.
    bool read_xml(pugi::xml_node element);

    // The seven fields "%d", each followed by "-": "121-8-27-10-5-0-0-".
    t_string to_text() const;
    // Reads such a text back: the first six fields are the leading integers of
    // the pieces before the first six "-", isdst the seventh piece's integer
    // when a seventh "-" follows it, else 0. False, with the record unchanged,
    // when one of the first six "-" is missing, the text is null, or a piece
    // is longer than 31 bytes.
    bool from_text(const char* text);
};

// The header of a project file.
struct t_project_info {
    t_string demand_file_name;     // the parts file
    t_string inventory_file_name;  // the stock file
    t_string version;              // the program's version text
    t_string working_dir;
    t_string settings_dir;
    t_date_time creation_time;     // now, at construction
    t_string comments;

    t_project_info();
    ~t_project_info();
    t_project_info(const t_project_info&) = delete;
    t_project_info& operator=(const t_project_info& other);  // all fields

    // Appends "demand_file_name", "inventory_file_name", "version",
    // "working_dir", "settings_dir", "creation_time" (with the seven keys of
    // t_date_time) and "comments" to the element (the project's "data").
    bool write_xml(pugi::xml_node element) const;
    // Each text is its element's text, "" when missing; the version comes from
    // "program_version" when present, else from "version"; a missing
    // "creation_time" clears the time to all zeros. Always true.
    bool read_xml(pugi::xml_node element);
};
