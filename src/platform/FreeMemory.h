#pragma once

// Hands the heap's free memory back to the system. A large sort's temporary buffers are freed
// at its end, but the C library keeps big freed blocks for later use; a window that sorts a
// million rows would otherwise hold their pages for the rest of the run. Does nothing where the
// library offers no way to do it.
void ReturnFreeMemory();
