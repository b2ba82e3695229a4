#include "language_expectation.h"

extern const t_language_expectation expected_french = {
    "French",
    {494, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    {
        {141, "Interface"},
        {269, "Rotation"},
        {433, "Texture"},
        {469, "Impossible d'enregistrer le fichier "},
        {485, "Direction"},
        {504, "tableaux "},
    },
    {141, 269, 433, 485},
    {},
    {{is_latin_letter}, {}},
};
