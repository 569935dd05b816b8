// The character and item editor window.
#include "characters/Blaedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "script/Game.h"
#include "workspace/Editor.h"
#include "workspace/PictureBox.h"
#include "workspace/WindowGeometry.h"

namespace {
constexpr int kMargin = 4;
constexpr int kColumnWidth = 130;  // left edge of Picture1
constexpr int kRowPitch = 15;
constexpr int kScrollWidth = 16;
}  // namespace

Blaedit::Blaedit(Editor& e)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      e_(e) {
  setObjectName("Blaedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);

  Client = new QWidget(this);
  Client->setObjectName("Client");
  setCentralWidget(Client);

  Datei = BuildFileMenu(e, this, menuBar()->addMenu(QStringLiteral("Datei")),
                        EditorWindow::Blaedit);
  Ansicht = menuBar()->addMenu(QStringLiteral("Ansicht"));
  Ansicht->setObjectName("AnsichtMnu");
  AniMnu = Ansicht->addAction(QStringLiteral("Animation"));
  AniMnu->setObjectName("AniMnu");
  AniMnu->setCheckable(true);
  AniMnu->setChecked(true);

  const QSize outer = DesignedClientSize(5550, 4695);
  const int clientH = outer.height() - menuBar()->sizeHint().height();
  const int clientW = outer.width();

  Combo1 = new QComboBox(Client);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(kMargin, kMargin, kColumnWidth - 2 * kMargin, 22);

  const int buttonW = (kColumnWidth - 3 * kMargin) / 2;
  Command1 = new QPushButton(QStringLiteral("Neu"), Client);
  Command1->setObjectName("Command1");
  Command1->setGeometry(kMargin, 30, buttonW, 23);
  Command2 = new QPushButton(QStringLiteral("Löschen"), Client);
  Command2->setObjectName("Command2");
  Command2->setGeometry(2 * kMargin + buttonW, 30, buttonW, 23);
  Command2->setEnabled(false);

  const int columnTop = 58;
  VScroll1 = new QScrollBar(Qt::Vertical, Client);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(kMargin, columnTop, kScrollWidth, clientH - columnTop - kMargin);
  VScroll1->setRange(0, 0);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(1);

  const int trevLeft = kMargin + kScrollWidth + kMargin;
  for (int i = 0; i < 10; ++i) {
    Trev[i] = new PictureBox(Client);
    Trev[i]->setObjectName(QStringLiteral("Trev(%1)").arg(i));
    Trev[i]->surface.background = palette().color(QPalette::Button);
    Trev[i]->surface.Clear();
    Trev[i]->setGeometry(trevLeft, columnTop + i * 25, 32, 17);
    Trev[i]->hide();
    Pel[i] = new QLabel(Client);
    Pel[i]->setObjectName(QStringLiteral("Pel(%1)").arg(i));
    Pel[i]->setGeometry(trevLeft + 32 + 8, columnTop + i * 25, kColumnWidth - trevLeft - 40, 17);
    Pel[i]->setWordWrap(true);
    Pel[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Pel[i]->hide();
  }

  Picture1 = new QFrame(Client);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  // Opaque, so that a long caption of the picture column ends at its edge.
  Picture1->setAutoFillBackground(true);
  Picture1->setGeometry(kColumnWidth, 0, clientW - kColumnWidth, clientH);

  const int rowsTop = kMargin;
  const int laberW = 100;
  const int texW = Picture1->width() - laberW - kScrollWidth - 3 * kMargin;
  for (int i = 0; i < 10; ++i) {
    Laber[i] = new QLabel(Picture1);
    Laber[i]->setObjectName(QStringLiteral("Laber(%1)").arg(i));
    Laber[i]->setGeometry(kMargin, rowsTop + i * kRowPitch, laberW, kRowPitch);
    Tex[i] = new QLineEdit(Picture1);
    Tex[i]->setObjectName(QStringLiteral("Tex(%1)").arg(i));
    Tex[i]->setGeometry(kMargin + laberW, rowsTop + i * kRowPitch, texW, kRowPitch);
    Tex[i]->setEnabled(false);
  }
  VScroll2 = new QScrollBar(Qt::Vertical, Picture1);
  VScroll2->setObjectName("VScroll2");
  VScroll2->setGeometry(kMargin + laberW + texW + kMargin, rowsTop, kScrollWidth,
                        10 * kRowPitch);
  VScroll2->setRange(0, 0);
  VScroll2->setSingleStep(1);
  VScroll2->setPageStep(1);

  const int helpTop = rowsTop + 10 * kRowPitch + kMargin;
  const int helpH = Picture1->height() - helpTop - kMargin;
  Label1 = new QLabel(Picture1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(kMargin, helpTop, 225, helpH);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  List1 = new QListWidget(Picture1);
  List1->setObjectName("List1");
  List1->setGeometry(kMargin + 129 + kMargin, helpTop,
                     Picture1->width() - (129 + 3 * kMargin), helpH);
  List1->hide();

  Picture4 = new SurfaceView(Client);
  Picture4->setObjectName("Picture4");
  Picture4->hide();
  Picture4->surface.Empty();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(250);

  setFixedSize(outer);
}

bool Blaedit::LoadPicture4(const std::string& bitmap) {
  const bool ok = LoadPictureAsset(Picture4->surface, e_.game.GameRoot, bitmap);
  // The box sizes itself to its picture, so its own size never crops the bitmap.
  Picture4->setGeometry(0, 0, Picture4->surface.Width(), Picture4->surface.Height());
  return ok;
}

void Blaedit::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) QuitProgram(e_);
}
