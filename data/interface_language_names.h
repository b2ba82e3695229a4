#pragma once

// The languages a user can choose for the interface, by their English
// selection names. These are the names that apply_language knows, in the
// same order, without "Chinese" and "Hindi": those two are reached only
// through a stored language setting, never offered in a chooser.
constexpr int interface_language_count = 34;
// The position of "English" in the list.
constexpr int interface_language_english = 8;

extern const char* const interface_language_names[interface_language_count];

// The position of the name equal to `name` without regard to letter case
// (ASCII), or -1 when no name is equal (a null name included).
int find_interface_language(const char* name);

// The position to preselect for a stored language: that of the equal name,
// or that of "English" when the list holds no such name.
int interface_language_or_english(const char* name);
