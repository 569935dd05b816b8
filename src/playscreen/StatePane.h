// The playtest's "Zustand" pane: the running world's values, live, the variables, the party's
// life and magic points and the items' numbers editable.
#pragma once
#include <QWidget>
#include <functional>
#include <string>

class PlaySession;
class QTreeWidget;
class QTreeWidgetItem;

class StatePane : public QWidget {
  Q_OBJECT
 public:
  explicit StatePane(PlaySession& session, QWidget* parent = nullptr);

  QTreeWidget* stateList = nullptr;  // ZustandList

  // Shows the world's values now; a value being edited is left alone.
  void Refresh();
  // Writes a value into the world as an edit in the pane does: name as listed ("A",
  // "Party(1).HP", "Items(2).NUMBER"), value as typed (a number, or a text in double quotes for
  // a variable). False when the name is not editable or the value does not fit.
  bool Apply(const std::string& name, const QString& value);
  // The item of a name; null when not listed.
  QTreeWidgetItem* ItemOf(const std::string& name) const;

  // After an edit, with "NAME = VALUE".
  std::function<void(const std::string&)> Edited;

 private:
  PlaySession& session_;
  bool filling_ = false;
};
