// The picture column of the character and item editor.
#include "characters/PictureColumn.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "characters/BlaeditLayout.h"
#include "characters/PictureSlots.h"
#include "render/Surface.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/PictureBox.h"

// Places ten picture boxes, their caption labels and a scroll bar on the window's client area and
// paints the rows from one doodad bitmap. The controls are children of client, so clicks and wheel
// turns on them come back here through signals and event filters. The positions set at
// construction are provisional: Draw stacks the rows again by the height of their pictures. Draw
// reads the scroll value and the editor's mode and step afresh, so it has to run again when one of
// them changes. The scroll range starts as 0 to 0 and has to be set from outside before the column
// can move.
PictureColumn::PictureColumn(Editor& e, QWidget* client, int top, int bottom)
    : QObject(client), e_(e), client_(client) {
  scroll = new QScrollBar(Qt::Vertical, client);
  scroll->setObjectName("VScroll1");
  scroll->setGeometry(kMargin, top, kScrollWidth, bottom - top - kMargin);
  scroll->setRange(0, 0);
  scroll->setSingleStep(1);
  scroll->setPageStep(1);

  const int left = kMargin + kScrollWidth + kMargin;
  for (int i = 0; i < kRows; ++i) {
    pictures[i] = new PictureBox(client);
    pictures[i]->setObjectName(QStringLiteral("Trev(%1)").arg(i));
    // rgb() carries the alpha value in its top byte; the mask leaves the plain 0xRRGGBB colour.
    pictures[i]->surface.background = client->palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    pictures[i]->surface.Clear();
    pictures[i]->setGeometry(left, top + i * 25, 32, 17);
    pictures[i]->hide();
    connect(pictures[i], &PictureBox::clicked, this, [this, i] { emit rowClicked(i); });
    pictures[i]->installEventFilter(this);  // the wheel over a picture scrolls the column
    captions[i] = new QLabel(client);
    captions[i]->setObjectName(QStringLiteral("Pel(%1)").arg(i));
    captions[i]->setGeometry(left + 32 + 8, top + i * 25, kColumnWidth - left - 40, 17);
    captions[i]->setWordWrap(true);
    captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captions[i]->hide();
    captions[i]->installEventFilter(this);  // a click on the name chooses as one on the picture
  }
  client->installEventFilter(this);  // the wheel over the picture column scrolls it
}

// Stacks the rows from the top of the scroll bar downwards, t being the top of the next one. With
// the bar at 40 and pictures 32 high, the rows start at 40, 80 and 120. A row that does not exist
// is hidden and takes no space.
void PictureColumn::Draw(const Surface& source, int panelLeft) {
  const Game& g = e_.game;
  QScrollBar* bar = scroll;
  const bool characters = e_.EditMode == kCharacterMode;
  const ::OneBasedList<Doodad>& frames = characters ? g.CharDoodadFrames : g.ItemDoodadFrames;
  const int doodadCount = characters ? g.CharDoodadCount() : g.ItemDoodadCount();
  // Lower bound for the height of a row with a frame. A frame 16 high needs 24 with its border,
  // which becomes 32 in the character doodad list and stays 24 elsewhere.
  const int smallest = characters && e_.CharEditState == 2 ? 32 : 17;
  const int emptyH = characters ? 32 : 17, emptyW = 17;
  const int v = bar->value();
  int t = bar->y();
  for (int i = 0; i < kRows; ++i) {
    PictureBox* pic = pictures[i];
    QLabel* label = captions[i];
    const ColumnRow row = RowOfColumn(e_, characters, v, i);
    if (!row.exists) {
      pic->hide();
      label->hide();
      continue;
    }
    pic->move(pic->x(), t);
    label->move(label->x(), t);
    Surface& s = pic->surface;
    // Frame 0, or a number beyond the loaded set, gets the empty box below, so the row keeps its
    // caption and can still be clicked.
    if (row.frame >= 1 && row.frame <= doodadCount && frames.Valid(row.frame)) {
      const Doodad& f = frames[row.frame];
      const int h = std::max(f.Height + 8, smallest);
      const int wd = std::max(0, f.Width + 8);
      pic->resize(wd, h);
      s.Resize(wd, h);
      s.Clear();
      // The mask goes first: where it is black it blackens the background, and the XOR then puts
      // the picture's colours there. In the opposite order the AND would wipe out the picture just
      // drawn.
      BitBlt(s, 2, 2, f.Width, f.Height, source, f.MaskX, f.MaskY, SRCAND);
      BitBlt(s, 2, 2, f.Width, f.Height, source, f.X, f.Y, SRCINVERT);
      s.Refresh();
    } else {
      pic->resize(emptyW, emptyH);
      s.Resize(emptyW, emptyH);
      s.Clear();
      s.Refresh();
    }
    label->setText(row.caption);
    // The column is narrow: a long name is cut on screen, so the whole of it is a hover away.
    label->setToolTip(row.caption);
    label->setGeometry(pic->x() + pic->width() + 8, t, label->width(), pic->height());
    if (e_.CharEditState == 2) {
      // In the doodad lists the caption reaches up to the property grid.
      const int reach = panelLeft - label->x();
      if (reach > 0) label->resize(reach, label->height());
    }
    // A row that would cross the bottom of the bar is hidden whole. t moves on past it too, so the
    // rows below start beyond the bar and stay hidden instead of sliding up into the gap.
    const bool fits = t + pic->height() <= bar->y() + bar->height();
    pic->setVisible(fits);
    label->setVisible(fits);
    t += pic->height() + 8;
  }
}

// Wheel turns over the client area count just left of kColumnWidth, those over a picture or
// caption anywhere. Handled events return true and go no further; the rest pass on to their
// widget.
bool PictureColumn::eventFilter(QObject* o, QEvent* ev) {
  const QEvent::Type t = ev->type();
  const bool picture = std::find(pictures, pictures + kRows, o) != pictures + kRows;
  const auto caption = std::find(captions, captions + kRows, o);
  if (t == QEvent::Wheel && (o == client_ || picture || caption != captions + kRows)) {
    auto* wheel = static_cast<QWheelEvent*>(ev);
    if (o != client_ || wheel->position().x() < kColumnWidth) {
      // One notch is 120 units, but fine wheels send less at a time. Three turns of 50 add up to
      // 150, which scrolls one step and keeps 30 for the next turn. The division rounds toward
      // zero, so turning the other way works alike.
      wheelRest_ += wheel->angleDelta().y();
      const int notches = wheelRest_ / 120;
      wheelRest_ -= notches * 120;
      // A positive turn is away from the user and moves toward the first entry; setValue keeps the
      // result within the range.
      if (notches != 0) scroll->setValue(scroll->value() - notches * scroll->singleStep());
      return true;
    }
  }
  if (caption != captions + kRows && t == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(ev);
    QLabel* label = *caption;
    // The pointer must still be over the label on release, so a press can be called off by sliding
    // away.
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      emit rowClicked(static_cast<int>(caption - captions));
      return true;
    }
  }
  return QObject::eventFilter(o, ev);
}
