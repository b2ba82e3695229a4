#include "language_expectation.h"

const t_language_expectation expected_french = {
    "French",
    // unset entries
    {494, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {141, "Interface"},
        {269, "Rotation"},
        {433, "Texture"},
        {469, "Impossible d'enregistrer le fichier "},
        {485, "Direction"},
        {504, "tableaux "},
    },
    // shown entries equal to English
    {141, 269, 433, 485},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
