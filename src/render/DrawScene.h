// Drawing a play Scene: the map as the map view draws it, the figures, flying sprites, damage
// numbers, the screen effect, the dialogs and menus, and the playtest's overlay.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "play/Scene.h"
#include "render/Surface.h"
#include "render/TextPainter.h"

// What drawing keeps from one frame of a play to the next: the pictures of the game's assets
// (reloaded when the scene says its assets changed) and the picture a screen effect starts from.
struct SceneCanvas {
  // The frame, ViewWidth by ViewHeight pixels, as last drawn.
  Surface frame;
  // Tileset bitmap, map doodad bitmap, character and item doodad bitmaps, event marker strip.
  Surface tiles, mapDoodads, charDoodads, itemDoodads, markers;
  int assetSerial = -1;
  // The title picture behind the start menu.
  Surface title;
  std::string tilesName, mapDoodadsName, charDoodadsName, itemDoodadsName, titleName;
  int markerTileW = 0, markerTileH = 0;
  // The frame shown when the current screen effect began (empty when there was none).
  Surface effectStart;
  int effectSerial = 0;
  // What an effect's frame is drawn from when that is the frame itself.
  Surface effectSource;
  // The letters of the scene font, kept from frame to frame.
  TextPainter text;
  // The message page as last broken into lines, kept while its text and width stay.
  std::vector<std::string> wrappedFrom;
  int wrappedWidth = -1;
  std::vector<Letters> wrapped;
};

// What the window adds to the scene: the playtest's event markers as event mode shows them and
// a few lines of text at the left (speed, walking through walls), and how much of a message
// has appeared.
struct SceneOverlay {
  bool events = false;
  std::vector<std::string> lines;  // Windows-1252
  // The letters of the message page shown so far while it appears letter by letter; -1 for
  // the whole page.
  int messageLetters = -1;
};

// Layout of the boxes, shared with the window's mouse handling and the tests.
inline constexpr int kDialogFontPixels = 16;
inline constexpr int kPopupFontPixels = 15;
// Damage numbers: a loss in red, a gain in green.
inline constexpr Colour kPopupLossColour = 0xFF3030;
inline constexpr Colour kPopupGainColour = 0x30FF30;
// An enemy's life bar under its feet.
inline constexpr int kLifeBarWidth = 28, kLifeBarHeight = 4;
inline constexpr Colour kLifeBarLeft = 0x40D040, kLifeBarLost = 0x601818;

// Draws the scene into canvas.frame (resized to the scene's view) and returns it. Pictures the
// scene's assets name are loaded from the game folder first when they changed. Without the
// scene font (SceneFont.h) no text is drawn.
const Surface& DrawScene(const Scene& s, SceneCanvas& canvas, const SceneOverlay& overlay = {});

// The frame of the scene as a PNG file (replaced atomically), as the play window would show it
// with nothing drawn before. False with the reason in error, also when the scene font is
// missing.
bool WriteScenePng(const Scene& s, const std::filesystem::path& out, std::string& error);
