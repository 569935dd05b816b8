// Deflating large data on all cores: independent pieces joined into one zlib or gzip stream.
#pragma once
#include <zlib.h>

#include <cstddef>
#include <string>
#include <string_view>

// Deflates one piece of a longer stream as raw deflate data into out (room bytes, at least
// DeflatePieceRoom): a fresh dictionary, ended by a sync flush that leaves the data at a byte
// boundary, or by the final block when last. Pieces made so are one deflate stream when
// concatenated. z is a raw stream (window bits -15) of any level. The bytes written, or 0 when
// zlib fails.
size_t DeflatePiece(z_stream& z, const unsigned char* in, size_t size, bool last, unsigned char* out, size_t room);
// Room for the deflated piece of size bytes at worst, flush included.
size_t DeflatePieceRoom(z_stream& z, size_t size);

enum class DeflateWrapper { Zlib, Gzip };

// data as one zlib or gzip stream at the fastest level, its pieces deflated on all cores and
// the checksum put together from theirs. Empty when zlib fails.
std::string DeflateInPieces(std::string_view data, DeflateWrapper wrapper);
