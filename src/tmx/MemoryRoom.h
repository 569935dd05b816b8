// How much memory this process can still take: what the system has free and what its limits
// leave, so that a large import is refused with its size before it starts instead of aborting.
#pragma once
#include <cstddef>
#include <string>

// Bytes the process could still allocate and use (the system's available memory and swap, the
// address space and data limits less what it already uses); SIZE_MAX when nothing is known.
size_t MemoryRoom();
// A size in bytes as a German message shows it ("3,5 GB", "640 MB", "12 KB").
std::string ShownBytes(size_t bytes);

// Gives the whole pages inside [p, p + bytes) back to the system while their block stays
// allocated, for a large block that is read once and then never again: they read as zeros
// afterwards. Nothing happens where the system cannot.
void GiveBackPages(void* p, size_t bytes);
