// Inflating a zlib or gzip stream on all cores, where its deflate data lies in pieces that
// need nothing of each other, as DeflateInPieces writes large data.
#pragma once
#include <cstddef>
#include <string_view>

#include "parallel/DeflatePieces.h"

// Inflates a zlib or gzip stream whose deflate data lies in pieces as DeflateInPieces writes
// them, each piece on a core of its own, into exactly size bytes at out. The pieces are found
// at the sync flushes between them; each must end exactly where the next begins, at a block
// boundary, and need nothing of the pieces before it, and the stream's checksum is combined
// from theirs. False when the stream is not so, or does not hold exactly size bytes (out may
// then be partly written): the caller inflates it as a whole instead, which finds any fault.
bool InflateInPieces(std::string_view stream, DeflateWrapper wrapper, unsigned char* out, size_t size);
