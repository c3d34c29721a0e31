#include "app/batch_heap.h"

#include "exchange/prefault_pages.h"

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

void reserveBatchHeap()
{
    // The heap grows once, by 256 MiB of address space (pages never touched cost no memory),
    // and is never trimmed: the command's memory goes back when it exits.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    const char *const before = static_cast<const char *>(sbrk(0));
    // Small blocks until the heap has to grow: it grows by the whole pad at once.
    void *volatile blocks[64] = {};
    for (int i = 0; i < 64 && sbrk(0) == before; ++i)
        blocks[i] = std::malloc(64 << 10);
    for (void *block : blocks)
        std::free(block);
    const char *const after = static_cast<const char *>(sbrk(0));
    if (after > before)
        adviseHugePages(before, size_t(after - before));
}
