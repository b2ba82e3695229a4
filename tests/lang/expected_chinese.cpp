#include "language_expectation.h"

const t_language_expectation expected_chinese = {
    "Chinese",
    // unset entries
    {510, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {270, "分数值必须四舍五入为："},
        {469, "无法保存文件："},
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_cjk}, {}},
};
