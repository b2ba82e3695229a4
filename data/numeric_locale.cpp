#include "data/numeric_locale.h"

t_numeric_locale_guard::t_numeric_locale_guard() : c_numeric((locale_t)0), previous((locale_t)0)
{
    // Start from a copy of what the thread uses now, so that every category
    // except the numeric one (text classes, wide conversions) stays as it was.
    locale_t current = uselocale((locale_t)0);
    locale_t base = duplocale(current);
    if (base == (locale_t)0)
        return;
    c_numeric = newlocale(LC_NUMERIC_MASK, "C", base);
    if (c_numeric == (locale_t)0) {
        freelocale(base);  // newlocale leaves the base alone when it fails
        return;
    }
    previous = uselocale(c_numeric);
    if (previous == (locale_t)0) {
        freelocale(c_numeric);
        c_numeric = (locale_t)0;
    }
}

t_numeric_locale_guard::~t_numeric_locale_guard()
{
    if (c_numeric == (locale_t)0)
        return;
    uselocale(previous);
    freelocale(c_numeric);
}
