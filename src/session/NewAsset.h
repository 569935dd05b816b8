// Creating new assets: the name check and the creation procedure for the five kinds.
#pragma once
#include <functional>
#include <string>
#include <string_view>

struct Editor;

enum class AssetKind { Tileset, Map, DoodadSet, EventMap, Script };

// The first character of the fixed forbidden list that occurs in name, or "".
std::string FindForbiddenChar(std::string_view name);
// The whole creation procedure for one kind (the buttons Command2, 3, 5, 8 and "Neu").
// selectOption is the panel's part: it ticks the map panel's tile option Option1 for a new map,
// the doodad panel's picture option DooMode(0) for a new doodad set (with Refreshing on); the
// procedure runs it at that point of its steps. The other kinds have none.
void CreateNewAsset(Editor& e, AssetKind kind, const std::function<void()>& selectOption = {});
// The bytes a new asset file of the kind starts with.
std::string InitialFileBytes(AssetKind kind);
