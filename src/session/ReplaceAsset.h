// Replacing the asset being edited: the one way the edit history is emptied, and the procedure
// of the four side panels for the asset chosen in their list.
#pragma once
#include <functional>

struct Editor;
class QWidget;

// The asset being edited is another one now (loaded, created, reloaded, or a mode or game
// left): the steps of the one before no longer apply.
void ForgetEdits(Editor& e);

// What a panel's choice of another asset does around the common steps.
struct AssetReplacement {
  std::function<bool()> load;            // loads the chosen asset; false when it cannot be read
  const char* failure = "";              // the message when it cannot
  bool tilesetBitmap = false;            // reload the tileset picture from TilesetBitmap
  bool doodadBitmap = false;             // reload the doodad picture from DoodadBitmap
  bool choosesNothing = true;            // SelIndex becomes 0
  QWidget* busy = nullptr;               // shows the wait pointer while loading, when given
  std::function<void()> beforeRepaint;   // the panel's steps before the view is drawn
  std::function<void()> afterRefresh;    // the panel's steps once the panels show the asset
};

// Asks to save the changes of the asset loaded (a failed save keeps it, the panels show it
// again), loads the chosen one (a failure is reported and changes nothing else), forgets the
// edits, reloads the bitmaps, draws the view, refreshes the panels; the asset is unmodified.
// True when the chosen asset is the loaded one now.
bool ReplaceAsset(Editor& e, const AssetReplacement& r);
