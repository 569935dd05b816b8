// The controls of the four side panels of Mainedit: object names, kinds, captions, the length
// limits and fonts of the value boxes, and the option buttons that are on at the start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "panels/DoodadPanel.h"
#include "panels/EventPanel.h"
#include "panels/MapPanel.h"
#include "panels/PaletteCell.h"
#include "panels/TilesetPanel.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "support/FakeDialogs.h"

namespace {

// The four side panels as Mainedit makes them, in mode order.
struct Panels {
  // Members are built in the order written and destroyed in reverse, so game and dialogs must stay
  // above editor, and editor above the panels that are constructed from it. Moving a panel up
  // would hand its constructor an Editor that does not exist yet.
  Game game;
  FakeDialogs dialogs;
  Editor editor{game, dialogs};
  MapPanel map{editor};
  TilesetPanel tileset{editor};
  DoodadPanel doodads{editor};
  EventPanel events{editor};
  // The position here is the panel number used by kControls and by the strips and cells tables
  // below, so reordering this array means renumbering all three. Plain QWidget pointers let one
  // loop search panels of different classes.
  QWidget* panels[4] = {&map, &tileset, &doodads, &events};
};

// Picks the branch of the switch in the first test, and with it the widget class to cast to and
// the properties to compare.
enum class Kind { Combo, Label, Box, Button, Check, Scroll };

// The last two fields have defaults, so a row gives only what its kind needs: a box writes nullptr
// for the caption to reach its length, as in {0, "Text1", Kind::Box, nullptr, 9}.
struct ControlCase {
  int panel;
  const char* name;
  Kind kind;
  // UTF-8 text, decoded with fromUtf8 before comparing so that umlauts match.
  const char* caption = nullptr;  // labels and check boxes
  int maxLength = 0;              // value boxes
};

const ControlCase kControls[] = {
    // Map panel
    {0, "Combo4", Kind::Combo},
    {0, "Command3", Kind::Button},
    {0, "Label1", Kind::Label, "Breite:"},
    {0, "Text1", Kind::Box, nullptr, 9},
    {0, "Label2", Kind::Label, "Höhe:"},
    {0, "Text2", Kind::Box, nullptr, 9},
    {0, "Option1", Kind::Button},
    {0, "Combo1", Kind::Combo},
    {0, "Option2", Kind::Button},
    {0, "Combo5", Kind::Combo},
    {0, "VScroll2", Kind::Scroll},
    // Tileset panel
    {1, "Combo3", Kind::Combo},
    {1, "Command2", Kind::Button},
    {1, "Label6", Kind::Label, "Bitmap:"},
    {1, "Combo2", Kind::Combo},
    {1, "Label5", Kind::Label, "Tilebreite:"},
    {1, "Text4", Kind::Box, nullptr, 3},
    {1, "Label4", Kind::Label, "Tilehöhe:"},
    {1, "Text3", Kind::Box, nullptr, 3},
    {1, "Command6", Kind::Button},
    {1, "Command7", Kind::Button},
    {1, "Label8", Kind::Label, "X:"},
    {1, "Text6", Kind::Box, nullptr, 9},
    {1, "Label7", Kind::Label, "Y:"},
    {1, "Text5", Kind::Box, nullptr, 9},
    {1, "Label9", Kind::Label, "Anim:"},
    {1, "Text7", Kind::Box, nullptr, 3},
    {1, "VScroll3", Kind::Scroll},
    // Doodad panel
    {2, "Combo6", Kind::Combo},
    {2, "Command5", Kind::Button},
    {2, "Label12", Kind::Label, "Bitmap:"},
    {2, "Combo7", Kind::Combo},
    {2, "Command4", Kind::Button},
    {2, "Command1", Kind::Button},
    {2, "DooMode(0)", Kind::Button},
    {2, "DooMode(1)", Kind::Button},
    {2, "Label10", Kind::Label, "X:"},
    {2, "Text9", Kind::Box, nullptr, 4},
    {2, "Label11", Kind::Label, "Y:"},
    {2, "Text10", Kind::Box, nullptr, 4},
    {2, "Label13", Kind::Label, "Breite:"},
    {2, "Text11", Kind::Box, nullptr, 4},
    {2, "Label14", Kind::Label, "Höhe:"},
    {2, "Text12", Kind::Box, nullptr, 4},
    {2, "Label3", Kind::Label, "Anim:"},
    {2, "Text8", Kind::Box, nullptr, 3},
    {2, "VScroll4", Kind::Scroll},
    // Event panel
    {3, "Combo9", Kind::Combo},
    {3, "Command8", Kind::Button},
    {3, "Label15", Kind::Label, "Map:"},
    {3, "Combo11", Kind::Combo},
    {3, "Label16", Kind::Label, "Betreten:"},
    {3, "Combo10", Kind::Combo},
    {3, "Label17", Kind::Label, "Verlassen:"},
    {3, "Combo8", Kind::Combo},
    {3, "Label19", Kind::Label, "Benutzen:"},
    {3, "Combo12", Kind::Combo},
    {3, "Label18", Kind::Label, "Drücken:"},
    {3, "Combo13", Kind::Combo},
    {3, "Check1", Kind::Check, "Begehbar"},
    {3, "Check2", Kind::Check, "Kiste"},
};

TEST(PanelControls, EachPanelHoldsItsNamedControls) {
  Panels m;
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* panel = m.panels[c.panel];
    // The search is recursive, so a control may sit inside a nested container. Asking for a plain
    // QWidget first separates a missing name from a control of the wrong class, which the casts
    // below detect.
    QWidget* w = panel->findChild<QWidget*>(c.name);
    // A failed ASSERT leaves the whole test, so the rows after a missing control are not checked
    // in that run.
    ASSERT_NE(w, nullptr);
    switch (c.kind) {
      // The braces give the local pointer its own scope; without them the later case labels would
      // jump past its initialisation, which does not compile.
      case Kind::Combo: {
        auto* combo = qobject_cast<QComboBox*>(w);
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->isEditable()) << "a drop-down list, not a text box";
        break;
      }
      case Kind::Label:
        ASSERT_NE(qobject_cast<QLabel*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), QString::fromUtf8(c.caption));
        break;
      case Kind::Box: {
        auto* box = qobject_cast<QLineEdit*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), c.maxLength);
        // family() returns the name that was requested, not the font found for it, so this does
        // not depend on Fixedsys being installed.
        EXPECT_EQ(box->font().family(), "Fixedsys");
        break;
      }
      // The common base class accepts push, tool and radio buttons alike.
      case Kind::Button: EXPECT_NE(qobject_cast<QAbstractButton*>(w), nullptr); break;
      case Kind::Check:
        ASSERT_NE(qobject_cast<QCheckBox*>(w), nullptr);
        EXPECT_EQ(qobject_cast<QCheckBox*>(w)->text(), QString::fromUtf8(c.caption));
        break;
      case Kind::Scroll: {
        auto* bar = qobject_cast<QScrollBar*>(w);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 5);
        break;
      }
    }
    // Each name stands for one control of the window.
    EXPECT_EQ(panel->findChildren<QWidget*>(c.name).size(), 1);
  }
}

TEST(PanelControls, ToolStripsPaletteCellsAndStartingOptions) {
  Panels m;
  const struct {
    int panel;
    const char* strip;
    const char* pattern;
    int count;
  } strips[] = {{0, "Picture3", "Malbutt(%1)", 5}, {3, "Picture6", "Mal2butt(%1)", 4}};
  for (const auto& st : strips) {
    QWidget* strip = m.panels[st.panel]->findChild<QWidget*>(st.strip);
    ASSERT_NE(strip, nullptr) << st.strip;
    for (int i = 0; i < st.count; ++i) {
      // arg(i) fills in %1, so the first strip is asked for Malbutt(0) to Malbutt(4). Searching
      // from the strip also proves that the button lies inside it, not just somewhere on the
      // panel.
      auto* b = strip->findChild<QAbstractButton*>(QString(st.pattern).arg(i));
      ASSERT_NE(b, nullptr) << st.pattern << i;
      EXPECT_TRUE(b->isCheckable());
    }
  }
  const struct {
    int panel;
    const char* pattern;
  } cells[] = {{0, "Pal(%1)"}, {1, "Pal2(%1)"}, {2, "Pal3(%1)"}};
  // The pointers are only compared with null, so EXPECT suffices and one run reports every missing
  // cell.
  for (const auto& c : cells)
    for (int i = 0; i < 10; ++i)
      EXPECT_NE(m.panels[c.panel]->findChild<PaletteCell*>(QString(c.pattern).arg(i)), nullptr)
          << c.pattern << i;
  // On at the start: the palette shows tiles, the doodad boxes show the image position.
  EXPECT_TRUE(m.panels[0]->findChild<QAbstractButton*>("Option1")->isChecked());
  EXPECT_FALSE(m.panels[0]->findChild<QAbstractButton*>("Option2")->isChecked());
  EXPECT_TRUE(m.panels[2]->findChild<QAbstractButton*>("DooMode(0)")->isChecked());
  EXPECT_FALSE(m.panels[2]->findChild<QAbstractButton*>("DooMode(1)")->isChecked());
  // The box is not shown; the walk flag is.
  EXPECT_FALSE(m.panels[3]->findChild<QCheckBox*>("Check2")->isVisibleTo(m.panels[3]));
  // isVisibleTo asks whether the box would appear once its panel is shown. The test never calls
  // show(), so isVisible() could not tell the two boxes apart.
  EXPECT_TRUE(m.panels[3]->findChild<QCheckBox*>("Check1")->isVisibleTo(m.panels[3]));
}

}  // namespace
