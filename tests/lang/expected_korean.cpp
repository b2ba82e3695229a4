#include "language_expectation.h"

const t_language_expectation expected_korean = {
    "Korean",
    // unset entries
    {79, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {469, "파일을 저장할 수 없습니다 "},
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_hangul}, {}},
};
