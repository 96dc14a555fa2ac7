// Results grids, results graph and the grid export.
#include <QAction>
#include <QDir>
#include <QTimer>
#include <functional>
#include <utility>

#include "format/numberforms.h"
#include "ui/mainwindow.h"
#include "ui/resultsgraph.h"
#include "ui/resultsgrid.h"
#include "ui/twips.h"
#include "ui/wholefile.h"

namespace veq::ui {

namespace {

using history::Family;

// What differs between the two grids and their commands.
struct GridSetup {
  QRect designPlace;  // hidden there until first shown
  QRect shownPlace;
  const char* eraseTitle;
  const char* exportTitle;
  const char* exportName;
  std::array<const char*, 3> itemsEnabledByFirstRun;  // none for SOP/SWP
};

const GridSetup& setupOf(Family f) {
  static const GridSetup kSopSwp{twipsRect(240, 4560, 1575, 1575), twipsRect(3635, 0, 5875, 6500),
                                 "SOP/SWP Grid Erase",            "SOP/SWP Results Grid...",
                                 "sop-swp-results.txt",           {}};
  static const GridSetup kPas{twipsRect(2040, 4560, 1575, 1575),
                              twipsRect(3635, 0, 5875, 5040),
                              "PAS Grid Erase",
                              "PAS Results Grid...",
                              "pas-results.txt",
                              {"mnuPASGrid", "mnuPASGridOff", "mnuPASGridErase"}};
  return f == Family::Pas ? kPas : kSopSwp;
}

const QRect kGraphDesignPlace = twipsRect(3720, 3600, 1095, 735);
const QRect kGraphNormal = twipsRect(3635, 4890, 1335, 1335);
const QRect kGraphEnlarged = twipsRect(120, 150, 9375, 6105);

constexpr int kBlack = 0;
constexpr int kBlue = 9;
constexpr int kWhite = 15;

const QString kCancelled = QStringLiteral("You cancelled the dialog box!");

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

struct MainWindow::ResultsPart {
  ResultsGrid* grdS = nullptr;
  ResultsGrid* grdP = nullptr;
  ResultsGraph* grpResultsGraph1 = nullptr;

  ResultsGrid* grid(Family f) const { return f == Family::Pas ? grdP : grdS; }

  static ResultsGrid* grid(MainWindow& w, Family f) {
    w.createResultsWidgets();
    return w.results_->grid(f);
  }
  static ResultsGraph* graph(MainWindow& w) {
    w.createResultsWidgets();
    return w.results_->grpResultsGraph1;
  }

  static void showGrid(MainWindow& w, Family f) {
    ResultsGrid* shown = grid(w, f);
    ResultsGrid* other = grid(w, f == Family::Pas ? Family::SopSwp : Family::Pas);
    shown->applyShownLayout();
    shown->show();
    other->hide();
    shown->setGeometry(setupOf(f).shownPlace);
    w.HideResultPanes();
  }

  static void hideGrid(MainWindow& w, Family f) {
    grid(w, f)->hide();
    w.ShowResultPanes();
  }

  static void eraseGrid(MainWindow& w, Family f) {
    const Answer answer = w.showMessage(QStringLiteral("Are you sure you want to erase grid?"),
                                        QString::fromLatin1(setupOf(f).eraseTitle), Buttons::YesNo,
                                        Icon::Critical, Answer::Yes);
    if (answer == Answer::Yes) grid(w, f)->eraseData();
  }

  // The export of a whole grid: written completely to the chosen file or not
  // at all. Only a cancelled dialog is reported as such.
  static void exportGrid(MainWindow& w, Family f) {
    w.history_.of(f).exportColumn = 1;
    const GridSetup& s = setupOf(f);
    const std::optional<QString> name =
        w.files().saveFileName(&w, QString::fromLatin1(s.exportTitle), QString::fromLatin1(s.exportName),
                               QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!name || name->isEmpty()) {
      w.showMessage(kCancelled);
      return;
    }
    const QString reason = writeWholeFile(*name, QByteArray::fromStdString(history::exportFile(w.history_, f)));
    if (!reason.isEmpty()) {
      w.showMessage(QStringLiteral("The results could not be written to %1: %2.")
                        .arg(QDir::toNativeSeparators(*name), reason),
                    QStringLiteral("Export Results Grid..."), Buttons::Ok, Icon::Warning);
    }
  }

  static void placeGraph(MainWindow& w, bool enlarged) {
    ResultsGraph* g = graph(w);
    g->setGeometry(enlarged ? kGraphEnlarged : kGraphNormal);
    g->setEnlarged(enlarged);
  }

  static void savePicture(MainWindow& w) {
    const std::optional<QString> name = w.files().saveFileName(
        &w, QStringLiteral("Save Picture..."), QStringLiteral("results-graph.png"),
        QStringLiteral("PNG images (*.png)"));
    if (!name || name->isEmpty()) return;
    const QString error = graph(w)->savePicture(*name);
    if (!error.isEmpty()) {
      w.showMessage(QStringLiteral("The picture could not be written to %1: %2.")
                        .arg(QDir::toNativeSeparators(*name), error),
                    QStringLiteral("Save Picture..."), Buttons::Ok, Icon::Warning);
    }
  }
};

void MainWindow::ResultsPartDeleter::operator()(ResultsPart* part) const { delete part; }

void MainWindow::initResultsPart() {
  results_.reset(new ResultsPart);
  // The grids and the graph start hidden and cost a good part of the start-up
  // (the chart above all), so they are made just after the window is first
  // painted; anything that needs them before that makes them at once.
  client_->installEventFilter(new FirstPaintWatcher(client_, [this] {
    QTimer::singleShot(0, this, &MainWindow::createResultsWidgets);
  }));
}

void MainWindow::createResultsWidgets() {
  if (results_->grdS) return;
  for (const Family f : {Family::SopSwp, Family::Pas}) {
    auto* g = new ResultsGrid(f, client_);
    g->setGeometry(setupOf(f).designPlace);
    g->hide();
    (f == Family::Pas ? results_->grdP : results_->grdS) = g;
    // grdS_DblClick, grdP_DblClick: the family's Off command.
    connect(g, &ResultsGrid::gridDoubleClicked, this, [this, f] { ResultsPart::hideGrid(*this, f); });
    connect(g, &ResultsGrid::exportRequested, this, [this, f] { ResultsPart::exportGrid(*this, f); });
  }

  // Made last, so it lies over the grids and the panes.
  auto* graph = new ResultsGraph(client_);
  graph->setGeometry(kGraphDesignPlace);
  graph->hide();
  results_->grpResultsGraph1 = graph;
  // grpResultsGraph1_Click, grpResultsGraph1_DblClick.
  connect(graph, &ResultsGraph::clicked, this, [this] {
    ResultsPart::placeGraph(*this, false);
    drawResultsGraph();
  });
  connect(graph, &ResultsGraph::doubleClicked, graph, &QWidget::hide);
  connect(graph, &ResultsGraph::enlargeRequested, this, &MainWindow::mnuEnlargedGraph_Click);
  connect(graph, &ResultsGraph::normalSizeRequested, this, &MainWindow::mnuResultsGraph_Click);
  connect(graph, &ResultsGraph::savePictureRequested, this, [this] { ResultsPart::savePicture(*this); });
}

void MainWindow::fillResultsGrid(Family family) {
  const history::GridTexts texts = history::gridTexts(history_, family);
  // A cell shows at most six characters; its tooltip shows the whole number.
  history::GridTexts toolTips{};
  const history::RunHistoryTable& table = history_.table(family);
  for (int row = 1; row <= history::historyColumns(family); ++row)
    for (int slot = 1; slot < history::kGridColumns; ++slot)
      if (!texts[row][slot].empty()) toolTips[row][slot] = format::numberText(table.at(slot, row));
  ResultsPart::grid(*this, family)->setTexts(texts, toolTips);

  // The PAS comparison becomes reachable once there is a PAS run to compare.
  for (const char* item : setupOf(family).itemsEnabledByFirstRun)
    if (item) action(item)->setEnabled(true);
}

bool MainWindow::resultsGraphVisible() const {
  return results_->grpResultsGraph1 && !results_->grpResultsGraph1->isHidden();
}

void MainWindow::drawResultsGraph() {
  ResultsGraph* g = ResultsPart::graph(*this);
  // The family of the strategy chosen now, not the family of the last run.
  g->setValues(history::graphValues(history_, state_.strategyKind));
  g->show();
  // Raising repaints, so only a graph that something covers is raised.
  const QObjectList& siblings = client_->children();
  if (siblings.isEmpty() || siblings.constLast() != g) g->raise();
}

void MainWindow::mnuSOPSWPGrid_Click() { ResultsPart::showGrid(*this, Family::SopSwp); }
void MainWindow::mnuSOPSWPGridOff_Click() { ResultsPart::hideGrid(*this, Family::SopSwp); }
void MainWindow::mnuPASGrid_Click() { ResultsPart::showGrid(*this, Family::Pas); }
void MainWindow::mnuPASGridOff_Click() { ResultsPart::hideGrid(*this, Family::Pas); }
void MainWindow::mnuSOPSWPGridErase_Click() { ResultsPart::eraseGrid(*this, Family::SopSwp); }
void MainWindow::mnuPASGridErase_Click() { ResultsPart::eraseGrid(*this, Family::Pas); }

void MainWindow::mnuResultsGraph_Click() {
  ResultsPart::placeGraph(*this, false);
  drawResultsGraph();
}

void MainWindow::mnuEnlargedGraph_Click() {
  ResultsPart::placeGraph(*this, true);
  drawResultsGraph();
}

void MainWindow::mnuHideResutsGraph_Click() {
  ResultsPart::placeGraph(*this, false);
  ResultsPart::graph(*this)->hide();
}

void MainWindow::mnuGraphBackgroundColorBlack_Click() { ResultsPart::graph(*this)->setBackgroundIndex(kBlack); }
void MainWindow::mnuGraphBackgroundColorBlue_Click() { ResultsPart::graph(*this)->setBackgroundIndex(kBlue); }
void MainWindow::mnuGraphBackgroundColorWhite_Click() { ResultsPart::graph(*this)->setBackgroundIndex(kWhite); }

void MainWindow::mnuSOPSWPResultsGrid_Click() { ResultsPart::exportGrid(*this, Family::SopSwp); }
void MainWindow::mnuPASResultsGrid_Click() { ResultsPart::exportGrid(*this, Family::Pas); }

}  // namespace veq::ui
