/*
 * Builds the end-of-run message from a run summary: the status picks the text. For mixed notation,
 * the project's combined row index (parts, then stock, then parameters) is turned into a list, a
 * 1-based grid row and a value. The negative codes stand for the technical parameters.
 */
#include "app/run_summary_message.h"

#include <cstdio>

#include "lang/ui_text.h"

namespace {

// The label of a technical parameter's row code, null for another code.
const char* parameter_label(int32_t code)
{
    // Each listed code maps to one label, and two codes may share the same label.
    switch (code) {
    case -1:
    case -11:
        return ui_text(63);  // "Cut thickness"
    case -2:
        return ui_text(177);  // "Maximal cut length"
    case -3:
        return ui_text(181);  // "Minimal break size"
    case -4:
    case -12:
        return ui_text(182);  // "Minimal useful size"
    case -5:
        return ui_text(130);  // "Tolerance for height"
    case -6:
        return ui_text(94);  // "Tolerance for edge bands"
    case -13:
    case -14:
        return ui_text(391);  // "The range for waste"
    default:
        return nullptr;
    }
}

// Maps a 0-based list position to a 1-based grid row. With rows {0, 2, 3}, position 1 shows as 3;
// position 4, which has no entry, shows as 5.
int shown_row(const std::vector<int>& rows, int32_t position)
{
    if (position >= 0 && position < (int32_t)rows.size())
        return rows[position] + 1;
    return position + 1;
}

// The place of one value; `parameter_text` names an optimisation parameter
// beyond the lists.
std::string place_of(int32_t row, const std::string& value, int32_t parts_count, int32_t stock_count,
                     const t_listed_rows& rows, const char* parameter_text)
{
    // The parts rows come first, then the stock rows. For example, with 5 parts and 3 stock items,
    // row 6 is stock position 1.
    if (row >= 0 && row < parts_count)
        return std::string(ui_text(216)) + " " + ui_text(424) + " # " +
               std::to_string(shown_row(rows.parts, row)) + "=" + value + " ";
    if (row >= parts_count && row - parts_count < stock_count)
        return std::string(ui_text(148)) + " " + ui_text(424) + " # " +
               std::to_string(shown_row(rows.stock, row - parts_count)) + "=" + value + " ";
    // Any row past both lists names the optimisation parameter passed in as parameter_text.
    if (row >= 0)
        return std::string(parameter_text) + "=" + value + " ";
    if (const char* label = parameter_label(row))
        return std::string(label) + "=" + value + " ";
    return "";
}

}  // namespace

t_string format_mixed_values_message(int32_t non_integer_row, int32_t fraction_row,
                                     const t_mixed_number& fraction_value, int32_t parts_count, int32_t stock_count,
                                     double non_integer_value, const t_listed_rows& rows)
{
    char decimal[400];
    // "%lf" prints six decimals, for example 2.5 as "2.500000". With LC_NUMERIC set to "C" at
    // start-up, the separator is a point.
    std::snprintf(decimal, sizeof decimal, "%lf", non_integer_value);
    std::string text = std::string(ui_text(400)) + " ";
    text += place_of(non_integer_row, decimal, parts_count, stock_count, rows, ui_text(422));
    text += place_of(fraction_row, mixed_number_to_string(fraction_value).c_str(), parts_count, stock_count, rows,
                     ui_text(421));
    return t_string(text.c_str());
}

std::string run_summary_message(const t_run_summary& summary, int32_t parts_count, int32_t stock_count,
                                const t_listed_rows& rows)
{
    // Only three statuses produce text; any other returns "". The caller in on_timer takes "" as
    // nothing to show.
    switch (summary.status) {
    case run_status_size_not_scalable:
        return std::string(ui_text(418)) + ": " + mixed_number_to_string(summary.size_values[0]).c_str();
    case run_status_not_all_placed:
        return ui_text(202);
    case run_status_mixed_notation:
        return format_mixed_values_message(summary.int_values[0], summary.int_values[1], summary.size_values[0],
                                           parts_count, stock_count, summary.real_values[0], rows)
            .c_str();
    default:
        return "";
    }
}
