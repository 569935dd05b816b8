// The doodad set file (.doo): reader and writer. One form serves the map's set and the sets
// picturing the characters and the items.
#include <utility>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {

struct KindVars {
  std::string* name = nullptr;
  std::string* bitmap = nullptr;
  List1<Doodad>* doodads = nullptr;
};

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
  List1<Doodad> list;
  list.v.reserve(in.Remaining() / 14 + 2);
  for (;;) {
    if (in.AtEnd()) {
      Damage(r, "truncated file: the doodad list has no end marker");
      break;
    }
    size_t left = in.Remaining();
    Integer v[7];
    for (Integer& x : v) x = in.Int16();
    if (left < 14) Damage(r, "truncated file: doodad " + std::to_string(list.Count() + 1) +
                                 " is cut short");
    bool zero = true;
    for (Integer x : v) zero = zero && x == 0;
    if (zero) {
      if (!in.AtEnd()) Damage(r, std::to_string(in.Remaining()) + " bytes after the end marker");
      break;
    }
    Single s = g.CoordScale;
    list.Add(Doodad{Scale(v[0], s), Scale(v[1], s), Scale(v[2], s), Scale(v[3], s),
                    Scale(v[4], s), Scale(v[5], s), v[6]});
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
  if (k.name) *k.name = std::string(name);
  return true;
}

std::string EncodeDoodadSet(const GameData& g, bool* okOut) {
  bool ok = true;
  ByteWriter w;
  w.Data().reserve(2 + g.DoodadBitmap.size() + 14 * (static_cast<size_t>(g.DoodadCount()) + 1));
  w.Byte(1);
  PutName(w, g.DoodadBitmap, ok);
  for (int i = 1; i <= g.DoodadCount(); ++i) {
    const Doodad& d = g.Doodads[i];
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
