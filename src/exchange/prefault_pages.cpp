#include "exchange/prefault_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Gives the advice for the units of the given size that lie wholly inside the range; a failure
// costs only the gain.
[[maybe_unused]] void adviseWholeUnits(const void *data, size_t bytes, uintptr_t unit, int advice)
{
    const uintptr_t first = (uintptr_t(data) + unit - 1) & ~(unit - 1);
    const uintptr_t last = (uintptr_t(data) + bytes) & ~(unit - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, advice);
}

}  // namespace

void adviseHugePages([[maybe_unused]] const void *data, [[maybe_unused]] size_t bytes)
{
#ifdef MADV_HUGEPAGE
    // A 2 MiB huge page costs one fault where 4 KiB pages cost 512.
    adviseWholeUnits(data, bytes, uintptr_t(2) << 20, MADV_HUGEPAGE);
#endif
}

void prefaultPages([[maybe_unused]] const void *data, [[maybe_unused]] size_t bytes)
{
    adviseHugePages(data, bytes);
#ifdef MADV_POPULATE_WRITE
    adviseWholeUnits(data, bytes, uintptr_t(sysconf(_SC_PAGESIZE)), MADV_POPULATE_WRITE);
#endif
}
