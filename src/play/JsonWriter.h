// A small JSON writer for game text, and the JSON of characters and items.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

// Game text with its control characters written out as JSON escapes (\n, \r, \t, \u001b), so
// that a name from a file can neither start a line of its own nor drive the terminal.
std::string EscapeControls(std::string_view text);

// A small JSON writer; text values are game text and come out as UTF-8. Given a sink, it
// writes what it has made there in pieces as it goes, so that a large document never lies in
// memory whole; Flush then writes the rest.
class Json {
 public:
  explicit Json(std::FILE* sink = nullptr) : sink_(sink) {}
  Json& BeginObject();
  Json& EndObject();
  Json& BeginArray();
  Json& EndArray();
  Json& Key(std::string_view key);
  Json& Value(std::string_view text);
  Json& Value(const char* text) { return Value(std::string_view(text)); }
  Json& Value(long long number);
  Json& Value(int number) { return Value(static_cast<long long>(number)); }
  Json& Bool(bool b);
  // A Single as the shortest decimal that reads back as the same value; null when not finite.
  Json& Number(float number);
  Json& Null();
  // A line break before the next element (readability of long arrays).
  Json& Break();
  // The next element, already written as JSON (elements of an array may come as one piece,
  // joined by ", " as the writer joins them).
  Json& Raw(std::string_view json);
  // What is made and not yet written to the sink (all of it without a sink).
  const std::string& Text() const { return out_; }
  // Writes what is left to the sink; false once a write to it has failed.
  bool Flush();

 private:
  void Separate();
  std::FILE* sink_;
  bool failed_ = false;
  std::string out_;
  bool needComma_ = false;
  int depth_ = 0;
  bool breakNext_ = false;
};
// Quotes and escapes game text as a JSON string (UTF-8).
std::string JsonString(std::string_view text);

// A character as a JSON object keyed by its field names; withEquipment adds Wep and Arm, which
// only the runtime world holds.
void WriteCharacterJson(Json& j, const Character& c, bool withEquipment);
// An item as a JSON object keyed by its field names.
void WriteItemJson(Json& j, const Item& it);
