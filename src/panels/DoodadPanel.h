// The doodad panel Panel(2) of Mainedit: chooses the doodad set and its bitmap, and edits the
// doodads' picture and mask rectangles; shows the doodads in a palette.
#pragma once
#include <array>
#include <optional>

#include "panels/PaletteStrip.h"
#include "panels/SidePanel.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class PaletteCell;

class DoodadPanel : public SidePanel {
  Q_OBJECT
 public:
  // Enters in the session whether the mask rectangle is being edited (DooMode(1)).
  explicit DoodadPanel(Editor& e, QWidget* parent = nullptr);
  ~DoodadPanel() override;

  // The controls, by their object names.
  QComboBox* Combo6;      // the game's doodad sets
  QToolButton* Command5;  // new doodad set
  QLabel* Label12;        // "Bitmap:"
  QComboBox* Combo7;      // the doodad set's bitmap
  QToolButton* Command4;  // add a doodad
  QToolButton* Command1;  // delete the selected doodad
  std::array<QToolButton*, 2> DooMode;  // the position boxes show the picture (0) or the mask (1)
  QButtonGroup* DooModeGroup;
  QLabel* Label10;        // "X:"
  QLineEdit* Text9;       // X or MaskX
  QLabel* Label11;        // "Y:"
  QLineEdit* Text10;      // Y or MaskY
  QLabel* Label13;        // "Breite:"
  QLineEdit* Text11;      // Width
  QLabel* Label14;        // "Höhe:"
  QLineEdit* Text12;      // Height
  QLabel* Label3;         // "Anim:"
  QLineEdit* Text8;       // Anim
  QScrollBar* VScroll4;   // scrolls the palette
  std::array<PaletteCell*, 10> Pal3;

  // The event handlers; the controls' signals call them.
  void Combo6Click();
  void Combo7Click();
  void DooModeClick();
  void Command4Click();
  void Command1Click();
  void Text9Change();
  void Text10Change();
  void Text11Change();
  void Text12Change();
  void ValueBoxLostFocus();  // Text9 to Text12
  void Text8Change();
  void Pal3MouseDown(int i, Qt::MouseButton button);
  void Pal3MouseMove(int i);
  void VScroll4Change();
  void OnBackgroundClicked() override;

  void Refresh(bool keepLists) override;
  void DrawPalette(bool relayout) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Field { X, Y, Width, Height };
  bool DoodadSetLoaded() const;
  void ChangeValue(Field field, QLineEdit* box);

  std::optional<PaletteStrip> palette_;
};
