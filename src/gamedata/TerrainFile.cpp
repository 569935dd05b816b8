// The terrain file beside a tileset: reader and writer, and the set's small helpers.
#include <cmath>
#include <cstdio>

#include "gamedata/GameFolder.h"
#include "gamedata/Portable.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/Text.h"

namespace {

// Turns a tileset's terrain set into lines of text and back, and loads or saves that text beside
// the tileset. Decoding sends each non-blank line through Reader, which splits it with Fields,
// checks each value and stops at the first failure with a message that names the line. The line
// order is strict: the head, then an optional set line, then terrains, then tiles. Loading and
// saving share the Unreadable mark, so a file that could not be decoded is not deleted just
// because the set in memory is empty.
constexpr std::string_view kHead = "terrains 1";

std::string Number(double v) { return ShortestDecimal(v); }

// One line split at its spaces; the name that ends a line keeps its own spaces.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}
  // Takes one field and the single space after it, so two spaces in a row give an empty field
  // between them. Past the end it returns an empty view, which the number and colour parsers
  // reject, so a missing field needs no test of its own. For "set 3 My Set" two calls give "set"
  // and "3", and Rest() is then "My Set".
  std::string_view Next() {
    size_t sp = rest_.find(' ');
    std::string_view f = rest_.substr(0, sp);
    rest_ = sp == std::string_view::npos ? std::string_view() : rest_.substr(sp + 1);
    return f;
  }
  std::string_view Rest() const { return rest_; }
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool Int(std::string_view s, int lo, int hi, int& out) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer must reach the end of the field, otherwise "12x" would pass as 12. out is
  // written only on success.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Colour(std::string_view s, uint32_t& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  uint32_t v = 0;
  for (char c : s.substr(1)) {
    // Both cases of hex digit are accepted. "#00ff80" builds up to 0xFF80, red being the highest
    // byte.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  out = v;
  return true;
}

std::string ColourText(uint32_t c) {
  char buf[8];
  // The mask keeps the text to six digits, which with the '#' and the closing zero fill the eight
  // bytes of buf exactly.
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}

class Reader {
 public:
  Reader(int tileCount, TerrainSet& set, std::string& error) : tileCount_(tileCount), set_(set), error_(error) {}

  // Returns false so that a check can report and leave in one statement. line_ must already stand
  // at the line to blame.
  bool Fail(std::string why) {
    error_ = "line " + std::to_string(line_) + ": " + why;
    return false;
  }

  bool Run(std::string_view text) {
    size_t at = 0;
    bool head = false;
    while (at < text.size()) {
      size_t nl = text.find('\n', at);
      std::string_view l = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
      at = nl == std::string_view::npos ? text.size() : nl + 1;
      // Blank lines are counted too, so the number in a message matches what a text editor shows.
      ++line_;
      // Accepts Windows line ends; without this the '\r' would become part of the last field or
      // name.
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      if (l.empty()) continue;
      if (!head) {
        if (l != kHead) return Fail("the file does not begin with \"" + std::string(kHead) + "\"");
        head = true;
        continue;
      }
      if (!Line(l)) return false;
    }
    if (!head) {
      line_ = 1;
      return Fail("the file does not begin with \"" + std::string(kHead) + "\"");
    }
    // Corners are checked against the number of terrains once all lines are read. With two
    // terrains, a corner of 3 fails here, and tileLines_ gives back the line its tile came from.
    for (const auto& [n, t] : set_.Tiles)
      for (Byte c : t.Corners)
        if (c > set_.Count()) {
          line_ = tileLines_[n];
          return Fail("tile " + std::to_string(n) + " names terrain " + std::to_string(c) + ", which the file does not have");
        }
    return true;
  }

 private:
  // zero says whether 0 is allowed: a picture tile may be 0 for none, while a tile line needs a
  // real number. The range is tested in two steps so that text that is no number and a number
  // beyond the tileset get different messages.
  bool Tile(std::string_view s, int& out, bool zero) {
    const int hi = tileCount_ < 0 ? 32767 : tileCount_;
    if (!Int(s, zero ? 0 : 1, 32767, out)) return Fail("\"" + std::string(s) + "\" is no tile number");
    if (out > hi) return Fail("unknown tile " + std::to_string(out) + " (the tileset has " + std::to_string(hi) + ")");
    return true;
  }

  bool Name(std::string_view s, std::string& out) {
    if (std::string p = TerrainNameProblem(s); !p.empty()) return Fail(p);
    out = std::string(s);
    return true;
  }

  bool Line(std::string_view l) {
    Fields f(l);
    const std::string_view word = f.Next();
    if (word == "set") {
      // seenSet_ is needed because "set 0" leaves the set looking untouched, so a second set line
      // could not be noticed from its contents.
      if (seenSet_ || !set_.Terrains.empty() || !set_.Tiles.empty()) return Fail("\"set\" must come once, before the terrains");
      seenSet_ = true;
      if (!Tile(f.Next(), set_.Tile, true)) return false;
      if (f.Done()) return true;
      return Name(f.Rest(), set_.Name);
    }
    if (word == "terrain") {
      if (!set_.Tiles.empty()) return Fail("terrains must come before the tiles");
      if (set_.Count() >= kMostTerrains) return Fail("more than " + std::to_string(kMostTerrains) + " terrains");
      Terrain t;
      const std::string_view colour = f.Next();
      if (!Colour(colour, t.Colour)) return Fail("\"" + std::string(colour) + "\" is no colour (#RRGGBB)");
      // Tile and Name have already stored their message when they fail, so this only passes the
      // failure on.
      if (!Tile(f.Next(), t.Tile, true) || !Name(f.Rest(), t.Name)) return false;
      // Find ignores case, so "Grass" and "grass" count as the same name. The test runs before the
      // terrain is added, or it would find itself.
      if (set_.Find(t.Name)) return Fail("the terrain \"" + t.Name + "\" comes twice");
      set_.Terrains.push_back(std::move(t));
      return true;
    }
    if (word == "tile") {
      int n = 0;
      if (!Tile(f.Next(), n, false)) return false;
      if (set_.Tiles.count(n)) return Fail("tile " + std::to_string(n) + " comes twice");
      TerrainTile t;
      bool any = false;
      for (Byte& c : t.Corners) {
        int v = 0;
        std::string_view s = f.Next();
        // The upper limit of 254 keeps the value within the byte it is cast to below.
        if (!Int(s, 0, kMostTerrains, v)) return Fail("\"" + std::string(s) + "\" is no terrain number");
        c = static_cast<Byte>(v);
        any |= v != 0;
      }
      // The weight is optional; without one the tile keeps the default of 1.
      if (!f.Done()) {
        std::string_view s = f.Next();
        double w = 0;
        if (!ParseDecimal(s, w) || !std::isfinite(w) || w < 0)
          return Fail("\"" + std::string(s) + "\" is no weight (a number of at least 0)");
        t.Weight = w;
      }
      if (!f.Done()) return Fail("the line goes on after the weight");
      // Keeps the rule that the map holds only tiles with at least one corner set.
      if (!any) return Fail("tile " + std::to_string(n) + " has no terrain at any corner");
      set_.Tiles[n] = t;
      tileLines_[n] = line_;
      return true;
    }
    return Fail("\"" + std::string(word) + "\" begins no line of a terrain file");
  }

  int tileCount_;
  TerrainSet& set_;
  std::string& error_;
  int line_ = 0;
  bool seenSet_ = false;
  std::map<int, int> tileLines_;
};

}  // namespace

int TerrainSet::Find(std::string_view name) const {
  // Returns the position plus one, matching the terrain numbers in the corners, which leaves 0
  // free for not found.
  for (size_t i = 0; i < Terrains.size(); ++i)
    if (EqualsNoCase(Terrains[i].Name, name)) return static_cast<int>(i) + 1;
  return 0;
}

std::string TerrainNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // The name runs to the end of its line behind one separating space, so outer spaces would be
  // hard to tell from the layout. A line break inside it, refused below as a control character,
  // would split the line in two.
  if (name.front() == ' ' || name.back() == ' ') return "the name \"" + std::string(name) + "\" begins or ends with a space";
  for (char c : name) {
    // Accented Windows-1252 letters can be negative as plain char and would then pass for control
    // characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return "the name holds a control character";
  }
  return "";
}

std::string TerrainFileName(std::string_view tilesetName) { return std::string(tilesetName) + ".terrains"; }

std::string EncodeTerrains(const TerrainSet& set) {
  std::string out(kHead);
  out += '\n';
  // A name without a picture tile still writes the 0, as in "set 0 Meadow", because the reader
  // expects the number first.
  if (set.Tile != 0 || !set.Name.empty()) {
    out += "set " + std::to_string(set.Tile);
    if (!set.Name.empty()) out += " " + set.Name;
    out += '\n';
  }
  for (const Terrain& t : set.Terrains)
    out += "terrain " + ColourText(t.Colour) + " " + std::to_string(t.Tile) + " " + t.Name + "\n";
  for (const auto& [n, t] : set.Tiles) {
    out += "tile " + std::to_string(n);
    for (Byte c : t.Corners) out += " " + std::to_string(c);
    // A weight of 1 is left out, since the reader supplies it by default.
    if (t.Weight != 1) out += " " + Number(t.Weight);
    out += '\n';
  }
  return out;
}

bool DecodeTerrains(std::string_view text, int tileCount, TerrainSet& set, std::string& error) {
  // Reading into a separate set keeps the caller's set unchanged when a later line fails.
  TerrainSet read;
  Reader r(tileCount, read, error);
  if (!r.Run(text)) return false;
  set = std::move(read);
  return true;
}

void LoadTerrains(GameData& g, std::string* error) {
  // Cleared first, so terrains of the previous tileset do not remain when the new one has no name
  // or no terrain file.
  g.TilesetTerrains = TerrainSet{};
  if (TrimSpaces(g.TilesetName).empty()) return;
  const std::string name = TerrainFileName(g.TilesetName);
  const AssetProblem p = AssetFileProblem(g.GameRoot, name);
  // A missing file is a normal case: the set stays empty, is not marked Unreadable, and error is
  // left alone.
  if (p == AssetProblem::NotFound) return;
  std::string bytes, why;
  if (p != AssetProblem::None || !ReadAssetFile(g.GameRoot, name, bytes))
    why = "the file cannot be read";
  else if (DecodeTerrains(bytes, g.TileCount(), g.TilesetTerrains, why))
    return;
  g.TilesetTerrains = TerrainSet{};
  g.TilesetTerrains.Unreadable = true;
  if (error) *error = why;
}

bool SaveTerrains(GameData& g) {
  const TerrainSet& set = g.TilesetTerrains;
  const std::string name = TerrainFileName(g.TilesetName);
  if (set.Empty()) {
    // Nothing to remove, or a file that could not be read and must be kept; both count as success.
    if (set.Unreadable || AssetFileProblem(g.GameRoot, name) != AssetProblem::None) return true;
    if (RemoveAssetFile(g.GameRoot, name)) return true;
    g.SaveError = "the terrain file could not be removed";
    return false;
  }
  if (!WriteAssetFile(g.GameRoot, name, EncodeTerrains(set), &g.SaveError)) return false;
  // The file now holds this set, so a later save of an emptied set may remove it.
  g.TilesetTerrains.Unreadable = false;
  return true;
}

TerrainSet RenumberTerrainTiles(const TerrainSet& set, int at, int count) {
  TerrainSet out = set;
  out.Tiles.clear();
  // Inserting at 5 turns tile 5 into 6 and leaves 4 alone. Deleting 5 turns it into 0 and 6 into
  // 5.
  auto moved = [&](int n) { return n < at ? n : count < 0 && n == at ? 0 : n + count; };
  // A result of 0 marks the deleted tile, whose entry is dropped.
  for (const auto& [n, t] : set.Tiles)
    if (int m = moved(n); m > 0) out.Tiles[m] = t;
  // A terrain pictured by the deleted tile stays in the set, with 0 for no picture.
  for (Terrain& t : out.Terrains) t.Tile = t.Tile ? moved(t.Tile) : 0;
  out.Tile = out.Tile ? moved(out.Tile) : 0;
  return out;
}
