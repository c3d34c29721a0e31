#include "exchange/prefault_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void prefaultPages(const void *data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + pageSize - 1) & ~(pageSize - 1);
    const uintptr_t last = (uintptr_t(data) + bytes) & ~(pageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);  // a failure costs only the gain
#else
    (void)data;
    (void)bytes;
#endif
}
