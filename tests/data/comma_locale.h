#pragma once

// Test helper: a locale whose decimal separator is a comma, to show that the
// data files are written and read with a decimal point whatever the user's
// locale is.

#include <locale.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define TREVALO_HAS_LSAN 1
#endif
#endif

namespace trevalo_test {

// Keeps allocations of the C library that live until the program ends out of
// the leak report.
struct leak_check_pause {
    leak_check_pause()
    {
#if defined(TREVALO_HAS_LSAN)
        __lsan_disable();
#endif
    }
    ~leak_check_pause()
    {
#if defined(TREVALO_HAS_LSAN)
        __lsan_enable();
#endif
    }
};

// A locale whose decimal separator is a comma, or null when none can be had.
// Installed locales are tried first; otherwise one is compiled once into a
// temporary folder with localedef, when that tool and its sources exist.
// The caller frees the answer.
inline locale_t comma_locale()
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    for (const char* name : names)
        if (locale_t loc = newlocale(LC_ALL_MASK, name, (locale_t)0))
            return loc;
#if defined(__linux__)
    static locale_t compiled = (locale_t)0;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string folder = std::string(::testing::TempDir()) + "trevalo_locales_" + std::to_string(getpid());
        std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                              "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", folder.c_str(), 1);
            {
                // The C library keeps the search path of a LOCPATH lookup for good.
                leak_check_pause pause;
                compiled = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
            }
            unsetenv("LOCPATH");
        }
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    if (compiled != (locale_t)0)
        return duplocale(compiled);
#endif
    return (locale_t)0;
}

}  // namespace trevalo_test
