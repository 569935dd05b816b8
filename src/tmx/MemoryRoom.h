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
