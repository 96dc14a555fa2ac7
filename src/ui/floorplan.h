#pragma once
// The picture box of the floor-plan sketch: white, with a sunken 3D border two
// pixels wide, holding the vertical separators between the pick aisles. The
// drawing is kept and painted again whenever the box is uncovered.

#include <QLine>
#include <QVector>
#include <QWidget>

namespace veq::ui {

class FloorPlan : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidthTwips = 3495;
  static constexpr int kHeightTwips = 1790;
  // The border takes this many pixels on every side; drawing coordinates
  // start inside it. With the box's 3495 twips this leaves 3495 - 4 * 15 =
  // 3435 twips of inner width.
  static constexpr int kBorderPx = 2;
  static constexpr int kLineTopTwips = 235;
  static constexpr int kLineBottomTwips = 1400;

  explicit FloorPlan(QWidget* parent = nullptr);

  // Clears the drawing, then draws the aisles - 1 separators that divide the
  // inner width into `aisles` aisles. Fewer than one aisle draws nothing.
  void draw(int aisles);
  void clearDrawing();

  // The separators, in twips from the inner top left corner.
  QVector<QLine> lines() const;
  // Spacing of the latest draw in twips; 0 when nothing is drawn.
  int step() const;
  int innerWidthTwips() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVector<QLine> lines_;
  int step_ = 0;
};

}  // namespace veq::ui
