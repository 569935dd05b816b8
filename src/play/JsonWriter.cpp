// A small JSON writer for game text, and the JSON of characters and items, as the tool and
// the web engine print the world.
#include "play/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "gamedata/Encoding.h"
#include "gamedata/Portable.h"

namespace {

// Appends game text with its control characters escaped; for JSON also quotes and backslashes.
void AppendEscaped(std::string& r, std::string_view text, bool json) {
  for (char c : text) {
    // Tested as unsigned: where char is signed, a letter such as 0xFC would be negative and pass
    // for a control below 0x20.
    const unsigned char b = static_cast<unsigned char>(c);
    // The five bytes Windows-1252 leaves unassigned become C1 controls in UTF-8.
    const bool control = b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F ||
                         b == 0x90 || b == 0x9D;
    if (json && (c == '"' || c == '\\')) {
      r += '\\';
      r += c;
    } else if (!control) {
      r += c;
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (c == '\t') {
      r += "\\t";
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(b));
      r += buf;
    }
  }
}

}  // namespace

// The bytes stay in the game's encoding. A backslash is not doubled here, so a newline and a typed
// backslash with n look the same afterwards: good for showing, not for reading back.
std::string EscapeControls(std::string_view text) {
  std::string r;
  r.reserve(text.size());
  AppendEscaped(r, text, false);
  return r;
}

// Escaping has to come before the conversion: it looks at Windows-1252 bytes, and in UTF-8 the
// second byte of a letter such as 0xC1 (C3 81) would be taken for a control. The escapes are ASCII
// and pass the conversion unchanged.
std::string JsonString(std::string_view text) {
  std::string r;
  r.reserve(text.size() + 2);
  AppendEscaped(r, text, true);
  return "\"" + Cp1252ToUtf8(r) + "\"";
}

bool Json::Flush() {
  if (sink_ && !out_.empty()) {
    // A failure is remembered for good, and the buffer is emptied even then, so the piece that
    // failed is not tried again.
    if (std::fwrite(out_.data(), 1, out_.size(), sink_) != out_.size()) failed_ = true;
    out_.clear();
  }
  return !failed_;
}

// Runs before each key and element. needComma_ is true after a finished element and false after an
// opening bracket or a key. In an array at depth 1, values 1 and 2 give "[1, 2]"; with Break
// between them the 2 starts a new line, indented by two spaces.
void Json::Separate() {
  // Written to the sink in pieces of about this size.
  constexpr size_t kPiece = 1 << 20;
  if (sink_ && out_.size() >= kPiece) Flush();
  if (needComma_) out_ += ",";
  if (breakNext_) {
    out_ += "\n";
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    breakNext_ = false;
  } else if (needComma_) {
    out_ += " ";
  }
}

Json& Json::BeginObject() {
  Separate();
  out_ += "{";
  // Raised only after Separate, so the bracket is indented like its surroundings and its contents
  // one level deeper.
  ++depth_;
  needComma_ = false;
  return *this;
}

Json& Json::EndObject() {
  --depth_;
  // No Separate here, as no comma may stand before the bracket. A pending break puts the bracket
  // on its own line at the outer depth.
  if (breakNext_) {
    out_ += "\n";
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    breakNext_ = false;
  }
  out_ += "}";
  needComma_ = true;
  return *this;
}

Json& Json::BeginArray() {
  Separate();
  out_ += "[";
  ++depth_;
  needComma_ = false;
  return *this;
}

Json& Json::EndArray() {
  --depth_;
  // A break still pending is dropped, or it would move on to whatever follows the array.
  breakNext_ = false;
  out_ += "]";
  needComma_ = true;
  return *this;
}

Json& Json::Key(std::string_view key) {
  Separate();
  // Keys are field names: plain letters come out as they are, without the escaping.
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    // Bytes from 0x80 up fail this whether char is signed or not, and so take the way through
    // JsonString.
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  });
  if (plain) {
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  } else {
    out_ += JsonString(key) + ": ";
  }
  // The value belongs to its key, so no comma may come between them.
  needComma_ = false;
  return *this;
}

Json& Json::Raw(std::string_view json) {
  Separate();
  out_ += json;
  needComma_ = true;
  return *this;
}

Json& Json::Value(std::string_view text) {
  Separate();
  out_ += JsonString(text);
  needComma_ = true;
  return *this;
}

Json& Json::Value(long long number) {
  Separate();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, number);
  // to_chars writes no terminator; the length comes from its end pointer.
  out_.append(buf, r.ptr);
  needComma_ = true;
  return *this;
}

Json& Json::Bool(bool b) {
  Separate();
  out_ += b ? "true" : "false";
  needComma_ = true;
  return *this;
}

Json& Json::Number(float number) {
  // Decided before Separate, since Null calls it too and the comma would be written twice.
  if (!std::isfinite(number)) return Null();
  Separate();
  out_ += ShortestDecimal(number);
  needComma_ = true;
  return *this;
}

Json& Json::Null() {
  Separate();
  out_ += "null";
  needComma_ = true;
  return *this;
}

Json& Json::Break() {
  breakNext_ = true;
  return *this;
}

void WriteCharacterJson(Json& j, const Character& c, bool withEquipment) {
  j.BeginObject().Key("Name").Value(c.Name);
  const std::pair<const char*, Integer> fields[] = {
      {"MaxHP", c.MaxHP},     {"HP", c.HP},           {"MaxMP", c.MaxMP},
      {"MP", c.MP},           {"Str", c.Str},         {"Con", c.Con},
      {"Ini", c.Ini},         {"Wis", c.Wis},         {"Dex", c.Dex},
      {"EP", c.EP},           {"StdWep", c.StdWep},   {"StdArm", c.StdArm},
      {"DooLeft", c.DooLeft}, {"DooUp", c.DooUp},     {"DooRight", c.DooRight},
      {"DooDown", c.DooDown}, {"DooLeftAni", c.DooLeftAni}, {"DooUpAni", c.DooUpAni},
      {"DooRightAni", c.DooRightAni}, {"DooDownAni", c.DooDownAni}};
  for (const auto& [key, v] : fields) j.Key(key).Value(v);
  if (withEquipment) j.Key("Wep").Value(c.Wep).Key("Arm").Value(c.Arm);
  j.EndObject();
}

void WriteItemJson(Json& j, const Item& it) {
  j.BeginObject().Key("Name").Value(it.Name).Key("ItemType").Value(it.ItemType);
  // Visible needs Bool: a bool given to Value would go to the int overload and print 1 or 0.
  j.Key("Visible").Bool(it.Visible).Key("Script").Value(it.Script);
  j.Key("FightScript").Value(it.FightScript).Key("Doodad").Value(it.Doodad);
  j.Key("Number").Value(it.Number).Key("Value").Value(it.Value).EndObject();
}
