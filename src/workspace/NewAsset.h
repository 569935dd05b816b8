// Creating new assets: the name check and the creation procedure for the five kinds.
#pragma once
#include <string>
#include <string_view>

struct Editor;

enum class AssetKind { Tileset, Map, DoodadSet, EventMap, Script };

// The first character of the fixed forbidden list that occurs in name, or "".
std::string FindForbiddenChar(std::string_view name);
// The whole creation procedure for one kind (the buttons Command2, 3, 5, 8 and "Neu").
void CreateNewAsset(Editor& e, AssetKind kind);
