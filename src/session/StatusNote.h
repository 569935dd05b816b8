// Notes in the status bar of an editor window: why a typed value was not taken or was bounded.
#pragma once
#include <QString>
#include <optional>

class QLineEdit;
class QStatusBar;
class QWidget;
struct Editor;

// The status bar that notes for w go to: that of the nearest editor window holding w (the
// stamp window's notes go to Mainedit); null when there is none.
QStatusBar* StatusBarFor(const QWidget* w);
// Shows text there until the next note or for a while; nothing without a status bar.
void ShowStatusNote(const QWidget* w, const QString& text);
// Removes a note shown there, once the value typed is taken.
void ClearStatusNote(const QWidget* w);

// The number typed into box when it lies within least..most. Otherwise nothing is taken and
// the text stays as typed: an entry without a number yet ("", "-") silently, one out of the
// range with the beep and a note naming the bound ("what" names the box).
std::optional<int> TakeTypedNumber(Editor& e, QLineEdit* box, long long least, long long most,
                                   const QString& what);
// The notes TakeTypedNumber shows, for the boxes that check more than one range.
QString TooSmallNote(const QString& what, long long typed, long long least);
QString TooLargeNote(const QString& what, long long typed, long long most);
