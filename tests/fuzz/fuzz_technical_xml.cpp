// "technical.xml" (and the older "trvl.xml"): load_technical_parameters_file
// on any bytes.
//
// Contract: false leaves the record as it was; true gives a fraction step
// index of 0..4 and finite sizes, and the record writes out and reads back;
// after that first pass saving and reading change nothing.
#include <cmath>
#include <cstdint>
#include <string>

#include "data/technical_parameters.h"
#include "fuzz_support.h"

namespace {

std::string saved_text(const t_technical_parameters& parameters)
{
    const std::string path = fuzz_scratch_folder() + "record.xml";
    FUZZ_CHECK(save_technical_parameters_file(parameters, path.c_str(), true, true, true));
    return fuzz_read_file(path);
}

void check_sizes(const t_technical_parameters& p)
{
    const t_mixed_number* sizes[] = {&p.rectangular.cutter_thickness,    &p.rectangular.minimal_break_width,
                                     &p.rectangular.minimal_break_length_2d, &p.rectangular.size_tolerance,
                                     &p.rectangular.maximal_cut_length,  &p.rectangular.minimal_useful_size,
                                     &p.rectangular.edge_band_tollerance, &p.linear.cutter_thickness,
                                     &p.linear.minimal_useful_size,      &p.linear.waste_less_equal_to,
                                     &p.linear.waste_greater_equal_to};
    for (const t_mixed_number* size : sizes)
        FUZZ_CHECK(std::isfinite(size->to_double()));
    FUZZ_CHECK(std::isfinite(p.rectangular.precision));
    FUZZ_CHECK(std::isfinite(p.linear.precision));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("technical.xml", data, size);
    t_technical_parameters parameters;
    parameters.rectangular.optimization_level = 5;  // not a default: a failed load must keep it
    const std::string before = saved_text(parameters);
    bool ok;
    {
        t_allocation_budget budget("load_technical_parameters_file", size);
        ok = load_technical_parameters_file(parameters, path.c_str());
    }
    const std::string after = saved_text(parameters);
    if (!ok) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(parameters.round_to_fractional_index >= 0 && parameters.round_to_fractional_index <= 4);
    check_sizes(parameters);
    // Written and read back; after that first pass saving and reading change
    // nothing.
    t_technical_parameters back;
    const std::string written = fuzz_scratch_folder() + "written.xml";
    FUZZ_CHECK(save_technical_parameters_file(parameters, written.c_str(), true, true, true));
    FUZZ_CHECK(load_technical_parameters_file(back, written.c_str()));
    const std::string once = saved_text(back);
    t_technical_parameters again;
    FUZZ_CHECK(load_technical_parameters_file(again, (fuzz_scratch_folder() + "record.xml").c_str()));
    FUZZ_CHECK(saved_text(again) == once);
    return 0;
}
