// Creating new assets: the name check and the creation procedure for the five kinds.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

struct Editor;

enum class AssetKind { Tileset, Map, DoodadSet, EventMap, Script };

// The first character of the fixed forbidden list that occurs in name, or "".
std::string FindForbiddenChar(std::string_view name);
// The whole creation procedure for one kind (the buttons Command2, 3, 5, 8 and "Neu").
void CreateNewAsset(Editor& e, AssetKind kind);
// The bytes a new asset file of the kind starts with.
std::string InitialFileBytes(AssetKind kind);

enum class CreateResult { Created, Exists, Failed };
// Creates path with bytes as one step: the content is written beside it first and then put in
// place under the name only if no file of that name exists, so an existing file is never
// replaced and no half-written file is ever seen under the name.
CreateResult CreateFileExclusive(const std::filesystem::path& path, std::string_view bytes);
