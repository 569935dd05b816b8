// The three editor windows: their controls by object name, captions, menus and properties.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "support/WorkspaceFixture.h"
#include "characters/PropertyPanel.h"
#include "characters/PictureColumn.h"
#include "app/PlayLauncher.h"
#include "mapeditor/MapView.h"
#include "session/SurfaceView.h"
#include "session/PictureBox.h"

namespace {

// The entries of a menu as the user sees them, "-" for a separator, "Modus >" for a sub-menu.
QStringList Entries(QMenu* m) {
  QStringList r;
  // A separator's text is empty, so it is tested for first and gets a visible "-". The actions
  // come in display order, so comparing the result with a list checks the order as well as the
  // presence of entries.
  for (QAction* a : m->actions())
    r << (a->isSeparator() ? QString("-") : a->menu() ? a->text() + " >" : a->text());
  return r;
}
QStringList TopMenus(QMainWindow& w) {
  QStringList r;
  // A menu in the bar is represented by its action, whose text is the menu's title.
  for (QAction* a : w.menuBar()->actions()) r << a->text();
  return r;
}

// No game is opened and the window is not shown, so the values below are those the window has
// right after Session has built it.
TEST(Mainedit, ControlsMenusAndTimer) {
  Session s;
  Mainedit& m = s.main();
  EXPECT_EQ(m.objectName(), "Mainedit");
  EXPECT_EQ(m.windowTitle(), "Zarvenia Editor");
  // findChild searches the whole tree below the window, so a control is found by its name however
  // deeply it is nested. "Panel(0)" is a plain object name; the parentheses have no meaning to Qt.
  for (const char* name : {"Picture1", "HScroll1", "VScroll1", "Resizer", "SizeBalk", "Panel(0)",
                           "Panel(1)", "Panel(2)", "Panel(3)"})
    EXPECT_NE(m.findChild<QWidget*>(name), nullptr) << name;
  // The same name with a narrower type: this is null if "Picture1" exists but is not a MapView.
  EXPECT_NE(m.findChild<MapView*>("Picture1"), nullptr);
  // The pointers in ViewWidgets are compared by address: code that works through View() must reach
  // the window's own controls.
  const ViewWidgets& v = m.View();
  EXPECT_EQ(v.view, m.mapView);
  EXPECT_EQ(v.hScroll, m.hScroll);
  EXPECT_EQ(v.vScroll, m.vScroll);
  EXPECT_EQ(v.splitter, m.splitter);
  EXPECT_EQ(v.dragBar, m.dragBar);
  EXPECT_EQ(v.animationEntry, m.animationEntry);
  EXPECT_EQ(v.animationClock, m.animationClock);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v.panels[i], m.panels[i]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(v.zoomEntries[i], m.zoomEntries[i]);
  // isVisible() would be false for every child of a window that is not shown. isVisibleTo(&m) asks
  // whether the bar would appear if the window did, so it tells a control hidden on its own
  // account from one that is merely not on screen yet.
  EXPECT_FALSE(m.dragBar->isVisibleTo(&m));
  EXPECT_EQ(m.splitter->width(), 7);
  EXPECT_EQ(m.animationClock->interval(), 500);
  // The clock runs from the start at two ticks a second, which has to agree with the checked
  // "Animation" entry further down.
  EXPECT_TRUE(m.animationClock->isActive());
  EXPECT_EQ(m.hScroll->minimum(), 0);
  EXPECT_EQ(m.hScroll->singleStep(), 1);
  EXPECT_EQ(m.hScroll->pageStep(), 5);
  EXPECT_EQ(m.vScroll->pageStep(), 5);

  // Whole lists are compared, so a missing, additional or moved entry fails just like a wrong
  // caption.
  EXPECT_EQ(TopMenus(m), (QStringList{"Datei", "Bearbeiten", "Ansicht", "Tools", "Spiel"}));
  EXPECT_EQ(Entries(m.gameMenu.menu), (QStringList{"Spielen", QStringLiteral("Spielen mit Startmenü"), "-",
                          QStringLiteral("Als Webspiel exportieren…")}));
  EXPECT_EQ(Entries(m.editMenu.menu), (QStringList{QString::fromUtf8("Rückgängig"), "Wiederholen"}));
  // The editor's own entries come after the designed "Neu" to "Beenden".
  EXPECT_EQ(Entries(m.fileMenu.menu),
            (QStringList{"Neu", "Speichern", "Modus >", "-", "Beenden", "-",
                         QString::fromUtf8("Spielordner öffnen…"), QString::fromUtf8("Neues Spiel…"), QString::fromUtf8("Zuletzt geöffnet >"), "-",
                         QString::fromUtf8("Als TMX exportieren…"), QString::fromUtf8("TMX importieren…")}));
  EXPECT_EQ(m.saveEntry->objectName(), "SaveMnu");
  EXPECT_EQ(m.quitEntry->objectName(), "quitmnu");
  EXPECT_EQ(Entries(m.viewMenu),
            (QStringList{"Animation", "Zoom >", "Raster", "Einrasten", "Tileset"}));
  EXPECT_TRUE(m.animationEntry->isChecked());
  EXPECT_EQ(Entries(m.zoomMenu),
            (QStringList{"0,25x", "0,5x", "1x", "2x", "3x", "5x", "10x"}));
  // Index 2 is "1x" in the list above; the other six entries must be unchecked.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m.zoomEntries[i]->isChecked(), i == 2);
  EXPECT_EQ(Entries(m.toolsMenu), QStringList{"Stempelfunktion"});
  EXPECT_EQ(m.findChild<QAction*>("stampfuncMnu"), m.stampEntry);
  EXPECT_TRUE(m.modeEntries[0]->isChecked());
}

TEST(Mainedit, FirstSizeShowsEveryPanelWhole) {
  Session s;
  s.main().show();
  // Showing a window queues resize and layout events. They have to be delivered before the panel
  // geometry is measured.
  QApplication::processEvents();
  for (QWidget* p : s.main().panels)
    EXPECT_LE(p->childrenRect().bottom(), s.main().client->height()) << p->objectName().toStdString();
}

TEST(Mainedit, ZoomMenuReachesTheMapView) {
  Session s;
  s.OpenTestGame();
  // Index 4 is the entry "3x". The exact comparison below works because 3.0 has an exact float
  // representation.
  s.main().zoomEntries[4]->trigger();
  EXPECT_EQ(s.editor.Zoom, 3.0f);
  // Choosing 3x must also take the check mark from 1x, the entry checked at the start.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.main().zoomEntries[i]->isChecked(), i == 4);
}

TEST(Mainedit, NewDoesNothing) {
  Session s;
  s.OpenTestGame();
  // A map name and the modified flag give "Neu" something to lose: a reset would clear the name,
  // and a question about unsaved changes would be recorded in dialogs.calls.
  s.game.MapName = "m.map";
  s.editor.Modified = true;
  s.main().fileMenu.newEntry->trigger();
  s.script().fileMenu.newEntry->trigger();
  s.bla().fileMenu.newEntry->trigger();
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
  EXPECT_EQ(s.game.MapName, "m.map");
  EXPECT_EQ(s.ended, 0);
}

TEST(Scriptedit, ControlsAndMenus) {
  Session s;
  Scriptedit& w = s.script();
  EXPECT_EQ(w.objectName(), "Scriptedit");
  EXPECT_EQ(w.windowTitle(), "Zarvenia Editor");
  EXPECT_EQ(w.findChild<QPushButton*>("Command1")->text(), "Neu");
  EXPECT_EQ(w.findChild<QPushButton*>("Command2")->text(), QString::fromUtf8("Lösch."));
  ASSERT_NE(w.findChild<QListWidget*>("List1"), nullptr);
  auto* text = w.findChild<QPlainTextEdit*>("Text1");
  // The checks below dereference the pointer, so the test has to stop here if the control is
  // missing.
  ASSERT_NE(text, nullptr);
  // QFont::family() returns the family that was asked for, not the one the system found, so this
  // also holds on a machine without that font.
  EXPECT_EQ(text->font().family(), "Fixedsys");
  EXPECT_EQ(text->font().pointSize(), 9);
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // x + width - 1 is the list's last pixel column. A list at 0 with width 100 covers 0 to 99, so
  // the text may begin at 100 at the earliest.
  EXPECT_GT(text->x(), w.scriptList->x() + w.scriptList->width() - 1) << "the text is right of the list";
  EXPECT_EQ(TopMenus(w), (QStringList{"Datei", "Skript", "Spiel"}));
  EXPECT_EQ(Entries(w.gameMenu.menu), (QStringList{"Spielen", QStringLiteral("Spielen mit Startmenü"), "-",
                          QStringLiteral("Als Webspiel exportieren…")}));
  EXPECT_EQ(Entries(w.fileMenu.menu), (QStringList{"Neu", "Speichern", "Modus >", "-", "Beenden", "-",
                                                QString::fromUtf8("Spielordner öffnen…"), QString::fromUtf8("Neues Spiel…"),
                                                QString::fromUtf8("Zuletzt geöffnet >")}));
  // The save entry is called "savmnu" here and in Blaedit but "SaveMnu" in Mainedit. Lookups by
  // object name are exact, so the spellings must not be unified on one side alone.
  EXPECT_EQ(w.fileMenu.saveEntry->objectName(), "savmnu");
  // "Testen" first; the step-through run's entries follow it.
  EXPECT_EQ(Entries(w.scriptMenu),
            (QStringList{"Testen", QString::fromUtf8("Ausführen"), "Einzelschritt",
                         "Haltepunkt setzen/entfernen", "Anhalten"}));
  EXPECT_EQ(w.findChild<QAction*>("testmnu"), w.testEntry);
}

TEST(Scriptedit, ResizingKeepsTheMinimumWidthAndFillsTheText) {
  Session s;
  Scriptedit& w = s.script();
  w.show();
  // The limit is derived from the text's position, so it follows the width of the list. It is read
  // before the window is made smaller.
  const int minimum = w.scriptText->x() + 10;
  // 40 is meant to be too narrow: the window has to come out at the minimum instead of the
  // requested width.
  w.resize(40, 300);
  QApplication::processEvents();
  EXPECT_EQ(w.width(), minimum);
  w.resize(600, 400);
  QApplication::processEvents();
  // The text ends 4 pixels before the right edge of the client area and is 8 pixels lower than it.
  // The client is the measure here, because the window's own height includes the menu bar.
  EXPECT_EQ(w.scriptText->x() + w.scriptText->width() + 4, w.client->width());
  EXPECT_EQ(w.scriptText->height(), w.client->height() - 8);
  // Taken at 600x400 and compared at 500x350, so the text alone has to absorb the change.
  const QRect list = w.scriptList->geometry();
  w.resize(500, 350);
  QApplication::processEvents();
  EXPECT_EQ(w.scriptList->geometry(), list) << "the list keeps its size";
}

TEST(Blaedit, ControlsAndMenus) {
  Session s;
  Blaedit& w = s.bla();
  EXPECT_EQ(w.objectName(), "Blaedit");
  EXPECT_EQ(w.windowTitle(), "Zarvenia Editor");
  // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(w.findChild<QComboBox*>("Combo1"), nullptr);
  EXPECT_EQ(w.findChild<QPushButton*>("Command1")->text(), "Neu");
  EXPECT_EQ(w.findChild<QPushButton*>("Command2")->text(), QString::fromUtf8("Löschen"));
  // Ten rows of four controls, named by their index from 0 to 9. The index is streamed into the
  // failure message, since the loop would otherwise hide which row is wrong.
  for (int i = 0; i < 10; ++i) {
    EXPECT_NE(w.findChild<SurfaceView*>(QString("Trev(%1)").arg(i)), nullptr) << i;
    EXPECT_NE(w.findChild<QLabel*>(QString("Pel(%1)").arg(i)), nullptr) << i;
    EXPECT_NE(w.findChild<QLabel*>(QString("Laber(%1)").arg(i)), nullptr) << i;
    auto* tex = w.findChild<QLineEdit*>(QString("Tex(%1)").arg(i));
    ASSERT_NE(tex, nullptr) << i;
    EXPECT_FALSE(tex->isEnabled());
    // isAncestorOf accepts any depth, so the fields may sit in a container inside the property
    // panel.
    EXPECT_TRUE(w.properties->isAncestorOf(tex));
  }
  EXPECT_NE(w.findChild<QScrollBar*>("VScroll1"), nullptr);
  EXPECT_NE(w.findChild<QScrollBar*>("VScroll2"), nullptr);
  EXPECT_GT(w.properties->x(), w.column->pictures[0]->x()) << "the property panel is on the right";
  EXPECT_EQ(w.properties->help->width(), 225);
  EXPECT_TRUE(w.properties->isAncestorOf(w.properties->help));
  EXPECT_TRUE(w.properties->isAncestorOf(w.properties->choiceList));
  // Both controls exist from the start but must not appear when the window is first shown.
  EXPECT_FALSE(w.properties->choiceList->isVisibleTo(&w));
  EXPECT_FALSE(w.pictureSource->isVisibleTo(&w));
  EXPECT_EQ(w.animationClock->interval(), 250);
  EXPECT_EQ(TopMenus(w), (QStringList{"Datei", "Bearbeiten", "Ansicht", "Spiel"}));
  // "Kampf testen" appears in this window and not in the menus expected of the other two.
  EXPECT_EQ(Entries(w.gameMenu.menu),
            (QStringList{"Spielen", "Kampf testen", QStringLiteral("Spielen mit Startmenü"), "-",
                          QStringLiteral("Als Webspiel exportieren…")}));
  EXPECT_EQ(Entries(w.fileMenu.menu),
            (QStringList{"Neu", "Laden", "Speichern", "Modus >", "-", "Beenden", "-",
                         QString::fromUtf8("Spielordner öffnen…"), QString::fromUtf8("Neues Spiel…"), QString::fromUtf8("Zuletzt geöffnet >")}));
  EXPECT_EQ(Entries(w.editMenu.menu),
            (QStringList{QString::fromUtf8("Rückgängig"), "Wiederholen"}));
  EXPECT_FALSE(w.editMenu.undoEntry->isEnabled()) << "nothing to undo yet";
  EXPECT_FALSE(w.editMenu.redoEntry->isEnabled());
  EXPECT_EQ(w.findChild<QAction*>("ladmnu"), w.fileMenu.loadEntry);
  EXPECT_EQ(w.fileMenu.saveEntry->objectName(), "savmnu");
  EXPECT_EQ(Entries(w.viewMenu), QStringList{"Animation"});
  EXPECT_TRUE(w.animationEntry->isChecked());
}

// "Spielen" (F12) is in the menu "Spiel" of all three windows, and F12 in the window in front
// asks to play.
TEST(EditorWindows, EveryOnePlaysWithF12) {
  Session s;
  s.windows->play.reset();  // the request is what counts here, not the playtest
  int plays = 0;
  // The lambda counts the requests themselves, so the test depends on nothing that would answer
  // them.
  QObject::connect(&s.editor.events, &EditorEvents::playRequested, [&plays] { ++plays; });
  QMainWindow* const all[] = {&s.main(), &s.script(), &s.bla()};
  for (QMainWindow* w : all) {
    SCOPED_TRACE(w->objectName().toStdString());
    auto* spiel = w->menuBar()->findChild<QMenu*>("SpielMnu");
    ASSERT_TRUE(spiel);
    QAction* play = spiel->findChild<QAction*>("playmnu");
    // Being a child object of the menu is not enough to be displayed in it, so the action must
    // also be in the menu's own list.
    ASSERT_TRUE(play && spiel->actions().contains(play));
    EXPECT_EQ(play->text(), "Spielen");
    EXPECT_EQ(play->shortcut(), QKeySequence(Qt::Key_F12));
    w->show();
    // Qt delivers a window shortcut to the active window, so the key press would go unanswered
    // without this.
    QApplication::setActiveWindow(w);
    const int before = plays;
    QTest::keyClick(w, Qt::Key_F12);
    // Exactly one request per key press: none would mean the shortcut does not fire, two that
    // another window's F12 answers as well.
    EXPECT_EQ(plays, before + 1);
    // Hidden again, so that in the next round the window under test is the only one shown by this
    // loop.
    w->hide();
  }
}

}  // namespace
