// Fuzz target: a whole play of a small game. The input up to its first NUL byte is
// "autoexec.skr"; each byte after it is a key going down or up, a choice or a typed text,
// followed by up to 16 steps of game time. The Scene is built after every event.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "play/PlaySession.h"

namespace {

// An 8 by 8 map "p.map" with its event map "p.evn" (a wall, a box and cells with scripts),
// two characters with a weapon whose fight script hits a foe, a potion, and those scripts.
const std::filesystem::path& PlayRoot() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path& p = fuzzgame::Root();
    GameData d;
    d.TilesetName = "t.tle";
    d.DoodadSetName = "d.doo";
    d.MapName = "p.map";
    d.MapWidth = d.MapHeight = 8;
    d.MapCells.Reset(8, 8);
    for (MapCell& c : d.MapCells.cells) c.Tile = 1;
    d.EventMapName = "p.evn";
    d.EventMapMapName = "p.map";
    d.EventCells.Reset(8, 8);
    for (EventCell& c : d.EventCells.cells) c.Walkable = true;
    d.EventCells(3, 3).Walkable = false;
    d.EventCells(3, 3).PushScript = "push.skr";
    d.EventCells(4, 4).Box = true;
    d.EventCells(2, 4).EnterScript = "enter.skr";
    d.EventCells(2, 4).LeaveScript = "leave.skr";
    d.EventCells(5, 2).UseScript = "use.skr";
    for (int i = 1; i <= 2; ++i) {
      Character c;
      c.Name = i == 1 ? "Held" : "Wolf";
      c.HP = c.MaxHP = static_cast<Integer>(10 * i);
      c.Ini = static_cast<Integer>(3 + i);
      c.StdWep = 1;
      c.DooUp = c.DooDown = c.DooLeft = c.DooRight = 1;
      d.Characters.Add(c);
    }
    Item sword;
    sword.Name = "Schwert";
    sword.ItemType = 1;
    sword.Number = 1;
    sword.FightScript = "hit.skr";
    d.Items.Add(sword);
    Item potion;
    potion.Name = "Trank";
    potion.Number = 2;
    potion.Visible = true;
    potion.Script = "use.skr";
    potion.FightScript = "heal.skr";
    d.Items.Add(potion);
    auto put = [&](const char* name, const std::string& bytes) {
      if (!WriteFileAtomic(p / name, bytes)) std::abort();
    };
    put("p.map", EncodeMap(d));
    put("p.evn", EncodeEventMap(d));
    put("chars.dat", EncodeCharacters(d));
    put("items.dat", EncodeItems(d));
    put("hit.skr", "BEGIN\r\nSELECTTARGET FOE\r\nDAMAGE TARGET\\3\\6\\POPUP\r\nEND\r\n");
    put("heal.skr", "BEGIN\r\nSELECTTARGET FRIEND\r\nDAMAGE TARGET\\-4\\-2\r\nEND\r\n");
    put("push.skr", "BEGIN\r\nMSG \"Wand\"\r\nEND\r\n");
    put("enter.skr", "BEGIN\r\nA [a]+1\r\nEND\r\n");
    put("leave.skr", "BEGIN\r\nB 1\r\nEND\r\n");
    put("use.skr", "BEGIN\r\nSHOWLIST\r\nEND\r\n");
    return p;
  }();
  return root;
}

const PlayKey kKeys[] = {PlayKey::Up,    PlayKey::Down,  PlayKey::Left, PlayKey::Right,
                         PlayKey::Enter, PlayKey::Space, PlayKey::Esc};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t cut = std::min(all.find('\0'), all.size());
  const std::filesystem::path& root = PlayRoot();
  if (!WriteFileAtomic(root / "autoexec.skr", all.substr(0, cut))) std::abort();
  // A fresh overlay each time: saves of one input must not reach the next.
  static const std::filesystem::path overlay = fuzzgame::ProcessFolder("overlay");
  std::error_code ec;
  std::filesystem::remove_all(overlay, ec);
  std::filesystem::create_directory(overlay, ec);

  PlayOptions o;
  o.GameFolder = root;
  o.Overlay = overlay;
  o.Seed = static_cast<uint32_t>(size);
  PlaySession s(o);
  std::string error;
  if (!s.Start(error)) return 0;
  for (size_t i = cut + 1; i < size && !s.Quit(); ++i) {
    const uint8_t b = data[i];
    const PlayKey key = kKeys[(b / 4) % 7];
    switch (b % 4) {
      case 0: s.Press(key); break;
      case 1: s.Release(key); break;
      case 2: s.Input({InputEvent::Kind::Choose, PlayKey::None, {}, (b / 4) % 8}); break;
      default: s.Input({InputEvent::Kind::Type, PlayKey::None, "x", 0}); break;
    }
    for (int k = 0; k < 1 + b % 16; ++k) s.Step();
    s.CurrentScene();
  }
  for (int k = 0; k < 300; ++k) s.Step();
  s.CurrentScene();
  return 0;
}
