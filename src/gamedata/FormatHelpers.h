// Small helpers shared by the readers and writers of the asset formats.
#pragma once
#include <cstring>
#include <string>
#include <string_view>

#include "gamedata/AssetFiles.h"
#include "gamedata/Bytes.h"
#include "gamedata/Text.h"

namespace formats {

inline bool Fail(DecodeReport* r, std::string why) {
  if (r) r->error = std::move(why);
  return false;
}

inline void Damage(DecodeReport* r, const std::string& what) {
  if (r && r->damage.empty()) r->damage = what;
}

// Reads the version byte; false (with the reason) unless it is 1.
inline bool ReadVersion(ByteReader& in, std::string_view bytes, DecodeReport* r) {
  if (bytes.empty()) return Fail(r, "empty file");
  unsigned v = in.Byte();
  if (v != 1) return Fail(r, "wrong version byte " + std::to_string(v) + " (expected 1)");
  return true;
}

// A stored pixel value times CoordScale, rounded half to even into an Integer.
inline Integer Scale(Integer raw, Single scale) {
  if (scale == 1) return raw;
  Single v = static_cast<Single>(raw) * scale;
  return ToInteger(v);
}

// Writes a short text; clears ok when it is longer than 255 characters.
inline void PutName(ByteWriter& w, std::string_view s, bool& ok) {
  if (!w.ShortText(s)) {
    ok = false;
    w.Byte(0);
  }
}

inline Integer Int16At(const unsigned char* p) {
  return static_cast<Integer>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Reads a record of N Integers at q and moves q past it. Bytes the end of the data cuts off
// read as zeros; returns false when that happened.
template <size_t N>
inline bool ReadIntegers(const unsigned char*& q, const unsigned char* end, Integer (&out)[N]) {
  if (static_cast<size_t>(end - q) >= 2 * N) {
    for (size_t k = 0; k < N; ++k) out[k] = Int16At(q + 2 * k);
    q += 2 * N;
    return true;
  }
  unsigned char rec[2 * N] = {};
  std::memcpy(rec, q, static_cast<size_t>(end - q));
  for (size_t k = 0; k < N; ++k) out[k] = Int16At(rec + 2 * k);
  q = end;
  return false;
}

inline std::string Cell(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The saver's last step: write the bytes under the asset's name, replacing the file it names.
// ok false (the encoder could not store a value) fails without writing. Sets g.SaveError.
bool SaveAsset(GameData& g, std::string_view name, const std::string& bytes, bool ok);

}  // namespace formats
