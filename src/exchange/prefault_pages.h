#pragma once
// Brings the pages of a fresh allocation into memory in one call, instead of one page fault
// per page as the reader first writes them: worth it for a buffer sized to what will be filled.

#include <cstddef>

// The whole pages inside bytes from data on, in huge pages where the system offers them;
// does nothing where the system cannot.
void prefaultPages(const void *data, size_t bytes);

// Asks for huge pages for the whole 2 MiB units inside bytes from data on, brought in at
// their first touch; does nothing where the system cannot.
void adviseHugePages(const void *data, size_t bytes);
