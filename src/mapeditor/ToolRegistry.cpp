// The painting tools in the order of their buttons.
#include "mapeditor/ToolRegistry.h"

#include <type_traits>

#include "mapeditor/EventTools.h"
#include "mapeditor/FillAllTool.h"
#include "mapeditor/FloodFillTool.h"
#include "mapeditor/LineTool.h"
#include "mapeditor/PencilTool.h"
#include "mapeditor/PipetteTool.h"
#include "mapeditor/SelectTool.h"
#include "mapeditor/TerrainBrushTool.h"

namespace {
// Builds the two tool tables, whose order is the button order, so moving a row changes the index
// ToolIndex returns for it. A class derived from MapTool gets a factory that makes a new instance
// on each call; another class gets a null factory.
template <typename Tool>
constexpr ToolEntry Entry() {
  if constexpr (std::is_base_of_v<MapTool, Tool>)
    return {Tool::kAbout, [] { return std::unique_ptr<MapTool>(std::make_unique<Tool>()); }};
  else
    return {Tool::kAbout, nullptr};
}

const ToolEntry kMapTools[] = {
    Entry<PencilTool>(),
    Entry<LineTool>(),
    Entry<FloodFillTool>(),
    Entry<FillAllTool>(),
    Entry<PipetteTool>(),
    Entry<SelectTool>(),
    Entry<TerrainBrushTool>(),
};

const ToolEntry kEventTools[] = {
    Entry<EventPencilTool>(),
    Entry<EventLineTool>(),
    Entry<EventFillAllTool>(),
    Entry<EventPipetteTool>(),
};
}  // namespace

std::span<const ToolEntry> MapTools() { return kMapTools; }
std::span<const ToolEntry> EventTools() { return kEventTools; }

int ToolIndex(std::span<const ToolEntry> tools, const ToolAbout& about) {
  // Compares addresses, not contents: about has to be the very kAbout object the row refers to,
  // and a copy with equal fields gives -1.
  for (size_t i = 0; i < tools.size(); ++i)
    if (&tools[i].about == &about) return static_cast<int>(i);
  return -1;
}
