// The state pane: the watch list of the world, and its editable values written back.
#include "playscreen/StatePane.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <vector>

#include "play/PlaySession.h"
#include "script/Game.h"
#include "script/WorldWatch.h"
#include "session/QtText.h"

namespace {

// The watch name kept in each row's name column under this role is the row's key: the visible text
// may show an item's own name instead, so lookups, comparisons and edits go by the role.
constexpr int kNameRole = Qt::UserRole;

// The number in "Party(12).HP" and the field after it; false for another shape.
bool Indexed(const std::string& name, const std::string& list, int& n, std::string& field) {
  if (name.rfind(list + "(", 0) != 0) return false;
  const size_t close = name.find(").", list.size() + 1);
  if (close == std::string::npos) return false;
  try {
    // For "Party(12).HP" the list name has 5 characters and close is 8, so 2 characters from
    // position 6 are read: "12". stoi throws when no number stands there or it is too large for an
    // int.
    n = std::stoi(name.substr(list.size() + 1, close - list.size() - 1));
  } catch (const std::exception&) {
    return false;
  }
  field = name.substr(close + 2);
  return true;
}

// Judges the form of the name alone; whether the index exists is checked in Apply. Refresh uses
// the same test to mark rows editable, so the two agree.
bool Editable(const std::string& name) {
  int n = 0;
  std::string field;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'J') return true;
  if (Indexed(name, "Party", n, field)) return field == "HP" || field == "MP";
  return Indexed(name, "Items", n, field) && field == "NUMBER";
}

std::vector<WatchEntry> Entries(const Game& g) {
  std::vector<WatchEntry> out = WatchWorld(g, false);
  for (int i = 1; i <= g.ItemCount(); ++i)
    out.push_back({"Gegenst\xE4nde", "Items(" + std::to_string(i) + ").NUMBER", std::to_string(g.Items[i].Number)});
  return out;
}

}  // namespace

// The session is held by reference and its world is read before the constructor ends, so it must
// be ready by then and outlive the pane.
StatePane::StatePane(PlaySession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("StatePane");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stateList = new QTreeWidget(this);
  stateList->setObjectName("ZustandList");
  stateList->setColumnCount(2);
  stateList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
  stateList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  stateList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  layout->addWidget(stateList);
  connect(stateList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    // Filling the tree raises itemChanged as well; without filling_ each value shown would be
    // written back as an edit.
    if (filling_ || column != 1) return;
    const std::string name = ToBytes(item->data(0, kNameRole).toString());
    if (!Apply(name, item->text(1))) Refresh();
  });
  Refresh();
}

// The pointer lasts only until Refresh rebuilds the tree, which deletes every row.
QTreeWidgetItem* StatePane::ItemOf(const std::string& name) const {
  const QString key = ToQString(name);
  for (int i = 0; i < stateList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = stateList->topLevelItem(i);
    for (int j = 0; j < group->childCount(); ++j)
      if (group->child(j)->data(0, kNameRole).toString() == key) return group->child(j);
  }
  return nullptr;
}

void StatePane::Refresh() {
  // A value being typed into keeps what the user typed.
  QWidget* focus = QApplication::focusWidget();
  // An open cell editor is a descendant of the list, and while it has the focus the whole refresh
  // is skipped. Focus on the list itself does not hold it up.
  if (focus && focus != stateList && stateList->isAncestorOf(focus)) return;
  const std::vector<WatchEntry> entries = Entries(session_.World());
  filling_ = true;
  // Values change far more often than the names: those are written in place.
  bool same = true;
  size_t k = 0;
  for (int i = 0; same && i < stateList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = stateList->topLevelItem(i);
    for (int j = 0; same && j < group->childCount(); ++j, ++k)
      same = k < entries.size() && group->child(j)->data(0, kNameRole).toString() == ToQString(entries[k].Name);
  }
  // The loop stops at the last row, so additional entries show only in k: 5 matching rows against
  // 7 entries leave same true but k at 5, and the tree is rebuilt.
  if (same && k == entries.size()) {
    k = 0;
    for (int i = 0; i < stateList->topLevelItemCount(); ++i) {
      QTreeWidgetItem* group = stateList->topLevelItem(i);
      for (int j = 0; j < group->childCount(); ++j, ++k) {
        const QString v = ToQString(entries[k].Value);
        if (group->child(j)->text(1) != v) group->child(j)->setText(1, v);
      }
    }
    filling_ = false;
    return;
  }
  stateList->clear();
  QTreeWidgetItem* group = nullptr;
  std::string groupName;
  for (const WatchEntry& e : entries) {
    // A header starts wherever the group changes, so entries of one group must follow each other
    // to share it.
    if (!group || e.Group != groupName) {
      groupName = e.Group;
      group = new QTreeWidgetItem(stateList, {ToQString(e.Group)});
      group->setFlags(Qt::ItemIsEnabled);
      group->setExpanded(true);
    }
    auto* item = new QTreeWidgetItem(group, {ToQString(e.Name), ToQString(e.Value)});
    item->setData(0, kNameRole, ToQString(e.Name));
    // An item goes by its name; the reference is its tool tip.
    int n = 0;
    std::string field;
    const Game& g = session_.World();
    // Valid comes first because the number is taken from the text of the name; an item without a
    // name keeps its reference as label.
    if (Indexed(e.Name, "Items", n, field) && g.Items.Valid(n) && !g.Items[n].Name.empty()) {
      item->setText(0, ToQString(g.Items[n].Name));
      item->setToolTip(0, ToQString(e.Name));
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Editable(e.Name)) flags |= Qt::ItemIsEditable;
    else item->setForeground(1, palette().color(QPalette::Disabled, QPalette::Text));
    item->setFlags(flags);
  }
  filling_ = false;
}

bool StatePane::Apply(const std::string& name, const QString& value) {
  if (!Editable(name)) return false;
  Game& g = session_.World();
  const QString v = value.trimmed();
  bool isNumber = false;
  const double number = v.toDouble(&isNumber);
  const auto asInteger = [&](Integer& target) {
    // The range is tested before the conversion to Integer, which could not hold a larger value.
    // lround then takes halves away from zero: 2.5 becomes 3.
    if (!isNumber || std::abs(number) > std::numeric_limits<Integer>::max()) return false;
    target = static_cast<Integer>(std::lround(number));
    return true;
  };
  int n = 0;
  std::string field;
  bool ok = false;
  if (name.size() == 1) {
    // Variables count from 1: 'A' is slot 1, 'J' slot 10.
    ScriptVariable& var = g.ScriptVars[static_cast<size_t>(name[0] - 'A' + 1)];
    // The length test keeps a lone quote from serving as both opening and closing one; two quotes
    // give an empty text. Quotes are tested before numbers, so "12" in quotes is stored as text.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) {
      var.Value = ScriptValue::Text(ToBytes(v.mid(1, v.size() - 2)));
      var.Kind = KindText;
      ok = true;
    } else if (isNumber) {
      var.Value = ScriptValue::Number(static_cast<Single>(number));
      var.Kind = KindNumber;
      ok = true;
    }
  } else if (Indexed(name, "Party", n, field) && g.Party.Valid(n)) {
    // Editable has let through only HP and MP, so anything but HP is MP here.
    ok = asInteger(field == "HP" ? g.Party[n].Char.HP : g.Party[n].Char.MP);
  } else if (Indexed(name, "Items", n, field) && g.Items.Valid(n)) {
    ok = asInteger(g.Items[n].Number);
  }
  if (!ok) return false;
  Refresh();
  // Called last, once the world holds the value, and given the trimmed input: 2.5 typed for HP is
  // reported as 2.5 although 3 is stored.
  if (Edited) Edited(name + " = " + ToBytes(v));
  return true;
}
