// The character file "chars.dat" and the item file "items.dat": readers and writers.
#include <utility>

#include "gamedata/AssetFiles.h"
#include "gamedata/FormatHelpers.h"
#include "gamedata/GameFolder.h"

using namespace formats;

namespace {

// The entries follow the doodad set name until a name length of 0; the end of the file reads
// as 0 too.
template <typename T, typename ReadRecord>
bool DecodeEntries(std::string_view bytes, const char* what, DecodeReport* r, std::string& setName,
                   OneBasedList<T>& entries, ReadRecord readRecord) {
  ByteReader in(bytes);
  if (!ReadVersion(in, bytes, r)) return false;
  setName = TrimSpaces(in.ShortText());
  for (;;) {
    if (in.AtEnd()) {
      Damage(r, "truncated file: the list has no end marker");
      break;
    }
    size_t n = in.Byte();
    if (n == 0) break;
    T e;
    e.Name = in.Text(n);
    // A name the file cuts short reads its missing characters as zeros, like every other
    // field; so an entry never comes out nameless (which the saver could not store).
    e.Name.resize(n, '\0');
    readRecord(in, e);
    if (in.Overran()) {
      Damage(r, std::string("truncated file: ") + what + " " + std::to_string(entries.Count() + 1) +
                    " is cut short");
      entries.Add(std::move(e));
      break;
    }
    entries.Add(std::move(e));
  }
  if (!in.Overran() && !in.AtEnd())
    Damage(r, std::to_string(in.Remaining()) + " bytes after the end marker");
  return true;
}

// Entry names cannot be empty: a name length of 0 is the end marker, so an empty name would
// cut every entry behind it from the file. The saver refuses instead.
void PutEntryName(ByteWriter& w, const std::string& name, bool& ok) {
  if (name.empty()) ok = false;
  PutName(w, name, ok);
}

}  // namespace

// A character record in file order (the rows of the editor).
void ReadCharacterRecord(ByteReader& in, Character& c, bool withEquipment) {
  for (Integer* f : {&c.HP, &c.MaxHP, &c.MP, &c.MaxMP, &c.EP, &c.Str, &c.Wis, &c.Con, &c.Dex,
                     &c.Ini})
    *f = in.Int16();
  c.StdWep = in.Int16();
  c.Wep = withEquipment ? in.Int16() : 0;
  c.StdArm = in.Int16();
  c.Arm = withEquipment ? in.Int16() : 0;
  for (Integer* f : {&c.DooDown, &c.DooLeft, &c.DooRight, &c.DooUp, &c.DooDownAni,
                     &c.DooLeftAni, &c.DooRightAni, &c.DooUpAni})
    *f = in.Int16();
}

void WriteCharacterRecord(ByteWriter& w, const Character& c, bool withEquipment) {
  for (Integer v : {c.HP, c.MaxHP, c.MP, c.MaxMP, c.EP, c.Str, c.Wis, c.Con, c.Dex, c.Ini})
    w.Int16(v);
  w.Int16(c.StdWep);
  if (withEquipment) w.Int16(c.Wep);
  w.Int16(c.StdArm);
  if (withEquipment) w.Int16(c.Arm);
  for (Integer v : {c.DooDown, c.DooLeft, c.DooRight, c.DooUp, c.DooDownAni, c.DooLeftAni,
                    c.DooRightAni, c.DooUpAni})
    w.Int16(v);
}

void ReadItemRecord(ByteReader& in, Item& it) {
  it.ItemType = in.Byte();
  it.Value = in.Int16();
  it.Visible = in.Byte() != 0;
  it.Script = in.ShortText();
  it.FightScript = in.ShortText();
  it.Number = in.Int16();
  it.Doodad = in.Int16();
}

bool WriteItemRecord(ByteWriter& w, const Item& it) {
  bool ok = true;
  w.Byte(it.ItemType);
  w.Int16(it.Value);
  w.Byte(it.Visible ? 1 : 0);
  PutName(w, it.Script, ok);
  PutName(w, it.FightScript, ok);
  w.Int16(it.Number);
  w.Int16(it.Doodad);
  return ok;
}

bool DecodeCharacters(GameData& g, std::string_view bytes, DecodeReport* r) {
  std::string setName;
  OneBasedList<Character> list;
  if (!DecodeEntries(bytes, "character", r, setName, list, [](ByteReader& in, Character& c) {
        ReadCharacterRecord(in, c, false);
      }))
    return false;
  g.CharDoodadSetName = std::move(setName);
  g.Characters = std::move(list);
  return true;
}

bool DecodeItems(GameData& g, std::string_view bytes, DecodeReport* r) {
  std::string setName;
  OneBasedList<Item> list;
  if (!DecodeEntries(bytes, "item", r, setName, list, ReadItemRecord))
    return false;
  g.ItemDoodadSetName = std::move(setName);
  g.Items = std::move(list);
  return true;
}

bool LoadCharacters(GameData& g) {
  // Only a file that is not there at all means "no characters"; a FIFO or a link out of the
  // game under that name is a file the loader refuses.
  if (AssetNameAbsent(g.GameRoot, CharactersFileName)) {
    g.CharDoodads.Clear();
    g.Characters.Clear();
    g.CharDoodadFrames.Clear();
    g.CharDoodadBitmap.clear();
    g.CharDoodadSetName.clear();
    return true;
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, CharactersFileName, bytes)) return false;
  if (!DecodeCharacters(g, bytes)) return false;
  std::string set = g.CharDoodadSetName;
  return LoadDoodadSet(g, set, CharDoodadSet);
}

bool LoadItems(GameData& g) {
  if (AssetNameAbsent(g.GameRoot, ItemsFileName)) {
    g.ItemDoodads.Clear();
    g.Items.Clear();
    g.ItemDoodadFrames.Clear();
    g.ItemDoodadBitmap.clear();
    g.ItemDoodadSetName.clear();
    return true;
  }
  std::string bytes;
  if (!ReadAssetFile(g.GameRoot, ItemsFileName, bytes)) return false;
  if (!DecodeItems(g, bytes)) return false;
  std::string set = g.ItemDoodadSetName;
  return LoadDoodadSet(g, set, ItemDoodadSet);
}

std::string EncodeCharacters(const GameData& g, bool* okOut) {
  bool ok = true;
  ByteWriter w;
  w.Byte(1);
  PutName(w, g.CharDoodadSetName, ok);
  for (int i = 1; i <= g.CharacterCount(); ++i) {
    const Character& c = g.Characters[i];
    PutEntryName(w, c.Name, ok);
    WriteCharacterRecord(w, c, false);
  }
  w.Byte(0);
  if (okOut) *okOut = ok;
  return std::move(w.Data());
}

std::string EncodeItems(const GameData& g, bool* okOut) {
  bool ok = true;
  ByteWriter w;
  w.Byte(1);
  PutName(w, g.ItemDoodadSetName, ok);
  for (int i = 1; i <= g.ItemCount(); ++i) {
    const Item& it = g.Items[i];
    PutEntryName(w, it.Name, ok);
    ok = WriteItemRecord(w, it) && ok;
  }
  w.Byte(0);
  if (okOut) *okOut = ok;
  return std::move(w.Data());
}

bool SaveCharacters(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeCharacters(g, &ok);
  return SaveAsset(g, CharactersFileName, bytes, ok);
}

bool SaveItems(GameData& g) {
  bool ok = false;
  std::string bytes = EncodeItems(g, &ok);
  return SaveAsset(g, ItemsFileName, bytes, ok);
}
