// Notes in the status bar of an editor window.
#include "session/StatusNote.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

#include "editing/TypedValue.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"

namespace {
constexpr int kNoteMilliseconds = 10000;
}

// The walk starts at w itself and passes over a main window that has no status bar named
// "StatusBar" as its direct child, so a window nested in another falls back to the outer one's
// bar.
QStatusBar* StatusBarFor(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (const auto* main = qobject_cast<const QMainWindow*>(p))
      if (auto* bar = main->findChild<QStatusBar*>(QStringLiteral("StatusBar"),
                                                   Qt::FindDirectChildrenOnly))
        return bar;
  }
  return nullptr;
}

void ShowStatusNote(const QWidget* w, const QString& text) {
  if (QStatusBar* bar = StatusBarFor(w)) bar->showMessage(text, kNoteMilliseconds);
}

void ClearStatusNote(const QWidget* w) {
  if (QStatusBar* bar = StatusBarFor(w)) bar->clearMessage();
}

QString TooSmallNote(const QString& what, long long typed, long long least) {
  // Each arg call fills the lowest marker left in the text, so what goes in first and must hold no
  // %1-style marker of its own, which a later number would fill.
  return QStringLiteral("%1: %2 wird nicht übernommen, der kleinste Wert ist %3.")
      .arg(what)
      .arg(typed)
      .arg(least);
}

QString TooLargeNote(const QString& what, long long typed, long long most) {
  return QStringLiteral("%1: %2 wird nicht übernommen, der größte Wert ist %3.")
      .arg(what)
      .arg(typed)
      .arg(most);
}

std::optional<int> TakeTypedNumber(Editor& e, QLineEdit* box, long long least, long long most,
                                   const QString& what) {
  const TypedValue typed = ReadTypedValue(ToBytes(box->text()), least, most);
  switch (typed.state) {
    // Returns before the status bar is touched: a note from an earlier entry stays while the user
    // is still typing.
    case TypedState::Unfinished: return std::nullopt;
    case TypedState::TooSmall:
      e.dialogs.Beep();
      ShowStatusNote(box, TooSmallNote(what, typed.value, least));
      return std::nullopt;
    case TypedState::TooLarge:
      e.dialogs.Beep();
      ShowStatusNote(box, TooLargeNote(what, typed.value, most));
      return std::nullopt;
    case TypedState::Fits: break;
  }
  // Clears whatever message the bar shows at that moment, not only a note about this box.
  ClearStatusNote(box);
  // The cast keeps the value only when least and most both lie within int, which callers must see
  // to.
  return static_cast<int>(typed.value);
}
