/*
 * Records a project file's header and its creation moment, and moves both to and from XML.
 * t_date_time keeps local time in the C library's broken-down form: set_now fills it from
 * localtime_r and clear zeros it. It is stored as seven integer children, or as dash-terminated
 * text. t_project_info stamps its creation time at construction and writes its texts plus a nested
 * "creation_time" element. On reading it also accepts the key "program_version", which write_xml
 * never produces.
 */
#include "data/project_info.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "data/xml_io.h"

// ------------------------------------------------------------ t_date_time

t_date_time::t_date_time() { clear(); }

void t_date_time::set_now()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    // The record is zeroed first so that no field is left undefined if localtime_r fills it only
    // in part.
    std::memset(&local, 0, sizeof local);
    // When localtime_r fails, the whole record becomes zero rather than keeping a mix of old and
    // new fields.
    if (localtime_r(&now, &local) == nullptr) {
        clear();
        return;
    }
    // Fields are copied unconverted: for example, 2021 is stored as 121 and September as 8.
    year = local.tm_year;
    mon = local.tm_mon;
    mday = local.tm_mday;
    hour = local.tm_hour;
    min = local.tm_min;
    sec = local.tm_sec;
    isdst = local.tm_isdst;
}

void t_date_time::clear()
{
    year = 0;
    mon = 0;
    mday = 0;
    hour = 0;
    min = 0;
    sec = 0;
    isdst = 0;
}

bool t_date_time::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "year", year);
    xml_append_int(element, "mon", mon);
    xml_append_int(element, "mday", mday);
    xml_append_int(element, "hour", hour);
    xml_append_int(element, "min", min);
    xml_append_int(element, "sec", sec);
    xml_append_int(element, "isdst", isdst);
    return true;
}

bool t_date_time::read_xml(pugi::xml_node element)
{
    // A missing key falls back to the default 0 given here, so read_xml cannot fail and always
    // answers true.
    year = xml_read_int(element, "year", 0);
    mon = xml_read_int(element, "mon", 0);
    mday = xml_read_int(element, "mday", 0);
    hour = xml_read_int(element, "hour", 0);
    min = xml_read_int(element, "min", 0);
    sec = xml_read_int(element, "sec", 0);
    isdst = xml_read_int(element, "isdst", 0);
    return true;
}

t_string t_date_time::to_text() const
{
    char buffer[100];
    // Every field, the last included, is followed by a dash, which lets from_text find seven
    // dashes. Seven int32 values of at most 11 characters each, plus their dashes, fit well within
    // 100 bytes.
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d-%d-%d-%d-%d-", (int)year, (int)mon, (int)mday, (int)hour,
                  (int)min, (int)sec, (int)isdst);
    return t_string(buffer);
}

bool t_date_time::from_text(const char* text)
{
    if (text == nullptr)
        return false;
    // A piece may hold at most 31 bytes, which leaves room in piece for its terminator.
    const size_t piece_capacity = 32;
    // Pieces are collected here and assigned only after every piece has been read, so a false
    // answer leaves the record untouched.
    int32_t values[7] = {0, 0, 0, 0, 0, 0, 0};
    const char* position = text;
    for (int i = 0; i < 7; ++i) {
        const char* dash = std::strchr(position, '-');
        if (dash == nullptr) {
            // Only the seventh dash may be missing. For example, "121-8-27-10-5-0-" has six
            // dashes, so it reads with isdst 0, while a text with five dashes answers false.
            if (i < 6)
                return false;
            break;  // no seventh "-": isdst stays 0
        }
        size_t length = (size_t)(dash - position);
        if (length >= piece_capacity)
            return false;
        char piece[piece_capacity];
        std::memcpy(piece, position, length);
        piece[length] = '\0';
        values[i] = text_to_int(piece);
        position = dash + 1;
    }
    year = values[0];
    mon = values[1];
    mday = values[2];
    hour = values[3];
    min = values[4];
    sec = values[5];
    isdst = values[6];
    return true;
}

// ---------------------------------------------------------- t_project_info

t_project_info::t_project_info() { creation_time.set_now(); }

t_project_info::~t_project_info()
{
    demand_file_name.clear();
    inventory_file_name.clear();
    version.clear();
    working_dir.clear();
    settings_dir.clear();
    comments.clear();
    creation_time.clear();
}

t_project_info& t_project_info::operator=(const t_project_info& other)
{
    // The copy constructor is deleted, so this operator is the only way to copy. Self-assignment
    // is skipped.
    if (this != &other) {
        demand_file_name = other.demand_file_name;
        inventory_file_name = other.inventory_file_name;
        version = other.version;
        working_dir = other.working_dir;
        settings_dir = other.settings_dir;
        creation_time = other.creation_time;
        comments = other.comments;
    }
    return *this;
}

bool t_project_info::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "demand_file_name", demand_file_name);
    xml_append_text(element, "inventory_file_name", inventory_file_name);
    xml_append_text(element, "version", version);
    xml_append_text(element, "working_dir", working_dir);
    xml_append_text(element, "settings_dir", settings_dir);
    // The time is nested as its own child element, and that element holds t_date_time's seven
    // keys.
    creation_time.write_xml(element.append_child("creation_time"));
    xml_append_text(element, "comments", comments);
    return true;
}

namespace {

void read_text_or_empty(pugi::xml_node element, const char* name, t_string& value)
{
    // A missing element always yields empty text, whatever xml_read_text leaves in value when it
    // fails.
    if (!xml_read_text(element, name, value))
        value = "";
}

}  // namespace

bool t_project_info::read_xml(pugi::xml_node element)
{
    read_text_or_empty(element, "demand_file_name", demand_file_name);
    read_text_or_empty(element, "inventory_file_name", inventory_file_name);
    // "program_version" takes precedence, and "version", which write_xml produces, is used only
    // when it is absent.
    if (!xml_read_text(element, "program_version", version))
        read_text_or_empty(element, "version", version);
    read_text_or_empty(element, "working_dir", working_dir);
    read_text_or_empty(element, "settings_dir", settings_dir);
    pugi::xml_node time = element.child("creation_time");
    // A missing element zeroes the time rather than keeping the construction-time stamp, so a
    // reused record does not keep an invented date.
    if (time)
        creation_time.read_xml(time);
    else
        creation_time.clear();
    read_text_or_empty(element, "comments", comments);
    return true;
}
