// The "Script Debug" tool window "dbug": the list that a test run writes its sentences into.
#pragma once
#include <QWidget>

class QListWidget;

class Dbug : public QWidget {
  Q_OBJECT
 public:
  explicit Dbug(QWidget* parent = nullptr);

  QListWidget* lineList = nullptr;  // List1: one line per sentence, in the order they came

  // Appends text as the new last line of the list.
  void AddItem(const QString& text);
  // Empties the list and shows the window, centred on the screen the first time.
  void ShowCleared();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  bool shownBefore_ = false;
};
