// RefreshPanels: the one routine that copies the data model into the controls of the mode.
#include "panels/RefreshPanels.h"

#include <QPushButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include "characters/Blaedit.h"
#include "gamedata/ScriptLibrary.h"
#include "mapeditor/Cursors.h"
#include "mapeditor/DrawMap.h"
#include "mapeditor/EventMarkers.h"
#include "mapeditor/MapView.h"
#include "mapeditor/Surface.h"
#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/PanelSupport.h"
#include "panels/Palettes.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
#include "scripteditor/Scriptedit.h"
#include "workspace/Editor.h"
#include "workspace/Mainedit.h"
#include "workspace/QtText.h"

namespace {

QString Number(long long v) { return QString::number(v); }

void SetMaximum(QScrollBar* bar, int maximum) {
  if (bar) bar->setMaximum(maximum);
}

// The map view's scroll ranges and pointer live on Mainedit itself.
struct MainControls {
  QScrollBar* hscroll = nullptr;
  QScrollBar* vscroll = nullptr;
  QWidget* view = nullptr;
};

// Without a Mainedit all three are null, which SetMaximum and SetViewCursor quietly skip.
MainControls FindMainControls(const Editor& e) {
  if (!e.mainedit) return {};
  return {e.mainedit->HScroll1, e.mainedit->VScroll1, e.mainedit->Picture1};
}

void SetViewCursor(QWidget* view, ToolCursor c) {
  if (view) SetToolCursor(view, c);
}

// Only a full refresh refills the file lists and the view's scroll ranges; sizes, palette range
// and tool buttons are brought up to date each time.
void RefreshMapMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  MapPanel* p = e.mainedit ? e.mainedit->mapPanel : nullptr;
  if (!p) return;
  const MainControls main = FindMainControls(e);
  if (!keepLists) {
    SetMaximum(main.hscroll, g.MapWidth);
    SetMaximum(main.vscroll, g.MapHeight);
    FillFileCombo(p->Combo4, g.MapList, g.MapName);
    FillFileCombo(p->Combo1, g.TilesetList, g.TilesetName);
    FillFileCombo(p->Combo5, g.DoodadSetList, g.DoodadSetName);
  }
  const bool doodads = p->Option2->isChecked();
  // Lowering the maximum also pulls the bar's value down, so the palette cannot stay scrolled
  // beyond a list that has become shorter.
  p->VScroll2->setMaximum(doodads ? g.DoodadCount() : g.TileCount());
  ShowText(p->Text1, Number(g.MapWidth));
  ShowText(p->Text2, Number(g.MapHeight));

  // While the stamp window is shown, the tool buttons and the pointer are left as they are.
  if (!StampFormVisible(e)) {
    if (g.SelIndex == 0 && p->Option1->isChecked()) {
      // Nothing to paint with: only the pipette can pick a tile.
      SwitchAllOff(p->MalbuttGroup);
      // Buttons 0 to 3 need a tile to paint with; button 4, the pipette, is the way to get one.
      for (int i = 0; i < 4; ++i) p->Malbutt[i]->setEnabled(false);
      p->Malbutt[4]->setEnabled(true);
      SetViewCursor(main.view, ToolCursor::Arrow);
    } else {
      p->Malbutt[0]->setEnabled(true);
      p->Malbutt[1]->setEnabled(true);
      p->Malbutt[4]->setEnabled(true);
      // Bucket and fill all work with tiles only.
      p->Malbutt[2]->setEnabled(!doodads);
      p->Malbutt[3]->setEnabled(!doodads);
      switch (FirstOn(p->MalbuttGroup)) {
        case 0:
        case 1: SetViewCursor(main.view, ToolCursor::Pencil); break;
        case 2: SetViewCursor(main.view, ToolCursor::Bucket); break;
        case 4: SetViewCursor(main.view, ToolCursor::Pipette); break;
        default: break;  // fill all, or no tool: the view keeps its pointer
      }
    }
  }
  // Done even when the lists are kept, since the doodad cells change size with the entries they
  // show. RefreshPanels leaves out its own call in this case.
  if (doodads) DrawPalettes(e, true);
}

void RefreshTilesetMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  const MainControls main = FindMainControls(e);
  SetViewCursor(main.view, ToolCursor::Arrow);
  TilesetPanel* p = e.mainedit ? e.mainedit->tilesetPanel : nullptr;
  if (p) {
    if (!keepLists) {
      // The view shows the tileset bitmap here, so the scroll ranges follow the bitmap's size and
      // not the map's.
      SetMaximum(main.hscroll, e.Picture2.Width());
      SetMaximum(main.vscroll, e.Picture2.Height());
      FillFileCombo(p->Combo3, g.TilesetList, g.TilesetName);
      FillFileCombo(p->Combo2, g.BitmapList, g.TilesetBitmap);
    }
    ShowText(p->Text4, Number(g.TileWidth));
    ShowText(p->Text3, Number(g.TileHeight));
    p->VScroll3->setMaximum(g.TileCount());
    // A full refresh goes back to the first tile, before RefreshPanels draws the palette from this
    // value.
    if (!keepLists) p->VScroll3->setValue(0);
    // Without a valid tile the boxes are emptied, so that no values of an earlier selection
    // remain.
    if (!g.Tiles.Valid(g.SelIndex)) {
      ShowText(p->Text5, {});
      ShowText(p->Text6, {});
      ShowText(p->Text7, {});
    } else {
      const Tile& t = g.Tiles[g.SelIndex];
      // Mind the order: Text6 holds X and Text5 holds Y.
      ShowText(p->Text6, Number(t.X));
      ShowText(p->Text5, Number(t.Y));
      ShowText(p->Text7, Number(t.Anim));
    }
  }
  DrawMap(e);  // the view shows the tileset bitmap in this mode
}

// Like the tileset mode, but everything ends here without a panel, and the map view is not
// redrawn.
void RefreshDoodadMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  const MainControls main = FindMainControls(e);
  SetViewCursor(main.view, ToolCursor::Arrow);
  DoodadPanel* p = e.mainedit ? e.mainedit->doodadPanel : nullptr;
  if (!p) return;
  if (!keepLists) {
    SetMaximum(main.hscroll, e.Picture4.Width());
    SetMaximum(main.vscroll, e.Picture4.Height());
    FillFileCombo(p->Combo7, g.BitmapList, g.DoodadBitmap);
    FillFileCombo(p->Combo6, g.DoodadSetList, g.DoodadSetName);
  }
  p->VScroll4->setMaximum(g.DoodadCount());
  if (!keepLists) p->VScroll4->setValue(0);
  if (!g.Doodads.Valid(g.SelIndex)) {
    for (QLineEdit* t : {p->Text8, p->Text9, p->Text10, p->Text11, p->Text12}) ShowText(t, {});
  } else {
    const Doodad& d = g.Doodads[g.SelIndex];
    // The two position boxes serve both rectangles of a doodad: DooMode(0) on shows the picture's
    // corner, otherwise the mask's. Width and height are common to both.
    const bool picture = p->DooMode[0]->isChecked();
    ShowText(p->Text8, Number(d.Anim));
    ShowText(p->Text9, Number(picture ? d.X : d.MaskX));
    ShowText(p->Text10, Number(picture ? d.Y : d.MaskY));
    ShowText(p->Text11, Number(d.Width));
    ShowText(p->Text12, Number(d.Height));
  }
}

// Fills the event panel from the lists and the script library.
void RefreshEventMode(Editor& e, bool keepLists) {
  if (keepLists) return;  // everything here belongs to a full refresh
  Game& g = e.game;
  const MainControls main = FindMainControls(e);
  SetMaximum(main.hscroll, g.MapWidth);
  SetMaximum(main.vscroll, g.MapHeight);
  EventPanel* p = e.mainedit ? e.mainedit->eventPanel : nullptr;
  if (p) {
    FillFileCombo(p->Combo9, g.EventMapList, g.EventMapName);
    FillFileCombo(p->Combo11, g.MapList, g.EventMapMapName);
    // With "Nichts" in row 0, the row of each script equals its number in the library, so a chosen
    // row needs no conversion.
    for (QComboBox* c : {p->Combo10, p->Combo8, p->Combo12, p->Combo13}) {
      c->clear();
      c->addItem("Nichts");  // entry 0 always stands for no script
      c->setCurrentIndex(0);
      for (int i = 1; i <= g.ScriptCount(); ++i) c->addItem(ToQString(g.Scripts[i].Name));
    }
    p->Check1->setChecked(false);
    p->Check2->setChecked(false);
    // Unlike in the map mode, the arrow is set when no painting tool or pipette is on.
    switch (FirstOn(p->Mal2buttGroup)) {
      case 0:
      case 1: SetViewCursor(main.view, ToolCursor::Pencil); break;
      case 3: SetViewCursor(main.view, ToolCursor::Pipette); break;
      default: SetViewCursor(main.view, ToolCursor::Arrow); break;
    }
  }
  BuildEventMarkerCopy(e);  // the strip at the pitch the map view reads it with
}

// On a full refresh the library is rebuilt first, because the list box and the text below are both
// filled from it. The text is set again even when the lists are kept.
void RefreshScriptMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  Scriptedit* w = e.scriptedit;
  if (!keepLists) {
    // The library is read again from the script files, in the order of the file list.
    RebuildScriptsFromList(g);
    if (w) {
      // Emptied and left without a current row, so that a row is chosen only if the loop meets the
      // selected script.
      w->List1->clear();
      w->List1->setCurrentRow(-1);
      for (int i = 1; i <= g.ScriptCount(); ++i) {
        w->List1->addItem(ToQString(g.Scripts[i].Name));
        if (i == g.SelIndex) {
          w->List1->setCurrentRow(i - 1);  // the window's choice handler runs as for a click
          g.Refreshing = true;             // it may have refreshed, which ends with the guard off
        }
      }
    }
  }
  if (!w) return;
  // Tested after the rebuild, which may have left fewer scripts than the selection expects.
  if (g.SelIndex < 1 || !g.Scripts.Valid(g.SelIndex))
    w->Text1->setPlainText({});
  else
    w->Text1->setPlainText(ToQString(g.Scripts[g.SelIndex].Text));
}

// The state buttons and picture scroll bar of Blaedit for one step of the editor.
void RefreshBlaeditButtons(Blaedit* w, int state, int chooseMax, int editMax, int doodadMax) {
  // The picture bar's range follows what the column lists: entries to choose from in state 0,
  // slots in state 1, otherwise doodads.
  w->VScroll1->setMaximum(state == 0 ? chooseMax : state == 1 ? editMax : doodadMax);
  // Each button belongs to one state, so both are disabled while a doodad is being picked.
  w->Command1->setEnabled(state == 0);
  w->Command2->setEnabled(state == 1);
}

// One row of Blaedit's property grid; a row without caption is empty and cannot be edited.
void ShowRow(Blaedit* w, int i, const QString& caption, const QString& value, bool used) {
  w->Laber[i]->setText(caption);
  ShowText(w->Tex[i], value);
  w->Tex[i]->setEnabled(used);
}

// Disables the rows as well as clearing them, so nothing can be typed while no entry is being
// edited.
void EmptyRows(Blaedit* w) {
  for (int i = 0; i < 10; ++i) ShowRow(w, i, {}, {}, false);
}

// Sets the buttons and the bar in every state, but fills the property grid only in states other
// than 0 and with a valid selection.
void RefreshCharacterMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  Blaedit* w = e.blaedit;
  if (!w) return;
  RefreshBlaeditButtons(w, g.CharEditState, g.CharacterCount(), 10, g.CharDoodadCount());
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.CharDoodadSetName);
  if (g.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(3);  // 13 rows, 10 shown
  if (!g.Characters.Valid(g.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Character& c = g.Characters[g.SelIndex];
  // The order of this table is the order of the rows: grid row r shows numbers[r - 1], as row 0 is
  // the name.
  const struct {
    const char* caption;
    Integer value;
  } numbers[] = {{"Lebenspunkte", c.HP},       {"Max Lebenspunkte", c.MaxHP},
                 {"Magiepunkte", c.MP},        {"Max Magiepunkte", c.MaxMP},
                 {"Erfahrungspunkte", c.EP},   {"Stärke", c.Str},
                 {"Intelligenz", c.Wis},       {"Vitalität", c.Con},
                 {"Geschicklichkeit", c.Dex},  {"Initiative", c.Ini},
                 {"Standartwaffe", c.StdWep},  {"Standartrüstung", c.StdArm}};
  // Read after the maximum was set to 3, which also limits the value. At 3 the first line shows
  // "Magiepunkte" (row 3) and the last "Standartrüstung" (row 12).
  const int top = w->VScroll2->value();
  for (int i = 0; i < 10; ++i) {
    const int r = top + i;
    if (r == 0)
      ShowRow(w, i, "Name", ToQString(c.Name), true);
    else if (r >= 1 && r <= 12)
      ShowRow(w, i, QString::fromUtf8(numbers[r - 1].caption), Number(numbers[r - 1].value), true);
    else
      ShowRow(w, i, {}, {}, false);
  }
}

// Shares Blaedit with the character mode, so it has to set each control that mode may have left
// differently, including the grid's scroll bar.
void RefreshItemMode(Editor& e, bool keepLists) {
  Game& g = e.game;
  Blaedit* w = e.blaedit;
  if (!w) return;
  RefreshBlaeditButtons(w, g.CharEditState, g.ItemCount(), 0, g.ItemDoodadCount());
  // An item has just the OK row and one doodad slot, so the column starts at the top.
  if (g.CharEditState == 1) w->VScroll1->setValue(0);
  if (!keepLists) FillFileCombo(w->Combo1, g.DoodadSetList, g.ItemDoodadSetName);
  if (g.CharEditState == 0) {
    EmptyRows(w);
    return;
  }
  w->VScroll2->setMaximum(0);  // 7 rows, all shown
  w->VScroll2->setValue(0);
  if (!g.Items.Valid(g.SelIndex)) {
    EmptyRows(w);
    return;
  }
  const Item& it = g.Items[g.SelIndex];
  ShowRow(w, 0, "Name", ToQString(it.Name), true);
  ShowRow(w, 1, "Typ", Number(it.ItemType), true);
  // The row captioned "Stärke" shows the item's Value field.
  ShowRow(w, 2, QString::fromUtf8("Stärke"), Number(it.Value), true);
  // Shown as a word, unlike the numbers around it.
  ShowRow(w, 3, "Sichtbar", it.Visible ? "Ja" : "Nein", true);
  ShowRow(w, 4, "Anzahl bei Spielstart", Number(it.Number), true);
  ShowRow(w, 5, "Benutzen-Skirpt", ToQString(it.Script), true);
  ShowRow(w, 6, "Kampf-Benutzen-Skirpt", ToQString(it.FightScript), true);
  // Clears what a character may have left in the last three rows.
  for (int i = 7; i < 10; ++i) ShowRow(w, i, {}, {}, false);
}

}  // namespace

// Runs the routine of the current mode and then draws the palettes, which must come last because
// they read the scroll values and option buttons the mode has just set. With keepLists the file
// lists keep their contents and the palette cells are redrawn without a new layout.
void RefreshPanels(Editor& e, bool keepLists) {
  Game& g = e.game;
  // Marks the changes made below as the program's own, since filling a control raises the same
  // signals as the user's input.
  g.Refreshing = true;
  switch (g.EditMode) {
    case 0: RefreshMapMode(e, keepLists); break;
    case 1: RefreshTilesetMode(e, keepLists); break;
    case 2: RefreshDoodadMode(e, keepLists); break;
    case 3: RefreshEventMode(e, keepLists); break;
    case 4: RefreshScriptMode(e, keepLists); break;
    case 5: RefreshCharacterMode(e, keepLists); break;
    case 6: RefreshItemMode(e, keepLists); break;
    default: break;
  }
  // Switched off outright and not put back to its former value. A refresh started inside another
  // one therefore ends the guard for both, which is why RefreshScriptMode sets it again after
  // choosing a row.
  g.Refreshing = false;
  // The map palette with doodads was laid out and drawn by the map mode itself.
  const bool mapDoodads = g.EditMode == 0 && e.mainedit && e.mainedit->mapPanel->Option2->isChecked();
  // In the character and item modes a refresh that keeps the lists leaves the picture column
  // untouched, as DrawPalettes draws it only with relayout.
  if (!mapDoodads) DrawPalettes(e, !keepLists);
}
