// TmxJson: each JSON member written as the attribute or element the TMX form gives it.
#include "tmx/TmxJson.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <initializer_list>

namespace {

using Json = nlohmann::json;

// Groups inside groups deeper than this are no map anyone drew.
constexpr int kMaxGroupDepth = 100;

// pugixml's output straight into one string.
class StringWriter : public pugi::xml_writer {
 public:
  std::string text;
  // pugixml hands its output over in several pieces during one save, so each call appends.
  // Overwriting here would keep only the last piece.
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Walks the parsed JSON and builds the matching pugixml tree under nodes the caller has already
// appended. The static helpers skip what is absent or of an unusable kind. The bool methods refuse
// the whole document by returning false with the reason in error_. A refusal leaves a half-built
// tree, which TmxJsonToXml drops without saving it.
class Converter {
 public:
  explicit Converter(std::string& error) : error_(error) {}

  // Returns false, so that a check can record its reason and leave in one statement: return
  // Fail(...). The false then passes up through Layers, Object, Tileset and Map unchanged.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // A member's value as the TMX form writes it: text as it is, true/false, numbers as JSON writes them.
  static std::string Text(const Json& v) {
    // Strings need their own branch because dump() would put them in quotes and escape them: the
    // name grass would become "grass" with the quotes in the attribute.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // A 64-bit type is needed for gids, whose flip flags sit in the top bits of 32: 2147483649
    // (tile 1 flipped horizontally) would not fit a signed 32-bit int.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    // Fractions end up here, so an opacity of 0.5 becomes "0.5". A null, list or object would come
    // out as JSON text, which is why Attributes filters those before it calls Text.
    return v.dump();
  }

  // Copies the members named, where the object has them, as attributes (renamed where the
  // JSON spells them otherwise).
  static void Attributes(const Json& from, pugi::xml_node to,
                         std::initializer_list<std::pair<const char*, const char*>> names) {
    for (const auto& [json, xml] : names) {
      auto it = from.find(json);
      // A missing, null or nested member leaves no attribute at all, rather than an empty one, so
      // the reader can tell "not given" from a value.
      if (it == from.end() || it->is_null() || it->is_object() || it->is_array()) continue;
      // append_attribute adds a new attribute even when one of that name exists, so an XML name
      // may stand only once in a list. pugixml copies the text, so the temporary string may end
      // with this statement.
      to.append_attribute(xml) = Text(*it).c_str();
    }
  }

  static void Properties(const Json& from, pugi::xml_node to) {
    auto it = from.find("properties");
    if (it == from.end() || !it->is_array() || it->empty()) return;
    pugi::xml_node props = to.append_child("properties");
    for (const Json& p : *it) {
      if (!p.is_object()) continue;
      pugi::xml_node n = props.append_child("property");
      Attributes(p, n, {{"name", "name"}, {"type", "type"}, {"propertytype", "propertytype"}});
      auto v = p.find("value");
      // A property whose value is an object or a list keeps its name and type but gets no value
      // attribute.
      if (v != p.end() && !v->is_object() && !v->is_array()) n.append_attribute("value") = Text(*v).c_str();
    }
  }

  static void Image(const Json& from, pugi::xml_node to, const char* image, const char* width, const char* height) {
    auto it = from.find(image);
    // Without an image name there is no image element, and the size members are then not written
    // either.
    if (it == from.end() || !it->is_string()) return;
    pugi::xml_node img = to.append_child("image");
    img.append_attribute("source") = it->get<std::string>().c_str();
    if (auto t = from.find("transparentcolor"); t != from.end() && t->is_string())
      img.append_attribute("trans") = t->get<std::string>().c_str();
    Attributes(from, img, {{width, "width"}, {height, "height"}});
  }

  // Serves tilesets embedded in a map, references that hold little more than firstgid and source,
  // tileset files on their own, and the tileset of a template. One list of attributes is enough
  // for these, because Attributes leaves out what the object lacks.
  bool Tileset(const Json& t, pugi::xml_node ts) {
    if (!t.is_object()) return Fail("ein Tileset ist kein JSON-Objekt");
    Attributes(t, ts, {{"firstgid", "firstgid"}, {"source", "source"}, {"name", "name"}, {"tilewidth", "tilewidth"},
                       {"tileheight", "tileheight"}, {"spacing", "spacing"}, {"margin", "margin"},
                       {"tilecount", "tilecount"}, {"columns", "columns"}, {"objectalignment", "objectalignment"}});
    Properties(t, ts);
    if (auto off = t.find("tileoffset"); off != t.end() && off->is_object())
      Attributes(*off, ts.append_child("tileoffset"), {{"x", "x"}, {"y", "y"}});
    Image(t, ts, "image", "imagewidth", "imageheight");
    if (auto tiles = t.find("tiles"); tiles != t.end() && tiles->is_array())
      for (const Json& tile : *tiles) {
        if (!tile.is_object()) continue;
        pugi::xml_node n = ts.append_child("tile");
        Attributes(tile, n, {{"id", "id"}, {"type", "type"}, {"probability", "probability"}});
        Properties(tile, n);
        Image(tile, n, "image", "imagewidth", "imageheight");
        if (auto anim = tile.find("animation"); anim != tile.end() && anim->is_array()) {
          pugi::xml_node a = n.append_child("animation");
          for (const Json& f : *anim)
            if (f.is_object()) Attributes(f, a.append_child("frame"), {{"tileid", "tileid"}, {"duration", "duration"}});
        }
      }
    if (auto sets = t.find("wangsets"); sets != t.end() && sets->is_array() && !sets->empty()) {
      pugi::xml_node all = ts.append_child("wangsets");
      for (const Json& w : *sets) {
        if (!w.is_object()) continue;
        pugi::xml_node set = all.append_child("wangset");
        Attributes(w, set, {{"name", "name"}, {"type", "type"}, {"tile", "tile"}});
        Properties(w, set);
        if (auto colors = w.find("colors"); colors != w.end() && colors->is_array())
          for (const Json& c : *colors)
            if (c.is_object())
              Attributes(c, set.append_child("wangcolor"),
                         {{"name", "name"}, {"color", "color"}, {"tile", "tile"}, {"probability", "probability"}});
        if (auto tiles = w.find("wangtiles"); tiles != w.end() && tiles->is_array())
          for (const Json& wt : *tiles) {
            if (!wt.is_object()) continue;
            pugi::xml_node n = set.append_child("wangtile");
            Attributes(wt, n, {{"tileid", "tileid"}});
            if (auto id = wt.find("wangid"); id != wt.end() && id->is_array()) {
              std::string text;
              // Joins the list into the comma form of the attribute: [0,1,0,2,0,1,0,2] becomes
              // "0,1,0,2,0,1,0,2". The comma goes before every entry but the first.
              for (const Json& v : *id) text += (text.empty() ? "" : ",") + Text(v);
              n.append_attribute("wangid") = text.c_str();
            }
          }
      }
    }
    return true;
  }

  // A layer's cells: an array of gids as CSV, or base64 text with its compression.
  static void Data(const Json& from, pugi::xml_node data, const Json& layer) {
    // from is the layer itself, or one chunk of it when the layer is stored in chunks. Encoding
    // and compression are not set here; Layers has already put them on the data element that holds
    // the cells or the chunks.
    auto it = from.find("data");
    if (it == from.end()) return;
    if (it->is_array()) {
      std::string csv;
      // Room for about three digits and a comma per cell, so 10000 cells reserve 40000 bytes. It
      // is only an estimate: longer gids make the string grow as usual.
      csv.reserve(it->size() * 4);
      for (const Json& v : *it) {
        if (!csv.empty()) csv += ',';
        csv += Text(v);
      }
      data.text().set(csv.c_str());
    } else if (it->is_string()) {
      // Encoded text passes through untouched; decoding and unpacking are left to whoever reads
      // the XML.
      data.text().set(it->get<std::string>().c_str());
    }
    (void)layer;
  }

  bool Layers(const Json& layers, pugi::xml_node to, int depth = 0) {
    if (!layers.is_array()) return Fail("\"layers\" ist keine Liste");
    // The map's own layers have depth 0, and each group adds one. A hundred groups inside one
    // another still pass; a list of layers inside the 101st is refused. This bounds the recursion
    // for a file nested without end.
    if (depth > kMaxGroupDepth) return Fail("die Ebenengruppen sind tiefer als " + std::to_string(kMaxGroupDepth) + " ineinander geschachtelt");
    for (const Json& l : layers) {
      if (!l.is_object()) return Fail("eine Ebene ist kein JSON-Objekt");
      const std::string type = l.value("type", "");
      const char* element = type == "tilelayer"     ? "layer"
                            : type == "objectgroup" ? "objectgroup"
                            : type == "imagelayer"  ? "imagelayer"
                            : type == "group"       ? "group"
                                                    : nullptr;
      // An unknown kind of layer refuses the whole file instead of being dropped, so nothing
      // vanishes from the map unnoticed.
      if (!element) return Fail("die Ebene \"" + l.value("name", "") + "\" hat den unbekannten Typ \"" + type + "\"");
      pugi::xml_node n = to.append_child(element);
      Attributes(l, n, {{"id", "id"}, {"name", "name"}, {"width", "width"}, {"height", "height"},
                        {"opacity", "opacity"}, {"offsetx", "offsetx"}, {"offsety", "offsety"},
                        {"tintcolor", "tintcolor"}, {"parallaxx", "parallaxx"}, {"parallaxy", "parallaxy"},
                        {"draworder", "draworder"}, {"repeatx", "repeatx"}, {"repeaty", "repeaty"}});
      // visible is missing from the list above because Text would write true or false, while TMX
      // flags are 1 or 0.
      if (auto v = l.find("visible"); v != l.end() && v->is_boolean()) n.append_attribute("visible") = v->get<bool>() ? 1 : 0;
      // Attributes has already written repeatx as true or false, so the existing attribute is
      // overwritten here. Appending would leave two of the same name.
      if (auto v = l.find("repeatx"); v != l.end() && v->is_boolean()) n.attribute("repeatx").set_value(v->get<bool>() ? 1 : 0);
      if (auto v = l.find("repeaty"); v != l.end() && v->is_boolean()) n.attribute("repeaty").set_value(v->get<bool>() ? 1 : 0);
      Properties(l, n);
      if (type == "tilelayer") {
        pugi::xml_node data = n.append_child("data");
        // A layer that names no encoding counts as CSV, which matches the comma list Data makes of
        // an array of gids.
        const std::string encoding = l.value("encoding", "csv");
        data.append_attribute("encoding") = encoding.c_str();
        if (auto c = l.find("compression"); c != l.end() && c->is_string() && !c->get<std::string>().empty())
          data.append_attribute("compression") = c->get<std::string>().c_str();
        // In a chunked layer each chunk carries its own position, size and cells, and the data
        // element holds only the chunks.
        if (auto chunks = l.find("chunks"); chunks != l.end() && chunks->is_array()) {
          for (const Json& c : *chunks) {
            if (!c.is_object()) continue;
            pugi::xml_node chunk = data.append_child("chunk");
            Attributes(c, chunk, {{"x", "x"}, {"y", "y"}, {"width", "width"}, {"height", "height"}});
            Data(c, chunk, l);
          }
        } else {
          Data(l, data, l);
        }
      } else if (type == "objectgroup") {
        if (auto objects = l.find("objects"); objects != l.end() && objects->is_array())
          for (const Json& o : *objects)
            if (!Object(o, n.append_child("object"))) return false;
      } else if (type == "imagelayer") {
        Image(l, n, "image", "imagewidth", "imageheight");
      } else if (auto inner = l.find("layers"); inner != l.end()) {
        if (!Layers(*inner, n, depth + 1)) return false;
      }
    }
    return true;
  }

  // Used for the objects of a layer and for the single object of a template.
  bool Object(const Json& o, pugi::xml_node n) {
    if (!o.is_object()) return Fail("ein Objekt ist kein JSON-Objekt");
    Attributes(o, n, {{"id", "id"}, {"name", "name"}, {"type", "type"}, {"class", "class"}, {"gid", "gid"},
                      {"x", "x"}, {"y", "y"}, {"width", "width"}, {"height", "height"}, {"rotation", "rotation"},
                      {"template", "template"}});
    if (auto v = o.find("visible"); v != o.end() && v->is_boolean()) n.append_attribute("visible") = v->get<bool>() ? 1 : 0;
    Properties(o, n);
    // value() gives false when the member is absent but throws when it is not a boolean;
    // TmxJsonToXml catches that and refuses the file.
    if (o.value("point", false)) n.append_child("point");
    if (o.value("ellipse", false)) n.append_child("ellipse");
    for (const char* shape : {"polygon", "polyline"})
      if (auto p = o.find(shape); p != o.end() && p->is_array()) {
        std::string points;
        // Points become "x,y" pairs with a space between: (0,0) and (16,8.5) give "0,0 16,8.5". A
        // missing coordinate counts as 0.
        for (const Json& pt : *p)
          if (pt.is_object()) points += (points.empty() ? "" : " ") + Text(pt.value("x", Json(0))) + "," + Text(pt.value("y", Json(0)));
        n.append_child(shape).append_attribute("points") = points.c_str();
      }
    // Only the string itself goes over; members that set the look of the text are not copied.
    if (auto t = o.find("text"); t != o.end() && t->is_object()) n.append_child("text").text().set(t->value("text", "").c_str());
    return true;
  }

  bool Map(const Json& m, pugi::xml_node map) {
    Attributes(m, map, {{"version", "version"}, {"tiledversion", "tiledversion"}, {"orientation", "orientation"},
                        {"renderorder", "renderorder"}, {"width", "width"}, {"height", "height"},
                        {"tilewidth", "tilewidth"}, {"tileheight", "tileheight"}, {"hexsidelength", "hexsidelength"},
                        {"staggeraxis", "staggeraxis"}, {"staggerindex", "staggerindex"},
                        {"backgroundcolor", "backgroundcolor"}});
    // Anything but a boolean true is written as 0, and a map without the member gets no attribute.
    if (auto v = m.find("infinite"); v != m.end()) map.append_attribute("infinite") = v->is_boolean() ? (v->get<bool>() ? 1 : 0) : 0;
    Properties(m, map);
    if (auto ts = m.find("tilesets"); ts != m.end() && ts->is_array())
      for (const Json& t : *ts)
        if (!Tileset(t, map.append_child("tileset"))) return false;
    if (auto layers = m.find("layers"); layers != m.end() && !Layers(*layers, map)) return false;
    return true;
  }

  bool Template(const Json& t, pugi::xml_node tx) {
    // Both parts are optional here, and the tileset goes before the object that may use its tiles.
    if (auto ts = t.find("tileset"); ts != t.end() && !Tileset(*ts, tx.append_child("tileset"))) return false;
    if (auto o = t.find("object"); o != t.end() && !Object(*o, tx.append_child("object"))) return false;
    return true;
  }

 private:
  std::string& error_;
};

}  // namespace

// Looks only at the first character after a byte order mark and white space, without parsing. True
// therefore means "try it as JSON", and TmxJsonToXml can still refuse the text. Empty or blank
// text gives false.
bool LooksLikeTmxJson(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const size_t at = text.find_first_not_of(" \t\r\n");
  return at != std::string_view::npos && text[at] == '{';
}

bool TmxJsonToXml(std::string_view json, std::string& xml, std::string& error) {
  if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
  // With the last argument false, a syntax error gives a discarded value instead of an exception,
  // so it gets its own message below.
  const Json j = Json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "die Datei ist kein gültiges JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "die JSON-Datei enthält kein Objekt";
    return false;
  }
  // The converter writes into the caller's error directly, so a false from it needs no further
  // message here.
  Converter c(error);
  pugi::xml_document doc;
  // A member of another kind than Tiled writes (a number where text belongs) is no map of Tiled's.
  try {
  // A tileset file has no "type" in older versions of Tiled, only its tiles' size.
  const std::string type = j.value("type", j.contains("tilewidth") && !j.contains("layers") ? "tileset" : "");
  bool ok = false;
  if (type == "map") ok = c.Map(j, doc.append_child("map"));
  else if (type == "tileset") ok = c.Tileset(j, doc.append_child("tileset"));
  else if (type == "template") ok = c.Template(j, doc.append_child("template"));
  else return c.Fail("die JSON-Datei ist weder Karte noch Tileset noch Vorlage von Tiled");
  if (!ok) return false;
  } catch (const Json::exception&) {
    // Thrown by the value() and get() calls in the converter when a member has the wrong kind,
    // such as a layer whose type is a number.
    error = "die JSON-Datei hat nicht die Form, die Tiled schreibt";
    return false;
  }
  StringWriter w;
  // Raw format adds no indents or line breaks, which keeps the text short.
  doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
  // xml is set only here, so on every refusal the caller's string keeps what it held.
  xml = std::move(w.text);
  return true;
}
