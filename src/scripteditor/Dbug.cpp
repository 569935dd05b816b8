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
  lineList = new QListWidget(this);
  lineList->setObjectName("List1");
  lineList->setSortingEnabled(false);
  lineList->setUniformItemSizes(true);  // long runs add thousands of lines
  resize(DesignedClientSize(5670, 3195));
}

void Dbug::AddItem(const QString& text) { lineList->addItem(text); }

void Dbug::ShowCleared() {
  lineList->clear();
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
  lineList->setGeometry(0, 0, width(), height());
}
