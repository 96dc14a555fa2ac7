#pragma once
// The window with helpers for the run comparison: runs told apart by their
// number of aisles, the two grids, the graph.

#include "ui/resultsgraph.h"
#include "ui/resultsgrid.h"
#include "ui/twips.h"
#include "window_fixture.h"

namespace veq::ui::testing {

class ResultsTest : public WindowTest {
 protected:
  // The grids and the graph are made just after the window's first paint.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<ResultsGraph*>() != nullptr; }));
  }

  ResultsGrid* grdS() const { return widget<ResultsGrid>("grdS"); }
  ResultsGrid* grdP() const { return widget<ResultsGrid>("grdP"); }
  ResultsGraph* graph() const { return widget<ResultsGraph>("grpResultsGraph1"); }

  // One run of the set-up family with this number of aisles (1..100).
  void runWithAisles(int aisles) const {
    type("txtI", QString::number(aisles));
    accept();
    run();
  }
  // Runs 1..count of the current family, run k with 10 + k aisles.
  void runs(int count, int first = 1) const {
    for (int k = first; k < first + count; ++k) runWithAisles(10 + k);
  }

  // The texts of one grid column, rows 0..rows-1.
  static QStringList column(const ResultsGrid* g, int c) {
    QStringList out;
    for (int r = 0; r < g->gridRowCount(); ++r) out << g->cellText(r, c);
    return out;
  }
  static QStringList row(const ResultsGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < 6; ++c) out << g->cellText(r, c);
    return out;
  }
  bool panesVisible() const {
    for (const char* name : {"lblInputValues", "lblIntValues", "lblFinalValues", "pctInputValues", "pctIntValues",
                             "pctFinalValues", "cmdInputValuesAccept"})
      if (widget(name)->isHidden()) return false;
    return true;
  }
  bool panesHidden() const {
    for (const char* name : {"lblInputValues", "lblIntValues", "lblFinalValues", "pctInputValues", "pctIntValues",
                             "pctFinalValues", "cmdInputValuesAccept"})
      if (!widget(name)->isHidden()) return false;
    return true;
  }
};

}  // namespace veq::ui::testing
