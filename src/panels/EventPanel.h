// The event panel Panel(3) of Mainedit.
#pragma once
#include <QWidget>

struct Editor;

class EventPanel : public QWidget {
  Q_OBJECT
 public:
  EventPanel(Editor& e, QWidget* parent = nullptr);

 private:
  Editor& editor_;
};
