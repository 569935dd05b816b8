// The picture column of the character and item editor: what it shows as it scrolls, whole
// names in the tool tips, the wheel and a click on a name.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "characters/BlaeditFixture.h"
#include "characters/PictureColumn.h"
#include "characters/PropertyPanel.h"
#include "session/PictureBox.h"

TEST(PictureColumn, TheScrolledColumnChoosesWhatItShows) {
  BlaSession s(6);
  s.b().column->scroll->setValue(2);
  EXPECT_EQ(s.b().column->scroll->maximum(), 4);
  EXPECT_EQ(s.b().column->captions[0]->text(), "Lederharnisch");
  EXPECT_EQ(s.b().column->captions[1]->text(), "Brot");
  EXPECT_FALSE(s.b().column->pictures[2]->isVisible());
  s.Click(1);
  EXPECT_EQ(s.editor.SelIndex, 4);
  EXPECT_EQ(s.b().column->scroll->value(), 0) << "the slots start at the top";
  EXPECT_EQ(s.b().column->captions[0]->text(), "OK (Zurrück)");
}

TEST(PictureColumn, LongNamesAreWholeInTheToolTip) {
  BlaSession s(6);
  EXPECT_EQ(s.b().column->captions[0]->toolTip(), "Kurzschwert");
  EXPECT_EQ(s.b().column->captions[2]->toolTip(), "Lederharnisch");
}

TEST(PictureColumn, TheWheelScrollsThePictureColumnAndANameChoosesAsItsPictureDoes) {
  BlaSession s;
  for (int i = 0; i < 14; ++i) {
    s.dialogs.inputAnswers = {QStringLiteral("Figur %1").arg(i)};
    s.b().OnNewClicked();
  }
  ASSERT_EQ(s.game.CharacterCount(), 16);
  ASSERT_GT(s.b().column->scroll->maximum(), 3);
  const auto wheel = [&](QWidget* over, int dy) {
    QWheelEvent ev(QPointF(4, 4), QPointF(over->mapToGlobal(QPoint(4, 4))), QPoint(),
                   QPoint(0, dy), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &ev);
  };
  wheel(s.b().column->pictures[0], -120);
  EXPECT_EQ(s.b().column->scroll->value(), 1);
  wheel(s.b().column->captions[2], -240);
  EXPECT_EQ(s.b().column->scroll->value(), 3);
  wheel(s.b().column->pictures[1], 120);
  EXPECT_EQ(s.b().column->scroll->value(), 2);
  wheel(s.b().properties->valueBoxes[0], -120);  // the property grid keeps its own wheel
  EXPECT_EQ(s.b().column->scroll->value(), 2);

  // Entry 3 of the column is character 2 + 3 = 5: its name chooses it.
  ASSERT_TRUE(s.b().column->captions[2]->isVisible());
  const QString name = s.b().column->captions[2]->text();
  QTest::mouseClick(s.b().column->captions[2], Qt::LeftButton);
  EXPECT_EQ(s.editor.CharEditState, 1);
  EXPECT_EQ(s.editor.SelIndex, 5);
  EXPECT_EQ(QString::fromStdString(s.game.Characters[5].Name), name);
}
