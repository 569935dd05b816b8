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

  // The controls; beside each, its object name.
  QComboBox* doodadSetChoice;             // Combo6: the game's doodad sets
  QToolButton* newDoodadSetButton;        // Command5
  QLabel* bitmapCaption;                  // Label12: "Bitmap:"
  QComboBox* bitmapChoice;                // Combo7: the doodad set's bitmap
  QToolButton* addDoodadButton;           // Command4
  QToolButton* deleteDoodadButton;        // Command1: deletes the selected doodad
  // DooMode(i): the position boxes show the picture rectangle (0) or the mask (1).
  std::array<QToolButton*, 2> rectangleOptions;
  QButtonGroup* rectangleGroup;
  QLabel* xCaption;                       // Label10: "X:"
  QLineEdit* xBox;                        // Text9: X or MaskX
  QLabel* yCaption;                       // Label11: "Y:"
  QLineEdit* yBox;                        // Text10: Y or MaskY
  QLabel* widthCaption;                   // Label13: "Breite:"
  QLineEdit* widthBox;                    // Text11
  QLabel* heightCaption;                  // Label14: "Höhe:"
  QLineEdit* heightBox;                   // Text12
  QLabel* animCaption;                    // Label3: "Anim:"
  QLineEdit* animBox;                     // Text8
  QScrollBar* paletteBar;                 // VScroll4
  std::array<PaletteCell*, 10> paletteCells;  // Pal3(i)

  // The event handlers; the controls' signals call them.
  void OnDoodadSetChosen();
  void OnBitmapChosen();
  void OnRectangleChosen();
  void OnAddDoodadClicked();
  void OnDeleteDoodadClicked();
  void OnXEdited();
  void OnYEdited();
  void OnWidthEdited();
  void OnHeightEdited();
  void OnValueBoxLeft();  // the position and size boxes
  void OnAnimEdited();
  void OnPalettePressed(int i, Qt::MouseButton button);
  void OnPaletteHovered(int i);
  void OnPaletteScrolled();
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
