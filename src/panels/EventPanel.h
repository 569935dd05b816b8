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

  // The controls; beside each, its object name.
  QComboBox* eventMapChoice;              // Combo9: the game's event maps
  QToolButton* newEventMapButton;         // Command8
  QLabel* mapCaption;                     // Label15: "Map:"
  QComboBox* mapChoice;                   // Combo11: the map of the event map
  QFrame* toolStrip;                      // Picture6: the event painting tools
  std::vector<QToolButton*> toolButtons;  // Mal2butt(i), i the tool's place in EventTools()
  QButtonGroup* toolGroup;
  QLabel* enterCaption;                   // Label16: "Betreten:"
  QComboBox* enterScriptChoice;           // Combo10
  QLabel* leaveCaption;                   // Label17: "Verlassen:"
  QComboBox* leaveScriptChoice;           // Combo8
  QLabel* useCaption;                     // Label19: "Benutzen:"
  QComboBox* useScriptChoice;             // Combo12
  QLabel* pushCaption;                    // Label18: "Drücken:"
  QComboBox* pushScriptChoice;            // Combo13
  QCheckBox* walkableCheck;               // Check1: "Begehbar"
  QCheckBox* chestCheck;                  // Check2: "Kiste", never shown
  EventLegend* legend;                    // what the marker colours mean, and their opacity

  // The event handlers; the controls' signals call them.
  void OnEventMapChosen();
  void OnMapChosen();
  void OnScriptChosen(QComboBox* combo);  // one of the four script lists

  // The current event settings as the event tools write them into cells: each script the
  // trimmed text of its list, "" for "Nichts"; Walkable from walkableCheck, Box from chestCheck.
  EventCell EventSettings() const;
  // The pipette's way back: each list chooses the cell's script (ignoring case), "Nichts" for
  // none, and keeps its choice for a name it does not hold; the check boxes show the flags.
  void TakeEventSettings(const EventCell& cell);
  // Hands the settings the controls show to the event tools.
  void StoreEventSettings();

  // Only a full refresh does anything here: the file lists, the four script lists (entry 0
  // "Nichts"), the check boxes cleared, the view's pointer for the tool, the marker strip.
  void Refresh(bool keepLists) override;
  // A tool button's click: chooses the tool, or does the work of one that acts at once.
  void OnToolClicked(int index);

 protected:
  // The tool strip takes as many rows as the panel's width asks for.
  void resizeEvent(QResizeEvent* event) override;
};
