// Corner wangsets of a TSX: read into the TMX document, made into the tileset's terrains, and
// written from them.
#include "tmx/TmxWangSets.h"
#include "tmx/TmxQuote.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "gamedata/Encoding.h"
#include "gamedata/Text.h"

namespace {

// Corners in a wangid of eight: top, top right, right, bottom right, bottom, bottom left, left,
// top left; TerrainCorner order picks the odd places.
constexpr int kWangPlace[4] = {7, 1, 3, 5};

// The whole text must be the number: empty text, a leading blank or plus and trailing characters
// all fail. After "12x" v is already 12, so callers must not use v when the result is false.
bool ParseInt(const char* s, int& v) {
  const char* end = s + std::strlen(s);
  auto r = std::from_chars(s, end, v);
  return *s && r.ec == std::errc() && r.ptr == end;
}

// "#rrggbb" or "#aarrggbb" (Tiled writes the alpha first when it is not opaque).
bool ParseColour(const char* s, uint32_t& c) {
  if (*s == '#') ++s;
  const size_t n = std::strlen(s);
  if (n != 6 && n != 8) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(s, &end, 16);
  if (*end) return false;
  // The low 24 bits drop a leading alpha: "#80ff0000" gives 0xFF0000.
  c = static_cast<uint32_t>(v & 0xFFFFFFu);
  return true;
}

bool ReadSet(const pugi::xml_node& w, TmxWangSet& set, std::string& why) {
  set.name = w.attribute("name").value();
  // pugixml gives "" for a missing attribute, so a set without tile keeps -1 while one with
  // unreadable text is refused.
  if (const char* t = w.attribute("tile").value(); *t && !ParseInt(t, set.tile)) {
    why = "das Attribut tile=" + Quote(t) + " ist keine Zahl";
    return false;
  }
  for (const pugi::xml_node c : w.children("wangcolor")) {
    TmxWangColor colour;
    colour.name = c.attribute("name").value();
    if (!ParseColour(c.attribute("color").value(), colour.colour)) {
      why = "die Farbe " + Quote(c.attribute("color").value()) + " ist unlesbar";
      return false;
    }
    if (const char* t = c.attribute("tile").value(); *t && !ParseInt(t, colour.tile)) {
      why = "das Attribut tile=" + Quote(t) + " ist keine Zahl";
      return false;
    }
    set.colours.push_back(std::move(colour));
  }
  if (set.colours.size() > static_cast<size_t>(kMostTerrains)) {
    why = "mehr als " + std::to_string(kMostTerrains) + " Farben";
    return false;
  }
  for (const pugi::xml_node t : w.children("wangtile")) {
    int id = 0;
    if (!ParseInt(t.attribute("tileid").value(), id) || id < 0) {
      why = "eine Kachel hat die ungültige Nummer " + Quote(t.attribute("tileid").value());
      return false;
    }
    // The wangid "0,1,0,2,0,2,0,1" gives the corners {1, 1, 2, 2}: places 7, 1, 3 and 5 in that
    // order.
    int place[8] = {};
    const char* p = t.attribute("wangid").value();
    for (int k = 0; k < 8; ++k) {
      const char* end = p + std::strcspn(p, ",");
      auto r = std::from_chars(p, end, place[k]);
      // Each number must fill the text up to its comma and name a colour or 0. The first seven
      // need a comma after them and the eighth the end of the text, so seven or nine numbers are
      // refused. BuildTmxTerrains relies on this range when it indexes by corner.
      if (r.ec != std::errc() || r.ptr != end || place[k] < 0 || place[k] > static_cast<int>(set.colours.size()) ||
          (k < 7 && *end != ',') || (k == 7 && *end)) {
        why = "die Kachel " + std::to_string(id) + " hat die unlesbare wangid " + Quote(t.attribute("wangid").value());
        return false;
      }
      // After the eighth number p stays on the terminating zero instead of stepping past it.
      p = *end ? end + 1 : end;
    }
    std::array<int, 4> corners{};
    for (int k = 0; k < 4; ++k) corners[static_cast<size_t>(k)] = place[kWangPlace[k]];
    set.tiles.push_back({id, corners});
  }
  return true;
}

std::string WangId(const TerrainTile& t) {
  // The reverse of the reading in ReadSet: the edge places stay 0, so the corners {1, 1, 2, 2}
  // give "0,1,0,2,0,2,0,1".
  int place[8] = {};
  for (int k = 0; k < 4; ++k) place[kWangPlace[k]] = t.Corners[static_cast<size_t>(k)];
  std::string s;
  for (int k = 0; k < 8; ++k) s += (k ? "," : "") + std::to_string(place[k]);
  return s;
}

std::string ColourText(uint32_t c) {
  // Exactly '#', six digits and the terminating zero; the mask below keeps the number to six
  // digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}

// A terrain name from Tiled's text: Windows-1252, without spaces at its ends; empty when it
// cannot be one.
std::string TerrainName(const std::string& utf8) {
  const std::optional<std::string> text = Utf8ToCp1252(utf8);
  if (!text) return "";
  std::string name = TrimSpaces(*text);
  return TerrainNameProblem(name).empty() ? name : "";
}

}  // namespace

void ReadTmxTerrains(const pugi::xml_node& tileset, TmxTerrains& out) {
  for (const pugi::xml_node t : tileset.children("tile")) {
    const pugi::xml_attribute p = t.attribute("probability");
    int id = 0;
    if (!p || !ParseInt(t.attribute("id").value(), id)) continue;
    const double v = p.as_double(1);
    // A negative, infinite or NaN probability is ignored, and the tile then keeps the default
    // weight in BuildTmxTerrains. Zero is accepted.
    if (std::isfinite(v) && v >= 0) out.probability[id] = v;
  }
  // Without a <wangsets> element pugixml returns an empty node, and the loop runs zero times.
  for (const pugi::xml_node w : tileset.child("wangsets").children("wangset")) {
    const std::string type = w.attribute("type").value();
    const std::string name = Quote(w.attribute("name").value());
    if (type == "edge" || type == "mixed") {
      out.warnings.push_back("das Wang Set " + name + " (" + (type == "edge" ? "Kanten" : "gemischt") +
                             ") wird nicht übernommen; nur Ecken-Sets werden zu Gelände");
      continue;
    }
    if (type != "corner") {
      out.warnings.push_back("das Wang Set " + name + " hat keinen lesbaren Typ und wird nicht übernommen");
      continue;
    }
    TmxWangSet set;
    std::string why;
    // Each set is read into an object of its own, so one that fails halfway leaves nothing in
    // cornerSets but its warning.
    if (!ReadSet(w, set, why)) {
      out.warnings.push_back("das Wang Set " + name + " wird nicht übernommen: " + why);
      continue;
    }
    out.cornerSets.push_back(std::move(set));
  }
}

TerrainSet BuildTmxTerrains(const std::vector<std::pair<int, const TmxTerrains*>>& tilesets,
                            const std::function<int(int, int)>& number, std::vector<std::string>& warnings) {
  TerrainSet out;
  bool first = true;
  for (const auto& [index, terrains] : tilesets) {
    for (const std::string& w : terrains->warnings) warnings.push_back(w);
    for (const TmxWangSet& set : terrains->cornerSets) {
      // Each colour's terrain number in the set made.
      std::vector<Byte> terrainOf(set.colours.size() + 1, 0);
      bool refused = false;
      for (size_t c = 0; c < set.colours.size() && !refused; ++c) {
        const TmxWangColor& colour = set.colours[c];
        const std::string name = TerrainName(colour.name);
        if (name.empty()) {
          warnings.push_back("das Wang Set " + Quote(set.name) + " wird nicht übernommen: der Name " + Quote(colour.name) +
                             " taugt nicht als Name eines Geländes");
          refused = true;
          break;
        }
        // A name already known, from this set or an earlier one, keeps the colour and tile it
        // first came with.
        int n = out.Find(name);
        if (n == 0) {
          // ReadSet limits the colours of one set; this limits the terrains merged from all of
          // them.
          if (out.Count() >= kMostTerrains) {
            warnings.push_back("das Wang Set " + Quote(set.name) + " wird nicht übernommen: mehr als " +
                               std::to_string(kMostTerrains) + " Gelände");
            refused = true;
            break;
          }
          out.Terrains.push_back({name, colour.colour, colour.tile >= 0 ? number(index, colour.tile) : 0});
          // Terrain numbers start at 1, so the one just added has the count as its number.
          n = out.Count();
        }
        // Place 0 is never written and stays 0, so a corner without a colour becomes a corner
        // without terrain.
        terrainOf[c + 1] = static_cast<Byte>(n);
      }
      if (refused) continue;
      // The name and tile come from the first set that is not refused. If its name cannot be used
      // the name stays empty, and WriteTmxWangSets puts a default in its place.
      if (first) {
        out.Name = TerrainName(set.name);
        out.Tile = set.tile >= 0 ? number(index, set.tile) : 0;
        first = false;
      }
      for (const auto& [id, corners] : set.tiles) {
        const int n = number(index, id);
        if (n <= 0) continue;
        TerrainTile t;
        bool any = false;
        for (size_t k = 0; k < 4; ++k) {
          t.Corners[k] = terrainOf[static_cast<size_t>(corners[k])];
          any |= t.Corners[k] != 0;
        }
        // A tile with no terrain at any corner is not entered, so a later set can still claim it
        // without a warning.
        if (!any) continue;
        if (auto p = terrains->probability.find(id); p != terrains->probability.end()) t.Weight = p->second;
        // emplace leaves an existing entry as it is, which is what makes the first set win; the
        // order of tilesets therefore matters.
        if (!out.Tiles.emplace(n, t).second)
          warnings.push_back("die Kachel " + std::to_string(id) + " steht in zwei Wang Sets; das erste gilt");
      }
    }
  }
  return out;
}

void WriteTmxTileWeight(pugi::xml_node& tile, const TerrainSet& set, int number) {
  auto it = set.Tiles.find(number);
  if (it == set.Tiles.end() || it->second.Weight == 1) return;
  char buf[32];
  // to_chars writes the shortest text that reads back as the same double, with a point in every
  // locale. It adds no terminating zero, so one byte is held back for it.
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, it->second.Weight);
  *r.ptr = 0;
  tile.append_attribute("probability") = buf;
}

void WriteTmxWangSets(pugi::xml_node& tileset, const TerrainSet& set) {
  // Leaving before append_child keeps an empty <wangsets> element out of the file.
  if (set.Empty()) return;
  pugi::xml_node w = tileset.append_child("wangsets").append_child("wangset");
  // The default is spelled in Windows-1252 like the game's own names, because the next line
  // converts either one to UTF-8.
  const std::string name = set.Name.empty() ? std::string("Gel\xE4nde") : set.Name;
  w.append_attribute("name") = Cp1252ToUtf8(name).c_str();
  w.append_attribute("type") = "corner";
  // Tile 0, meaning none, becomes -1, and tile 5 becomes local id 4. The import turns a negative
  // tile back into 0.
  w.append_attribute("tile") = set.Tile - 1;
  // The order of the <wangcolor> elements gives the colours their numbers, so it must stay that of
  // Terrains: the corners written below refer to terrain n as colour n.
  for (const Terrain& t : set.Terrains) {
    pugi::xml_node c = w.append_child("wangcolor");
    c.append_attribute("name") = Cp1252ToUtf8(t.Name).c_str();
    c.append_attribute("color") = ColourText(t.Colour).c_str();
    c.append_attribute("tile") = t.Tile - 1;
    c.append_attribute("probability") = 1;
  }
  for (const auto& [n, t] : set.Tiles) {
    pugi::xml_node e = w.append_child("wangtile");
    e.append_attribute("tileid") = n - 1;
    e.append_attribute("wangid") = WangId(t).c_str();
  }
}
