// The game state file: writer and reader of the whole running world's snapshot.
#include "script/GameState.h"

#include <cstdint>
#include <string>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/Bytes.h"
#include "gamedata/GameFolder.h"
#include "gamedata/Overlay.h"
#include "gamedata/ScriptLibrary.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "script/ScreenOps.h"
#include "script/World.h"
#include "script/WorldFields.h"

namespace {

constexpr Byte WrittenVersion = 2;
// An entry name of length 0 would read as the end of its list; such a name is stored as the
// placeholder the character and item editor uses for an empty name.
constexpr const char* EmptyNamePlaceholder = "Namenlos";

// Time arithmetic on the wrapping millisecond clock, without signed overflow.
Long WrapAdd(Long a, Long b) {
  return static_cast<Long>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
Long WrapSub(Long a, Long b) {
  return static_cast<Long>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

class Writer {
 public:
  ByteWriter w;
  bool ok = true;

  void Text(std::string_view t) { ok = w.ShortText(t) && ok; }
  void Name(std::string_view t) { Text(t.empty() ? std::string_view(EmptyNamePlaceholder) : t); }
  void Flag(bool b) { w.Byte(b ? 1 : 0); }

  void DoodadSet(const std::string& bitmap, const OneBasedList<Doodad>& list) {
    Text(bitmap);
    for (int i = 1; i <= list.Count(); ++i) {
      Doodad d = list[i];
      // A record of seven zeros would end the list on reading: such a doodad (its Anim 0 is
      // never valid) is stored as showing itself.
      if (d == Doodad{}) d.Anim = static_cast<Integer>(i);
      for (Integer v : {d.X, d.Y, d.MaskX, d.MaskY, d.Width, d.Height, d.Anim}) w.Int16(v);
    }
    for (int k = 0; k < 7; ++k) w.Int16(0);
  }

  // The visitor of WorldFields.h that stores each field; times as the span from now.
  Long now = 0;
  void Int16(const char*, long long v) { w.Int16(ClampInt16(v)); }
  void Int32(const char*, Long v) { w.Int32(v); }
  void Single(const char*, ::Single v) { w.Single(v); }
  void Flag(const char*, bool b) { Flag(b); }
  void Text(const char*, std::string_view t) { Text(t); }
  void Time(const char*, Long t) { w.Int32(WrapSub(t, now)); }
};

// The visitor of WorldFields.h that reads each field back; times count from now.
struct FieldReader {
  ByteReader& r;
  Long now = 0;
  template <typename T>
  void Int16(const char*, T& v) { v = r.Int16(); }
  void Int32(const char*, Long& v) { v = r.Int32(); }
  void Single(const char*, ::Single& v) { v = r.Single(); }
  void Flag(const char*, bool& b) { b = r.Byte() != 0; }
  void Text(const char*, std::string& t) { t = r.ShortText(); }
  void Time(const char*, Long& t) { t = WrapAdd(r.Int32(), now); }
};

void ReadDoodadSet(ByteReader& r, std::string& bitmap, OneBasedList<Doodad>& list, OneBasedList<Doodad>* frames) {
  bitmap = r.ShortText();
  list.Clear();
  for (;;) {
    Doodad d;
    for (Integer* p : {&d.X, &d.Y, &d.MaskX, &d.MaskY, &d.Width, &d.Height, &d.Anim})
      *p = r.Int16();
    if (d == Doodad{} || r.Overran()) break;
    list.Add(d);
  }
  if (frames) *frames = list;
}

}  // namespace

std::string EncodeGameState(Game& g, std::string_view saveName, bool* okOut) {
  Writer out;
  ByteWriter& w = out.w;

  // 1, 2: version and save name
  w.Byte(WrittenVersion);
  out.Text(saveName);

  // 3: tileset, with an end marker
  out.Text(g.TilesetBitmap);
  w.Int16(g.TileWidth);
  w.Int16(g.TileHeight);
  for (int i = 1; i <= g.TileCount(); ++i) {
    const Tile& t = g.Tiles[i];
    w.Int16(t.X);
    w.Int16(t.Y);
    // Anim 0 would end the list on reading; a tile without a valid successor shows itself.
    w.Int16(t.Anim != 0 ? t.Anim : static_cast<Integer>(i));
  }
  for (int k = 0; k < 3; ++k) w.Int16(0);

  // 4 to 6: the three doodad sets
  out.DoodadSet(g.DoodadBitmap, g.Doodads);
  out.DoodadSet(g.CharDoodadBitmap, g.CharDoodads);
  out.DoodadSet(g.ItemDoodadBitmap, g.ItemDoodads);

  // 7: map
  out.Text(g.MapName);
  out.Text(g.TilesetName);
  out.Text(g.DoodadSetName);
  const int mw = g.MapWidth > 0 ? g.MapWidth : 0;
  const int mh = g.MapHeight > 0 ? g.MapHeight : 0;
  w.Int16(static_cast<Integer>(mw));
  w.Int16(static_cast<Integer>(mh));
  auto cell = [&](int x, int y) {
    return g.MapCells.Inside(x, y) ? g.MapCells(x, y) : MapCell{};
  };
  for (int y = 1; y <= mh; ++y)
    for (int x = 1; x <= mw; ++x) {
      const Integer tile = cell(x, y).Tile;
      // A tile number 0 marks a damaged map; stored as tile 1 the snapshot stays readable.
      w.Int16(tile != 0 ? tile : 1);
    }
  for (int y = 1; y <= mh; ++y)
    for (int x = 1; x <= mw; ++x) {
      const Integer d = cell(x, y).Doodad;
      if (d == 0) continue;
      w.Int16(static_cast<Integer>(x));
      w.Int16(static_cast<Integer>(y));
      w.Int16(d);
    }
  for (int k = 0; k < 3; ++k) w.Int16(0);

  // 8: event map, always of the map's size
  out.Text(g.EventMapName);
  out.Text(g.EventMapMapName);
  w.Int16(static_cast<Integer>(mw));
  w.Int16(static_cast<Integer>(mh));
  if (mw != 0 && mh != 0) {
    for (int y = 1; y <= mh; ++y)
      for (int x = 1; x <= mw; ++x) {
        // Cells the event grid does not cover (no event map loaded) are empty cells.
        const EventCell e = g.EventCells.Inside(x, y) ? g.EventCells(x, y) : EventCell{};
        VisitEventCell(e, out);
      }
  }

  // 9: characters
  out.Text(g.CharDoodadSetName);
  for (int i = 1; i <= g.CharacterCount(); ++i) {
    const Character& c = g.Characters[i];
    out.Name(c.Name);
    WriteCharacterRecord(w, c, false);
  }
  w.Byte(0);

  // 10: items
  out.Text(g.ItemDoodadSetName);
  for (int i = 1; i <= g.ItemCount(); ++i) {
    const Item& it = g.Items[i];
    out.Name(it.Name);
    out.ok = WriteItemRecord(w, it) && out.ok;
  }
  w.Byte(0);

  // 11: screen values; 12: player
  VisitScreenValues(g, out);
  VisitPlayer(g, out);
  out.Text(g.CurrentMusic);

  // 13: party
  for (int i = 1; i <= g.PartyCount(); ++i) {
    const PartyMember& m = g.Party[i];
    out.Name(m.Name);
    w.Int32(m.State);
    out.Text(m.Char.Name);
    WriteCharacterRecord(w, m.Char, true);
  }
  w.Byte(0);

  // 14: NPCs, with the time still to run
  out.now = ClockNow(g);
  for (int i = 1; i <= g.NpcCount(); ++i) {
    w.Byte(1);
    VisitNpc(g.Npcs[i], out);
  }
  w.Byte(0);

  if (okOut) *okOut = out.ok && w.Data().size() <= MaxGameStateBytes;
  return std::move(w.Data());
}

bool SaveGameState(Game& g, std::string_view path, std::string_view saveName) {
  if (TrimSpaces(path).empty()) return false;
  bool ok = true;
  const std::string bytes = EncodeGameState(g, saveName, &ok);
  if (!ok) return false;
  return WriteOverlaidFile(g.GameRoot, g.Overlay, path, bytes);
}

namespace {

// Restores the sections in turn; false at the first damaged one, the sections before it kept.
bool ReadGameState(Game& g, std::string_view bytes, bool keepParty, bool* atEnd = nullptr) {
  ByteReader r(bytes);
  const Byte version = r.Byte();
  if (version != 1 && version != 2) return false;
  r.ShortText();  // the save name

  // Tileset
  g.TilesetBitmap = r.ShortText();
  g.TileWidth = r.Int16();
  g.TileHeight = r.Int16();
  g.Tiles.Clear();
  for (;;) {
    Tile t;
    t.X = r.Int16();
    t.Y = r.Int16();
    t.Anim = r.Int16();
    if (t.Anim == 0 || r.Overran()) break;
    g.Tiles.Add(t);
  }
  g.TileFrames = g.Tiles;
  if (r.Overran()) return false;

  // The three doodad sets
  ReadDoodadSet(r, g.DoodadBitmap, g.Doodads, &g.DoodadFrames);
  ReadDoodadSet(r, g.CharDoodadBitmap, g.CharDoodads, &g.CharDoodadFrames);
  ReadDoodadSet(r, g.ItemDoodadBitmap, g.ItemDoodads, &g.ItemDoodadFrames);
  if (r.Overran()) return false;

  // Map
  g.MapName = r.ShortText();
  g.TilesetName = r.ShortText();
  g.DoodadSetName = r.ShortText();
  {
    const Integer w = r.Int16();
    const Integer h = r.Int16();
    if (w < 0 || h < 0) return false;
    // The tile layer needs two bytes a cell; a shorter file is damaged (its missing tile
    // numbers would read as 0), and is refused before a grid of that size is made.
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (r.Overran() || r.Remaining() < 2 * cells) return false;
    g.MapWidth = w;
    g.MapHeight = h;
    g.MapCells.Reset(w, h);
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w; ++x) {
        MapCell& c = g.MapCells(x, y);
        c.Tile = r.Int16();
        c.Doodad = 0;
        if (c.Tile == 0) return false;
      }
    for (;;) {
      const Integer x = r.Int16();
      const Integer y = r.Int16();
      const Integer d = r.Int16();
      if ((x == 0 && y == 0 && d == 0) || r.Overran()) break;
      // Records for cells outside the map carry nothing that could be shown.
      if (x >= 1 && y >= 1 && x <= w && y <= h) g.MapCells(x, y).Doodad = d;
    }
    if (r.Overran()) return false;
  }

  // Event map
  g.EventMapName = r.ShortText();
  g.EventMapMapName = r.ShortText();
  {
    const Integer w = r.Int16();
    const Integer h = r.Int16();
    if (w < 0 || h < 0) return false;
    if (w != 0 && h != 0) {
      const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
      // At least six bytes a cell.
      if (r.Overran() || r.Remaining() < 6 * cells) return false;
      g.EventCells.Reset(w, h);
      for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
          FieldReader in{r};
          VisitEventCell(g.EventCells(x, y), in);
        }
    }
    if (r.Overran()) return false;
  }

  // Characters and items
  {
    OneBasedList<Character> chars;
    const std::string charSet = TrimSpaces(r.ShortText());
    for (Byte len = r.Byte(); len != 0 && !r.Overran(); len = r.Byte()) {
      Character c;
      c.Name = r.Text(len);
      ReadCharacterRecord(r, c, false);
      chars.Add(c);
    }
    OneBasedList<Item> items;
    const std::string itemSet = TrimSpaces(r.ShortText());
    for (Byte len = r.Byte(); len != 0 && !r.Overran(); len = r.Byte()) {
      Item it;
      it.Name = r.Text(len);
      ReadItemRecord(r, it);
      items.Add(it);
    }
    if (r.Overran()) return false;
    if (!keepParty) {
      g.Characters = std::move(chars);
      g.CharDoodadSetName = charSet;
      g.Items = std::move(items);
      g.ItemDoodadSetName = itemSet;
    }
  }

  // Screen values and player
  {
    FieldReader in{r};
    VisitScreenValues(g, in);
    VisitPlayer(g, in);
  }
  g.CurrentMusic = r.ShortText();
  if (r.Overran()) return false;

  // Party
  {
    OneBasedList<PartyMember> party;
    for (Byte len = r.Byte(); len != 0 && !r.Overran(); len = r.Byte()) {
      PartyMember m;
      m.Name = r.Text(len);
      m.State = r.Int32();
      m.Char.Name = r.ShortText();
      ReadCharacterRecord(r, m.Char, version >= 2);
      party.Add(m);
    }
    if (r.Overran()) return false;
    if (!keepParty) {
      g.EngineMode = 6;
      g.Party = std::move(party);
    }
  }

  // NPCs: always replaced; their due times count from now.
  {
    FieldReader in{r, ClockNow(g)};
    OneBasedList<Npc> npcs;
    while (r.Byte() != 0 && !r.Overran()) {
      Npc n;
      VisitNpc(n, in);
      if (r.Overran()) break;
      npcs.Add(n);
    }
    if (r.Overran()) return false;
    g.Npcs = std::move(npcs);
  }
  if (atEnd) *atEnd = r.AtEnd();
  return true;
}

}  // namespace

bool GameStateIsWhole(std::string_view bytes) {
  Game trial;
  trial.Clock = [] { return 0u; };
  bool atEnd = false;
  return ReadGameState(trial, bytes, false, &atEnd) && atEnd;
}

bool ReadGameStateFile(const Game& g, std::string_view path, std::string& bytes) {
  return ReadOverlaidFile(g.GameRoot, g.Overlay, path, bytes, MaxGameStateBytes);
}

bool ApplyGameState(Game& g, std::string_view bytes, bool keepParty) {
  if (!ReadGameState(g, bytes, keepParty)) return false;
  // Hand the restored world to the game screen.
  g.FightMode = false;
  g.Screen->StartSequence(1);
  const bool scripts = LoadScripts(g);
  RestartAnimation(g);
  AdvanceAnimation(g);
  g.Screen->SetTileMetrics(g.TileWidth, g.TileHeight, g.TileWidth, g.TileHeight);
  g.Screen->SwitchScreen(0, true);
  g.Screen->RedrawScreen();
  g.Screen->PlayMusic(g.CurrentMusic);
  return scripts;
}

bool LoadGameState(Game& g, std::string_view path, bool keepParty) {
  if (TrimSpaces(path).empty()) return false;
  std::string bytes;
  if (!ReadGameStateFile(g, path, bytes)) return false;
  return ApplyGameState(g, bytes, keepParty);
}
