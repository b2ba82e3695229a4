/*
 * Defines the global options and their default section flags.
 */
#include "data/save_load_options.h"

t_save_load_options g_save_load_options;

void t_save_load_options::set_defaults()
{
    for (int i = 0; i < 16; ++i)
        flags[i] = (i <= 3 || (i >= 8 && i <= 11)) ? 1 : 0;
}
