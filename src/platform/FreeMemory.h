#pragma once

// Hands the heap's free memory back to the system. A large sort's temporary buffers are freed
// at its end, but the C library keeps big freed blocks for later use; a window that sorts a
// million rows would otherwise hold their pages for the rest of the run. Does nothing where the
// library offers no way to do it.
void ReturnFreeMemory();

// Has the heap map every large block (128 KiB and more) on its own, and so give it back as soon
// as it is freed, instead of raising that bound to the largest block freed so far and keeping
// such blocks for reuse. For a process whose peak memory matters more than mapping pages again:
// a walk's workers each free a large listing now and then, which would otherwise stay resident
// in every worker's heap. Does nothing where the library offers no way to do it.
void MapLargeBlocksApart();
