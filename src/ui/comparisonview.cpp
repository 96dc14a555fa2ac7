#include "ui/comparisonview.h"

#include <QEvent>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/resultsgraph.h"
#include "ui/resultsgrid.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

using history::Family;

// Where a family's grid waits hidden until first shown, and where it is shown.
struct GridPlace {
  QRect design;
  QRect shown;
};
constexpr std::array<GridPlace, model::kFamilyCount> kGridPlaces{{
    {twipsRect(240, 4560, 1575, 1575), twipsRect(3635, 0, 5875, 6500)},
    {twipsRect(2040, 4560, 1575, 1575), twipsRect(3635, 0, 5875, 5040)},
}};

constexpr QRect kGraphDesignPlace = twipsRect(3720, 3600, 1095, 735);
constexpr QRect kGraphNormal = twipsRect(3635, 4890, 1335, 1335);
constexpr QRect kGraphEnlarged = twipsRect(120, 150, 9375, 6105);

std::size_t indexOf(Family f) { return static_cast<std::size_t>(f); }

// Calls back once, on the first paint of the watched widget, then goes away.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QObject* parent, std::function<void()> onFirstPaint)
      : QObject(parent), onFirstPaint_(std::move(onFirstPaint)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && onFirstPaint_) {
      watched->removeEventFilter(this);
      std::exchange(onFirstPaint_, nullptr)();
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> onFirstPaint_;
};

}  // namespace

ComparisonView::ComparisonView(QWidget* client, const history::History& history) : client_(client), history_(history) {
  // The grids and the graph start hidden and cost a good part of the start-up
  // (the chart above all), so they are made just after the window is first
  // painted; anything that needs them before that makes them at once.
  client_->installEventFilter(
      new FirstPaintWatcher(client_, [this] { QTimer::singleShot(0, this, &ComparisonView::create); }));
}

void ComparisonView::create() {
  if (graph_) return;
  for (const Family f : model::kAllFamilies) {
    auto* g = new ResultsGrid(f, client_);
    g->setGeometry(kGridPlaces[indexOf(f)].design);
    g->hide();
    grids_[indexOf(f)] = g;
    connect(g, &ResultsGrid::gridDoubleClicked, this, [this, f] { emit gridDoubleClicked(f); });
    connect(g, &ResultsGrid::exportRequested, this, [this, f] { emit exportRequested(f); });
  }

  // Made last, so it lies over the grids and the panes.
  graph_ = new ResultsGraph(client_);
  graph_->setGeometry(kGraphDesignPlace);
  graph_->hide();
  connect(graph_, &ResultsGraph::clicked, this, &ComparisonView::graphClicked);
  connect(graph_, &ResultsGraph::doubleClicked, graph_, &QWidget::hide);
  connect(graph_, &ResultsGraph::enlargeRequested, this, &ComparisonView::graphEnlargeRequested);
  connect(graph_, &ResultsGraph::normalSizeRequested, this, &ComparisonView::graphNormalSizeRequested);
  connect(graph_, &ResultsGraph::savePictureRequested, this, &ComparisonView::graphSavePictureRequested);
}

ResultsGrid* ComparisonView::grid(Family f) {
  create();
  return grids_[indexOf(f)];
}

ResultsGraph* ComparisonView::graph() {
  create();
  return graph_;
}

void ComparisonView::fill(Family f) {
  // A cell shows at most six characters; its tooltip and Copy the whole number.
  grid(f)->setTexts(history::gridTexts(history_, f), history::fullTexts(history_, f),
                    history::runImplausibilities(history_, f));
}

void ComparisonView::showGrid(Family f) {
  ResultsGrid* shown = grid(f);
  shown->applyShownLayout();
  shown->show();
  for (const Family other : model::kAllFamilies)
    if (other != f) grid(other)->hide();
  shown->setGeometry(kGridPlaces[indexOf(f)].shown);
}

void ComparisonView::hideGrid(Family f) { grid(f)->hide(); }

void ComparisonView::hideGrids() {
  for (ResultsGrid* g : grids_)
    if (g) g->hide();
}

void ComparisonView::eraseGrid(Family f) { grid(f)->eraseData(); }

bool ComparisonView::gridVisible() const {
  for (const ResultsGrid* g : grids_)
    if (g && !g->isHidden()) return true;
  return false;
}

bool ComparisonView::graphVisible() const { return graph_ && !graph_->isHidden(); }

void ComparisonView::drawGraph(model::StrategyKind kind) {
  ResultsGraph* g = graph();
  // The family of the strategy chosen now, not the family of the last run.
  g->setValues(history::graphValues(history_, kind));
  g->show();
  // Raising repaints, so only a graph that something covers is raised.
  const QObjectList& siblings = client_->children();
  if (siblings.isEmpty() || siblings.constLast() != g) g->raise();
}

void ComparisonView::placeGraph(bool enlarged) {
  ResultsGraph* g = graph();
  g->setGeometry(enlarged ? kGraphEnlarged : kGraphNormal);
  g->setEnlarged(enlarged);
}

void ComparisonView::hideGraph() { graph()->hide(); }

void ComparisonView::setGraphBackground(int index) { graph()->setBackgroundIndex(index); }

platform::WriteResult ComparisonView::saveGraphPicture(const QString& path) { return graph()->savePicture(path); }

}  // namespace veq::ui
