#include "exchange/prefault_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The pages from the first boundary of alignment inside the range to the last; none when
// the range holds no whole one.
bool alignedInside(const void *data, size_t bytes, uintptr_t alignment, uintptr_t &first, uintptr_t &last)
{
    first = (uintptr_t(data) + alignment - 1) & ~(alignment - 1);
    last = (uintptr_t(data) + bytes) & ~(alignment - 1);
    return last > first;
}

}  // namespace

void prefaultPages(const void *data, size_t bytes)
{
    uintptr_t first = 0;
    uintptr_t last = 0;
#ifdef MADV_HUGEPAGE
    // A 2 MiB huge page costs one fault where 4 KiB pages cost 512; failures cost only the gain.
    constexpr uintptr_t hugePageSize = uintptr_t(2) << 20;
    if (alignedInside(data, bytes, hugePageSize, first, last))
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    if (alignedInside(data, bytes, uintptr_t(sysconf(_SC_PAGESIZE)), first, last))
        madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}
