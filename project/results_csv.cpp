/*
 * Writes the 2-D layouts of a project's last run to a text file through atomic_save, whose writer
 * callback answers with its result whether every write succeeded. The layout blocks are written
 * while a scoped t_user_numeric_locale holds the calling thread on the user's numeric conventions;
 * the two header lines before them are written under the thread's own locale.
 */
#include "project/results_csv.h"

#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

#include <cstdio>

#include "data/sheet_result.h"
#include "foundation/atomic_save.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

const int text_number_of_pieces = 199;
const int text_sheet = 297;

// Switches the numeric conventions of the calling thread to those of the
// user's default locale while it lives, and restores the thread's previous
// locale after. When that locale cannot be made the thread keeps its own.
class t_user_numeric_locale {
public:
    t_user_numeric_locale() : user_numeric((locale_t)0), previous((locale_t)0)
    {
        // Works on a copy of the thread's current locale. newlocale changes only its numeric
        // category and takes the copy over when it succeeds, which is why the copy is freed only
        // when newlocale fails.
        locale_t base = duplocale(uselocale((locale_t)0));
        if (base == (locale_t)0)
            return;
        user_numeric = newlocale(LC_NUMERIC_MASK, "", base);
        if (user_numeric == (locale_t)0) {
            freelocale(base);
            return;
        }
        // uselocale answers the locale it replaced, which the destructor puts back; an answer of 0
        // means the switch failed, and the object then owns nothing.
        previous = uselocale(user_numeric);
        if (previous == (locale_t)0) {
            freelocale(user_numeric);
            user_numeric = (locale_t)0;
        }
    }
    ~t_user_numeric_locale()
    {
        if (user_numeric == (locale_t)0)
            return;
        uselocale(previous);
        freelocale(user_numeric);
    }
    t_user_numeric_locale(const t_user_numeric_locale&) = delete;
    t_user_numeric_locale& operator=(const t_user_numeric_locale&) = delete;

private:
    locale_t user_numeric;
    locale_t previous;
};

}  // namespace

bool write_results_csv(const t_cutting_project& project, const char* path, char, bool with_pieces,
                       bool with_wastes, bool with_cuts)
{
    if (!path)
        return false;
    return atomic_save(path, [&](std::FILE* file) {
        const int32_t layout_count = project.rectangular_results ? project.rectangular_results->count() : 0;
        // Each write is made before the earlier result is tested, so one failed write does not
        // stop the rest, yet written stays false once any write has failed.
        bool written = std::fprintf(file, "VERSION;%s;\n", project.version) >= 0;
        written = std::fprintf(file, "%s;%d;\n", ui_text(text_number_of_pieces), layout_count) >= 0 && written;

        if (project.rectangular_results) {
            t_user_numeric_locale user_numbers;
            int32_t d = 1;
            for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
                const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
                if (!layout)
                    continue;
                written = std::fprintf(file, "\n%s;%d;\n", ui_text(text_sheet), d) >= 0 && written;
                written = layout->write_csv(file, with_pieces, with_wastes, with_cuts) && written;
                ++d;
            }
        }
        return written;
    });
}
