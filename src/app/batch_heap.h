#pragma once
// The heap of a command that reads, checks or writes a whole batch and exits: tens of
// megabytes allocated once, in huge pages where the system offers them (one fault per 2 MiB
// instead of 512). The window keeps the allocator's defaults.

// Call before the batch's work; does nothing where the allocator or the system cannot.
void reserveBatchHeap();
