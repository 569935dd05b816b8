// Pieces of a large file made on all cores while it is written: each piece handed on in its
// order as soon as it and those before it are made, with only a few made ahead, their buffers
// reused. No round waits for its slowest piece, and the whole never lies in memory.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Makes the pieces 0..count-1 and hands each to sink in order; make(piece, slot, out) fills out
// with the piece (out keeps what it held before; slot, below ahead, names the buffer it is, for
// a caller's own scratch beside it). At most ahead pieces are made and not yet handed on. The
// threads that make pieces hand them on too, one at a time. False as soon as sink returns false:
// the pieces not yet begun are then not made.
using PieceMaker = std::function<void(size_t piece, size_t slot, std::string& out)>;
bool MakeInOrder(size_t count, size_t ahead, const PieceMaker& make, const std::function<bool(std::string_view)>& sink);
