/*
 * Maps a stored interface language name to its position in the chooser list. The lookup is a
 * linear search that ignores letter case, and it falls back to the position of English when
 * nothing matches.
 */
#include "data/interface_language_names.h"

#include <strings.h>

const char* const interface_language_names[interface_language_count] = {
    "Afrikaans", "Albanian",   "Arabic",    "Bulgarian",  "Croatian",  "Czech",     "Danish",
    "Dutch",     "English",    "Estonian",  "Finnish",    "French",    "German",    "Greek",
    "Hungarian", "Indonesian", "Italian",   "Korean",     "Latvian",   "Lithuanian", "Malaysian",
    "Norwegian", "Polish",     "Portuguese", "Romana",    "Russian",   "Slovak",    "Slovenian",
    "Spanish",   "Swedish",    "Thai",      "Turkish",    "Ukrainian", "Vietnamese",
};

int find_interface_language(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < interface_language_count; ++i) {
        if (strcasecmp(interface_language_names[i], name) == 0)
            return i;
    }
    return -1;
}

int interface_language_or_english(const char* name)
{
    int index = find_interface_language(name);
    // Example: "german" matches "German" at 12, while "Chinese" matches nothing and so yields 8.
    return index >= 0 ? index : interface_language_english;
}
