// Mainedit with its four side panels, on a game folder in a temporary directory; and byte
// builders for the asset files.
#pragma once
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "mapeditor/MapView.h"
#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
// GCC sees the fake's queued std::optional<QString> answers as maybe uninitialised when it
// inlines them here; they are not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/FakeDialogs.h"
#pragma GCC diagnostic pop
#include "support/TempDir.h"
#include "session/Editor.h"
#include "session/RepaintTurn.h"
#include "workspace/Mainedit.h"

namespace fixture {

inline std::string I16(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline std::string Name(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

inline std::string TilesetBytes(const std::string& bitmap, int tw, int th,
                                const std::vector<Tile>& tiles) {
  std::string b = "\x01" + Name(bitmap) + I16(tw) + I16(th);
  for (const Tile& t : tiles) b += I16(t.X) + I16(t.Y) + I16(t.Anim);
  return b;
}

// tiles: w * h tile numbers row by row; doodads: (x, y, number) records.
struct DoodadAt {
  int x, y, n;
};
inline std::string MapBytes(const std::string& tileset, const std::string& doodadSet, int w,
                            int h, const std::vector<int>& tiles,
                            const std::vector<DoodadAt>& doodads = {}) {
  std::string b = "\x01" + Name(tileset) + Name(doodadSet) + I16(w) + I16(h);
  for (int t : tiles) b += I16(t);
  for (const DoodadAt& d : doodads) b += I16(d.x) + I16(d.y) + I16(d.n);
  return b + I16(0) + I16(0) + I16(0);
}

inline std::string DoodadSetBytes(const std::string& bitmap, const std::vector<Doodad>& doodads) {
  std::string b = "\x01" + Name(bitmap);
  for (const Doodad& d : doodads)
    b += I16(d.X) + I16(d.Y) + I16(d.MaskX) + I16(d.MaskY) + I16(d.Width) + I16(d.Height) +
         I16(d.Anim);
  for (int i = 0; i < 7; ++i) b += I16(0);
  return b;
}

inline void Add(OneBasedList<std::string>& list, std::initializer_list<const char*> names) {
  for (const char* n : names) list.Add(n);
}

}  // namespace fixture

// Mainedit on a game folder in a temporary directory, with the side panels at a known size.
struct PanelHarness {
  TempDir dir;
  Game game;
  FakeDialogs dialogs;
  Editor editor{game, dialogs};
  std::unique_ptr<Mainedit> window;
  Mainedit* main;
  MapPanel* map;
  TilesetPanel* tileset;
  DoodadPanel* doodads;
  EventPanel* events;
  QScrollBar* hscroll;
  QScrollBar* vscroll;
  MapView* view;

  PanelHarness() {
    game.GameRoot = dir.path();
    window = std::make_unique<Mainedit>(editor);
    main = window.get();
    map = main->mapPanel;
    tileset = main->tilesetPanel;
    doodads = main->doodadPanel;
    events = main->eventPanel;
    for (QWidget* p : main->panels) p->setGeometry(0, 0, 185, 400);
    view = main->mapView;
    hscroll = main->hScroll;
    vscroll = main->vScroll;
  }
  ~PanelHarness() {
    window.reset();
    QApplication::processEvents();
  }

  // Enters map, tileset or doodad mode and loads the first entry of the mode's file list, as
  // the user does with the panel's choice list.
  void LoadFirst(int mode) {
    editor.EditMode = static_cast<Byte>(mode);
    main->ShowPanel(mode);
    editor.refreshPanels(false);
    QComboBox* list = mode == 0 ? map->mapChoice : mode == 1 ? tileset->tilesetChoice : doodads->doodadSetChoice;
    list->setCurrentIndex(0);
    emit list->activated(0);
  }

  // Shows Mainedit with the first map of the game's list loaded, as the user chooses it, in a
  // view of 200 x 200; the questions asked on the way are forgotten.
  void ShowFirstMap() {
    editor.refreshPanels(false);
    Show();
    map->mapChoice->setCurrentIndex(0);
    emit map->mapChoice->activated(0);
    dialogs.Clear();
    view->resize(200, 200);
    RepaintView(editor);
  }

  // Shows Mainedit, active, with room for the panels' controls.
  void Show() {
    main->resize(440, 480);
    main->show();
    QApplication::setActiveWindow(main);
    (void)QTest::qWaitForWindowActive(main);
  }

  // A mouse event on the map view at the view's point `at`, as the pointer sends it.
  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers mods = {}) {
    QMouseEvent ev(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(view, &ev);
  }

  // A bitmap file of the game: w by h pixels, each pixel's colour made from its position
  // so that copies can be traced back.
  void WriteBitmap(const std::string& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x40));
    dir.Write(name, "");
    img.save(QString::fromStdString((dir.path() / name).string()), "BMP");
  }
};
