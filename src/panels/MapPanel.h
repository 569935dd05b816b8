// The map panel Panel(0) of Mainedit.
#pragma once
#include <QWidget>

struct Editor;

class MapPanel : public QWidget {
  Q_OBJECT
 public:
  MapPanel(Editor& e, QWidget* parent = nullptr);

 private:
  Editor& editor_;
};
