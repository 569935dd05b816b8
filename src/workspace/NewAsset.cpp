// Creating new assets.
#include "workspace/NewAsset.h"

#include "workspace/Editor.h"

// FindForbiddenChar returns an empty string for any name; CreateNewAsset does nothing.
std::string FindForbiddenChar(std::string_view) { return ""; }
void CreateNewAsset(Editor&, AssetKind) {}
