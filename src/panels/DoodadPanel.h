// The doodad panel Panel(2) of Mainedit.
#pragma once
#include <QWidget>

struct Editor;

class DoodadPanel : public QWidget {
  Q_OBJECT
 public:
  DoodadPanel(Editor& e, QWidget* parent = nullptr);

 private:
  Editor& editor_;
};
