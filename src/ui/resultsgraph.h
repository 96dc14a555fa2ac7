#pragma once
// The results graph (grpResultsGraph1): the productivity of the five run slots
// of a family as bars over the run axis. It shows what it was last given and
// draws nothing on its own; the window hands it new values when it draws.

#include <QChartView>
#include <array>
#include <utility>

#include "platform/files.h"
#include "ui/menutable.h"

class QAction;
class QActionGroup;
class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

namespace veq::ui {

// The graph's backgrounds: the palette index, the Tools menu's item (whose
// caption the graph's own right-click menu shows too) and the graph's action.
struct GraphBackground {
  int index;
  MenuId item;
  const char* objectName;
};
inline constexpr std::array<GraphBackground, 3> kGraphBackgrounds{{
    {0, MenuId::mnuGraphBackgroundColorBlack, "actGraphBackgroundBlack"},
    {9, MenuId::mnuGraphBackgroundColorBlue, "actGraphBackgroundBlue"},
    {15, MenuId::mnuGraphBackgroundColorWhite, "actGraphBackgroundWhite"},
}};

class ResultsGraph : public QChartView {
  Q_OBJECT

 public:
  explicit ResultsGraph(QWidget* parent = nullptr);

  // The five values, run slot 1 first.
  void setValues(const std::array<double, 5>& values);
  const std::array<double, 5>& values() const { return values_; }
  // The value axis's ends, and the bar drawn for a run slot (1..5): its value,
  // or the end of the axis for a value past it.
  std::pair<double, double> valueAxisRange() const;
  double barHeight(int slot) const;
  // The whole number behind bar index 0..4, shown while the pointer is on it.
  QString barToolTip(int index) const;

  // An index of the 16-colour palette: 0 black, 9 blue, 15 white. The text
  // turns white on dark backgrounds. Kept while the graph is hidden.
  void setBackgroundIndex(int index);
  int backgroundIndex() const { return backgroundIndex_; }
  static QColor paletteColor(int index);

  // Small fonts and margins for the normal size, the window's fonts enlarged.
  void setEnlarged(bool enlarged);
  bool isEnlarged() const { return enlarged_; }

  QString chartTitle() const;
  QString runAxisTitle() const;
  QString valueAxisTitle() const;
  QStringList runAxisLabels() const;

  // Writes a PNG of the graph as it is shown, whole or not at all.
  platform::WriteResult savePicture(const QString& path);

  QAction* backgroundAction(int index) const;
  QAction* sizeAction() const { return sizeAction_; }
  QAction* savePictureAction() const { return savePictureAction_; }

 signals:
  void clicked();
  void doubleClicked();
  void enlargeRequested();
  void normalSizeRequested();
  void savePictureRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void applyColors();
  void applyFonts();
  void updateRange();
  std::pair<double, double> niceRange() const;
  void updateDescription();

  std::array<double, 5> values_{};
  int backgroundIndex_ = 15;
  bool enlarged_ = false;
  bool pressed_ = false;
  QBarSet* bars_ = nullptr;
  QBarCategoryAxis* runAxis_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  QActionGroup* backgroundGroup_ = nullptr;
  std::array<QAction*, kGraphBackgrounds.size()> backgroundActions_{};
  QAction* sizeAction_ = nullptr;
  QAction* savePictureAction_ = nullptr;
};

}  // namespace veq::ui
