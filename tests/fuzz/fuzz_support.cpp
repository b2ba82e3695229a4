/*
 * Backs the helpers of fuzz_support.h with sanitizer malloc and free hooks, a scratch folder per
 * process and plain stdio file access. The hooks are installed once, by the first
 * t_allocation_budget, and count only while a budget is alive: its constructor zeroes the live and
 * peak totals and turns watching on, and its destructor turns watching off and compares the peak
 * with its limit. The scratch folder is made by the first call to fuzz_scratch_folder and removed
 * with the other statics at exit.
 */
#include "fuzz_support.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::atomic<int> g_watching{0};
// Frees of owned blocks made before the budget began are also subtracted, so live can drop below
// zero.
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

void on_malloc(const volatile void*, size_t size)
{
    if (g_watching.load(std::memory_order_relaxed) == 0)
        return;
    // fetch_add answers the old total, so adding size gives the new one.
    int64_t live = g_live.fetch_add((int64_t)size, std::memory_order_relaxed) + (int64_t)size;
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak; the loop ends once peak is at least live, even if another
    // thread raised it.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void on_free(const volatile void* pointer)
{
    if (g_watching.load(std::memory_order_relaxed) == 0 || pointer == nullptr)
        return;
    // A block that is not (or no longer) the allocator's is left to the
    // sanitizer to report.
    if (!__sanitizer_get_ownership(pointer))
        return;
    // The free hook gets no size, so the allocator is asked for the block's size.
    g_live.fetch_sub((int64_t)__sanitizer_get_allocated_size(pointer), std::memory_order_relaxed);
}

struct t_hooks {
    t_hooks() { __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free); }
};

void install_hooks()
{
    // A function-local static, so the hooks are installed only on the first call.
    static t_hooks hooks;
    (void)hooks;
}

struct t_scratch {
    std::string folder;
    t_scratch()
    {
        const char* base = std::getenv("TMPDIR");
        std::string root = base != nullptr && *base != '\0' ? base : "/tmp";
        // /dev/shm, when present, takes precedence over TMPDIR and /tmp.
        if (std::filesystem::is_directory("/dev/shm"))
            root = "/dev/shm";
        std::string pattern = root + "/trevalo-fuzz-XXXXXX";
        std::string made(pattern);
        // mkdtemp rewrites the XXXXXX in place, so it gets a writable copy.
        if (mkdtemp(&made[0]) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder = made + "/";
    }
    ~t_scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

void fuzz_contract_broken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "\n==%d== CONTRACT BROKEN: %s (%s:%d)\n", (int)getpid(), condition, file, line);
    std::fflush(stderr);
    std::abort();
}

const std::string& fuzz_scratch_folder()
{
    static t_scratch scratch;
    return scratch.folder;
}

std::string fuzz_write_file(const char* name, const uint8_t* data, size_t size)
{
    std::string path = fuzz_scratch_folder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

std::string fuzz_read_file(const std::string& path)
{
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

size_t fuzz_count(const uint8_t* data, size_t size, const char* needle)
{
    size_t length = std::strlen(needle);
    size_t found = 0;
    // Matches may overlap: "aa" is found twice in "aaa".
    if (length == 0 || size < length)
        return 0;
    for (size_t i = 0; i + length <= size; ++i)
        if (std::memcmp(data + i, needle, length) == 0)
            ++found;
    return found;
}

// With the defaults a 1000-byte input gets 262144 + 128 * 1000 = 390144 bytes.
t_allocation_budget::t_allocation_budget(const char* what, size_t input_size, size_t per_byte, size_t fixed)
    : what_(what), limit_(fixed + per_byte * input_size)
{
    install_hooks();
    // Totals are zeroed before watching starts, so no hook adds to the previous budget's counts.
    g_live.store(0);
    g_peak.store(0);
    g_watching.store(1);
}

t_allocation_budget::~t_allocation_budget()
{
    g_watching.store(0);
    size_t used = peak();
    if (std::getenv("TREVALO_FUZZ_SHOW_PEAK") != nullptr)
        std::fprintf(stderr, "peak %s: %zu bytes\n", what_, used);
    if (used > limit_) {
        std::fprintf(stderr, "\n%s held %zu bytes at its peak; the input justifies at most %zu\n", what_, used,
                     limit_);
        fuzz_contract_broken("allocation within the budget of the input", __FILE__, __LINE__);
    }
}

size_t t_allocation_budget::peak() const
{
    // Clamped at zero, since frees of older blocks can pull the totals below it.
    int64_t p = g_peak.load();
    return p > 0 ? (size_t)p : 0;
}
