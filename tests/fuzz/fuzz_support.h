#pragma once

// Shared pieces of the fuzz targets: the input as a file (every reader takes
// a path), contract checks that end the run with a report, and the
// allocation budget that a reader must keep for a given input size.

#include <cstddef>
#include <cstdint>
#include <string>

// Ends the run (libFuzzer then saves the input) when a reader breaks its
// contract.
#define FUZZ_CHECK(condition)                                                     \
    do {                                                                          \
        if (!(condition))                                                         \
            fuzz_contract_broken(#condition, __FILE__, __LINE__);                 \
    } while (0)

[[noreturn]] void fuzz_contract_broken(const char* condition, const char* file, int line);

// A folder of this process's own, removed at exit; ends with "/".
const std::string& fuzz_scratch_folder();

// Writes the bytes to scratch folder + name and answers the path.
std::string fuzz_write_file(const char* name, const uint8_t* data, size_t size);

// The whole content of a file; empty when it cannot be read.
std::string fuzz_read_file(const std::string& path);

// Occurrences of `needle` in the input: a bound on how many elements of a
// name the input can hold ("<row" for rows).
size_t fuzz_count(const uint8_t* data, size_t size, const char* needle);

// Watches the heap while it lives: the peak of the bytes allocated and not
// freed since its construction must stay within fixed + per_byte * input
// size, else the run ends with a report naming `what`. So a count or a
// length read from a file cannot make a reader allocate more than the file
// itself justifies.
class t_allocation_budget {
public:
    t_allocation_budget(const char* what, size_t input_size, size_t per_byte = 128, size_t fixed = 256 << 10);
    ~t_allocation_budget();
    t_allocation_budget(const t_allocation_budget&) = delete;
    t_allocation_budget& operator=(const t_allocation_budget&) = delete;

    // The peak so far, in bytes.
    size_t peak() const;

private:
    const char* what_;
    size_t limit_;
};
