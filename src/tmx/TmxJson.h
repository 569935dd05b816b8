// Tiled's JSON form (maps .tmj/.json, tilesets .tsj, templates .tj), read by turning it into
// the TMX form it stands for, so that both forms are read by one reader with the same rules.
#pragma once
#include <string>
#include <string_view>

// Whether a text is JSON rather than XML: its first character past blanks (and a byte order
// mark) is '{'.
bool LooksLikeTmxJson(std::string_view text);

// The TMX text (a <map>, <tileset> or <template> by the JSON's "type") of a JSON text. False
// with a German reason when it is no JSON or not of Tiled's form.
bool TmxJsonToXml(std::string_view json, std::string& xml, std::string& error);
