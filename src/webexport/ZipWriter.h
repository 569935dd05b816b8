// A zip archive of a few files, deflated, as game jam sites take a web game.
#pragma once
#include <string>
#include <utility>
#include <vector>

// The archive's bytes: each (name, bytes) as one deflated entry.
std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& files);
