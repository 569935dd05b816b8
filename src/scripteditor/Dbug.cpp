// The "Script Debug" window.
#include "scripteditor/Dbug.h"

#include <QListWidget>

#include "session/WindowGeometry.h"

Dbug::Dbug(QWidget* parent)
    // A tool window: no minimise or maximise button and no entry in the task bar.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("dbug");
  setWindowTitle(QStringLiteral("Script Debug"));
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setSortingEnabled(false);
  List1->setUniformItemSizes(true);  // long runs add thousands of lines
  resize(DesignedClientSize(5670, 3195));
}

void Dbug::AddItem(const QString& text) { List1->addItem(text); }

void Dbug::ShowCleared() {
  List1->clear();
  if (!shownBefore_) {
    shownBefore_ = true;
    CenterOnScreen(this);
  }
  show();
  raise();
}

void Dbug::resizeEvent(QResizeEvent* ev) {
  QWidget::resizeEvent(ev);
  // The list fills the client area, whatever size the user gives the window.
  List1->setGeometry(0, 0, width(), height());
}
