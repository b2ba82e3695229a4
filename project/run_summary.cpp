/*
 * Gives the run summary value semantics. Construction zeroes every field through clear, copying
 * goes field by field through the assignment, and equality compares the status first and then each
 * of the five slots of the three arrays in step.
 */
#include "project/run_summary.h"

t_run_summary::t_run_summary()
{
    clear();
}

// The copy constructor leaves the work to the assignment, which writes every field, so no member
// is read before it is set.
t_run_summary::t_run_summary(const t_run_summary& other)
{
    *this = other;
}

t_run_summary& t_run_summary::operator=(const t_run_summary& other)
{
    status = other.status;
    for (int k = 0; k < 5; ++k) {
        int_values[k] = other.int_values[k];
        size_values[k] = other.size_values[k];
        real_values[k] = other.real_values[k];
    }
    return *this;
}

void t_run_summary::clear()
{
    status = run_status_ok;
    for (int k = 0; k < 5; ++k) {
        int_values[k] = 0;
        size_values[k] = t_mixed_number();
        real_values[k] = 0.0;
    }
}

bool t_run_summary::operator==(const t_run_summary& other) const
{
    if (status != other.status)
        return false;
    // Stops at the first differing slot. A real that is NaN never equals itself, so a summary
    // holding one compares unequal even to its own copy.
    for (int k = 0; k < 5; ++k) {
        if (int_values[k] != other.int_values[k] || size_values[k] != other.size_values[k] ||
            real_values[k] != other.real_values[k])
            return false;
    }
    return true;
}
