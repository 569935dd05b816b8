// The "Bearbeiten" menu: undo and redo of the session's edit history.
#include "session/EditMenu.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "session/Editor.h"
#include "session/Repaint.h"

namespace {

// Builds the undo and redo menu of an editor window and keeps it in step with the session's
// history. Choosing an entry calls UndoEdit or RedoEdit; a change of the history comes back as
// historyChanged, on which UpdateEditMenu sets labels and enabled state. BuildEditMenu also marks
// the window with this property, which the application-wide key filter looks up.
const char* const kHistoryWindow = "zvHistoryWindow";

// One-line boxes take Ctrl+Z for themselves; in a window with this menu those keys are the
// history's, so the box lets them pass.
class HistoryKeysFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* ev) override {
    // Qt sends ShortcutOverride to the focused widget before it tries shortcuts; a widget that
    // accepts it gets the key as ordinary input instead.
    if (ev->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))) return false;
    if (!w->window() || !w->window()->property(kHistoryWindow).toBool()) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    // Ctrl+Y is tested by itself because the platform's Redo keys need not include it.
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
      // Returning true keeps the event from the box, so it stays unaccepted and Qt goes on to the
      // menu's shortcut.
      ev->ignore();
      return true;
    }
    return false;
  }
};

void InstallHistoryKeysFilter() {
  static HistoryKeysFilter* filter = nullptr;
  // One filter serves all windows; without an application the pointer stays null, so a later call
  // can still install it.
  if (filter || !qApp) return;
  filter = new HistoryKeysFilter(qApp);
  qApp->installEventFilter(filter);
}

QString EntryText(const char* verb, const std::string& label) {
  QString text = QString::fromUtf8(verb);
  if (!label.empty()) text += QStringLiteral(": ") + QString::fromUtf8(label.c_str());
  return text;
}

}  // namespace

EditMenu BuildEditMenu(Editor& e, QMenuBar* bar, QWidget* window) {
  EditMenu m;
  m.menu = bar->addMenu(QStringLiteral("Bearbeiten"));
  m.menu->setObjectName("BearbeitenMnu");
  m.undoEntry = m.menu->addAction(QString::fromUtf8("Rückgängig"));
  m.undoEntry->setObjectName("UndoMnu");
  m.undoEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  m.redoEntry = m.menu->addAction(QStringLiteral("Wiederholen"));
  m.redoEntry->setObjectName("RedoMnu");
  m.redoEntry->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  QObject::connect(m.undoEntry, &QAction::triggered, window, [&e] { UndoEdit(e); });
  QObject::connect(m.redoEntry, &QAction::triggered, window, [&e] { RedoEdit(e); });

  // The filter reads this from w->window(), so window has to be a top-level widget.
  window->setProperty(kHistoryWindow, true);
  InstallHistoryKeysFilter();

  // Every window's menu follows the one history; a menu whose window is gone drops out.
  QObject::connect(&e.events, &EditorEvents::historyChanged, m.menu, [&e, m] { UpdateEditMenu(e, m); });
  // The signal reports only later changes, so the first state is set here.
  UpdateEditMenu(e, m);
  return m;
}

void UpdateEditMenu(Editor& e, const EditMenu& m) {
  m.undoEntry->setEnabled(e.History.CanUndo());
  m.undoEntry->setText(EntryText("Rückgängig", e.History.UndoLabel()));
  m.redoEntry->setEnabled(e.History.CanRedo());
  m.redoEntry->setText(EntryText("Wiederholen", e.History.RedoLabel()));
}
