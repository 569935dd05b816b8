// The painting tools of the map panel's strip Malbutt(i) and the event panel's Mal2butt(i), in
// the order of their buttons. A tool is its class with a ToolAbout kAbout, and one line here.
#pragma once
#include <memory>
#include <span>

#include "mapeditor/MapTool.h"
#include "mapeditor/ToolAbout.h"

struct ToolEntry {
  const ToolAbout& about;
  // The tool that takes the view's mouse; null for one that acts at once from its button.
  std::unique_ptr<MapTool> (*make)();
};

std::span<const ToolEntry> MapTools();
std::span<const ToolEntry> EventTools();

// The button index of a tool in its strip; -1 when it is not there.
int ToolIndex(std::span<const ToolEntry> tools, const ToolAbout& about);
template <typename Tool>
int MapToolIndex() { return ToolIndex(MapTools(), Tool::kAbout); }
template <typename Tool>
int EventToolIndex() { return ToolIndex(EventTools(), Tool::kAbout); }
