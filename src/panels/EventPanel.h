// The event panel Panel(3) of Mainedit: chooses the event map and its map, and holds the
// event settings (four scripts, walkable, box) that the event painting tools write into cells.
#pragma once
#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
struct Editor;

class EventPanel : public QWidget {
  Q_OBJECT
 public:
  explicit EventPanel(Editor& e, QWidget* parent = nullptr);
  ~EventPanel() override;

  // The controls, by their object names.
  QComboBox* Combo9;      // the game's event maps
  QToolButton* Command8;  // new event map
  QLabel* Label15;        // "Map:"
  QComboBox* Combo11;     // the map of the event map
  QFrame* Picture6;       // the strip of event painting tools
  std::array<QToolButton*, 4> Mal2butt;  // pencil, line, fill all, pipette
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


 private:
  Editor& editor_;
};
