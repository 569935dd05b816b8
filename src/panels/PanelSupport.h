// Helpers shared by the side panels and the windows' refresh: filling the file choice
// lists, option button strips, loading bitmaps and building the panels' controls.
#pragma once
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GameData.h"
#include "mapeditor/ToolRegistry.h"
#include "panels/PanelIcons.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class QWidget;
class Surface;
struct Editor;

// Fills a file choice list: clears it, adds every entry of the list in order and selects the
// last entry equal to name ignoring case; no entry is selected when none matches.
void FillFileCombo(QComboBox* combo, const OneBasedList<std::string>& list, std::string_view name);
// The game text of the entry chosen in a combo ("" when none is chosen).
std::string ChosenText(const QComboBox* combo);

// Sets a text box's text (game text) only when it differs, so that no change is raised for
// an unchanged value.
void ShowText(QLineEdit* box, const QString& text);

// The number typed into a value box: its leading numeric part (0 when there is none), rounded
// half to even.
double TypedNumber(const QLineEdit* box);
// True for the event that leaves a value box: the focus moved to another control (a menu or
// another window taking the keyboard for a while does not count).
bool LeavesBox(const QEvent* event);
// True for the events that end an entry in a value box: leaving it, and Enter.
bool EndsEntry(const QEvent* event);

// True while the stamp window is shown.
bool StampFormVisible(const Editor& e);

// Sets a scroll bar's maximum; nothing without a bar.
void SetMaximum(QScrollBar* bar, int maximum);

// A strip of option buttons: at most one is on. Unlike a plain exclusive group it lets code
// switch them all off.
void SwitchAllOff(QButtonGroup* group);
// The index (id) of the first button of the group that is on, in id order; -1 when none is.
int FirstOn(const QButtonGroup* group);

// The controls of the side panels, built the same way on all four.
constexpr int kPanelWidth = 185;  // as designed; the window layout widens or narrows the panels
constexpr int kButtonSize = 22;
QToolButton* MakePictureButton(QWidget* parent, const QString& name, PanelIcon icon,
                               bool checkable);
QToolButton* MakePictureButton(QWidget* parent, const QString& name, const QIcon& icon,
                               bool checkable);
// A strip of exclusive tool buttons in frame, one per tool, named "<name>(i)" and in buttons[i];
// their group, whose ids are the indices.
QButtonGroup* MakeToolStrip(QWidget* frame, const char* name, std::span<const ToolEntry> tools,
                            std::vector<QToolButton*>& buttons);
// The press of a tool button: the view takes the tool's pointer. A tool that acts at once
// springs back (no tool is chosen afterwards, the arrow shows) and true is returned: the
// caller then does its work.
bool ChooseTool(QWidget* view, QButtonGroup* group, const ToolAbout& tool);
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, int x, int y,
                    int w);
// A text box with a maximum length in the font "Fixedsys" (a fixed-pitch font where it is
// missing).
QLineEdit* MakeValueBox(QWidget* parent, const QString& name, int maxLength, int x, int y,
                        int w);
QComboBox* MakeChoiceList(QWidget* parent, const QString& name, int x, int y, int w);
// The panel's design colour as its background.
void PaintPanelBackground(QWidget* panel, const QColor& colour);
