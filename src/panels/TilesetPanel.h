// The tileset panel Panel(1) of Mainedit.
#pragma once
#include <QWidget>

struct Editor;

class TilesetPanel : public QWidget {
  Q_OBJECT
 public:
  TilesetPanel(Editor& e, QWidget* parent = nullptr);

 private:
  Editor& editor_;
};
