// The doodad set file (.doo): reader and writer. One form serves the map's set and the sets
// picturing the characters and the items.
#include <utility>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {

// Turns doodad set bytes into the bitmap name and doodad list that a kind selects in GameData, and
// writes the map's set back in the same layout. Loading fetches the asset, decodes it into locals
// and moves those over only at the end, so a refused file leaves the old set in place. Damage past
// the version byte is only reported, and whatever could be read is kept. The set's name is stored
// last, once decoding has succeeded.
struct KindVars {
  std::string* name = nullptr;
  std::string* bitmap = nullptr;
  OneBasedList<Doodad>* doodads = nullptr;
};

// An unlisted kind yields three null pointers, so callers must test name before they use any of
// them.
KindVars VarsOf(GameData& g, Byte kind) {
  switch (kind) {
    case MapDoodads: return {&g.DoodadSetName, &g.DoodadBitmap, &g.Doodads};
    case CharDoodadSet: return {&g.CharDoodadSetName, &g.CharDoodadBitmap, &g.CharDoodads};
    case ItemDoodadSet: return {&g.ItemDoodadSetName, &g.ItemDoodadBitmap, &g.ItemDoodads};
    default: return {};
  }
}

}  // namespace

bool DecodeDoodadSet(GameData& g, std::string_view bytes, Byte kind, DecodeReport* r) {
  ByteReader in(bytes);
  if (!ReadVersion(in, bytes, r)) return false;
  std::string bitmap = in.ShortText();
  if (in.Overran()) Damage(r, "truncated file: the bitmap name is cut short");
  OneBasedList<Doodad> list;
  // (A header that ran past the end leaves the reader's position beyond the data.)
  const unsigned char* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  const unsigned char* q = end - in.Remaining();
  // A record is seven 2-byte values, 14 bytes; the extra 2 leaves room for a record cut short.
  list.v.reserve(static_cast<size_t>(end - q) / 14 + 2);
  const Single s = g.CoordScale;
  for (;;) {
    if (q >= end) {
      Damage(r, "truncated file: the doodad list has no end marker");
      break;
    }
    Integer v[7];
    // A cut record is filled up with zeros and still kept: 5 leftover bytes 0A 00 14 00 05 give X
    // 10, Y 20, MaskX 5 and the rest 0. It also moves q to end, so the next pass stops the loop.
    if (!ReadIntegers(q, end, v))
      Damage(r, "truncated file: doodad " + std::to_string(list.Count() + 1) + " is cut short");
    bool zero = true;
    for (Integer x : v) zero = zero && x == 0;
    // Seven zeros end the list, so a doodad whose fields are all 0 cannot be stored.
    if (zero) {
      if (q < end) Damage(r, std::to_string(end - q) + " bytes after the end marker");
      break;
    }
    list.v.push_back(Doodad{v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  }
  if (s != 1)
    for (int i = 1; i <= list.Count(); ++i) {
      Doodad& d = list[i];
      // Anim is left out because it is no pixel measure: at scale 2 an X of 10 becomes 20 while an
      // Anim of 3 stays 3.
      for (Integer* f : {&d.X, &d.Y, &d.MaskX, &d.MaskY, &d.Width, &d.Height}) *f = Scale(*f, s);
    }
  KindVars k = VarsOf(g, kind);
  if (!k.name) return true;  // another kind reads the file and keeps nothing
  *k.bitmap = std::move(bitmap);
  *k.doodads = std::move(list);
  RestartAnimation(g);
  return true;
}

bool LoadDoodadSet(GameData& g, std::string_view name, Byte kind) {
  KindVars k = VarsOf(g, kind);
  if (TrimSpaces(name).empty()) {
    if (k.name) {
      k.name->clear();
      k.bitmap->clear();
      k.doodads->Clear();
    }
    RestartAnimation(g);
    return true;
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, name, bytes)) return false;
  if (!DecodeDoodadSet(g, bytes, kind)) return false;
  // The name is kept as given, with any spaces around it.
  if (k.name) *k.name = std::string(name);
  return true;
}

std::string EncodeDoodadSet(const GameData& g, bool* okOut) {
  bool ok = true;
  ByteWriter w;
  // Version byte, name length byte, name, then 14 bytes per doodad and for the end marker: a
  // 10-letter name and 3 doodads take 2 + 10 + 56 = 68.
  w.Data().reserve(2 + g.DoodadBitmap.size() + 14 * (static_cast<size_t>(g.DoodadCount()) + 1));
  w.Byte(1);
  PutName(w, g.DoodadBitmap, ok);
  for (int i = 1; i <= g.DoodadCount(); ++i) {
    const Doodad& d = g.Doodads[i];
    // This order must match v[0] to v[6] in DecodeDoodadSet.
    for (Integer v : {d.X, d.Y, d.MaskX, d.MaskY, d.Width, d.Height, d.Anim}) w.Int16(v);
  }
  for (int i = 0; i < 7; ++i) w.Int16(0);
  if (okOut) *okOut = ok;
  return std::move(w.Data());
}

bool SaveDoodadSet(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeDoodadSet(g, &ok);
  return SaveAsset(g, g.DoodadSetName, bytes, ok);
}
