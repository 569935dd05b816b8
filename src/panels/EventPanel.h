// The event panel Panel(3) of Mainedit: chooses the event map and its map, and holds the
// event settings (four scripts, walkable, box) that the event painting tools write into cells.
#pragma once
#include <vector>

#include "gamedata/GameData.h"
#include "panels/SidePanel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class EventLegend;
class QToolButton;

class EventPanel : public SidePanel {
  Q_OBJECT
 public:
  // Enters in the session the way the event tools read the settings and the pipette fills them.
  explicit EventPanel(Editor& e, QWidget* parent = nullptr);
  ~EventPanel() override;

  // The controls, by their object names.
  QComboBox* Combo9;      // the game's event maps
  QToolButton* Command8;  // new event map
  QLabel* Label15;        // "Map:"
  QComboBox* Combo11;     // the map of the event map
  QFrame* Picture6;       // the strip of event painting tools
  std::vector<QToolButton*> Mal2butt;  // by the tool's place in EventTools() (ToolRegistry.h)
  QButtonGroup* Mal2buttGroup;
  QLabel* Label16;        // "Betreten:"
  QComboBox* Combo10;     // EnterScript
  QLabel* Label17;        // "Verlassen:"
  QComboBox* Combo8;      // LeaveScript
  QLabel* Label19;        // "Benutzen:"
  QComboBox* Combo12;     // UseScript
  QLabel* Label18;        // "Drücken:"
  QComboBox* Combo13;     // PushScript
  QCheckBox* Check1;      // "Begehbar"
  QCheckBox* Check2;      // "Kiste", never shown
  EventLegend* Legend;    // what the marker colours mean, and their opacity

  // The event handlers; the controls' signals call them.
  void Combo9Click();
  void Combo11Click();
  void ScriptComboClick(QComboBox* combo);  // Combo10, Combo8, Combo12, Combo13

  // The current event settings as the event tools write them into cells: each script the
  // trimmed text of its list, "" for "Nichts"; Walkable from Check1, Box from Check2.
  EventCell EventSettings() const;
  // The pipette's way back: each list chooses the cell's script (ignoring case), "Nichts" for
  // none, and keeps its choice for a name it does not hold; the check boxes show the flags.
  void TakeEventSettings(const EventCell& cell);
  // Hands the settings the controls show to the event tools.
  void StoreEventSettings();

  // Only a full refresh does anything here: the file lists, the four script lists (entry 0
  // "Nichts"), the check boxes cleared, the view's pointer for the tool, the marker strip.
  void Refresh(bool keepLists) override;
  // Click of Mal2butt(index): chooses a tool, or does the work of one that acts at once.
  void Mal2buttClick(int index);
};
