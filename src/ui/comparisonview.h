#pragma once
// The comparison view: the two results grids and the results graph, showing
// what the window's run history holds. The grids and the graph are made just
// after the window is first painted, or at once when something needs them.

#include <QObject>
#include <QString>
#include <array>

#include "history/history.h"
#include "model/state.h"
#include "platform/files.h"

class QWidget;

namespace veq::ui {

class ResultsGraph;
class ResultsGrid;

class ComparisonView : public QObject {
  Q_OBJECT

 public:
  // `history` outlives the view.
  ComparisonView(QWidget* client, const history::History& history);

  // Makes the grids and the graph now if they are not there yet.
  void create();

  // Refills a family's grid after a run is recorded.
  void fill(history::Family family);
  // Shows the family's grid in its place and hides the other.
  void showGrid(history::Family family);
  void hideGrid(history::Family family);
  // Hides whichever grids were made.
  void hideGrids();
  void eraseGrid(history::Family family);

  // Whether either grid is on screen.
  bool gridVisible() const;
  bool graphVisible() const;
  // Shows the graph with the values of the family of `kind`.
  void drawGraph(model::StrategyKind kind);
  void placeGraph(bool enlarged);
  void hideGraph();
  // An index of the graph's 16-colour palette.
  void setGraphBackground(int index);
  // Written whole, or the reason it was not.
  platform::WriteResult saveGraphPicture(const QString& path);

 signals:
  void gridDoubleClicked(history::Family family);
  void exportRequested(history::Family family);
  void graphClicked();
  void graphEnlargeRequested();
  void graphNormalSizeRequested();
  void graphSavePictureRequested();

 private:
  ResultsGrid* grid(history::Family family);
  ResultsGraph* graph();

  QWidget* client_;
  const history::History& history_;
  std::array<ResultsGrid*, model::kFamilyCount> grids_{};  // indexed by family
  ResultsGraph* graph_ = nullptr;
};

}  // namespace veq::ui
