/*
 * Runs the SOP and SWP formulas through performAnalysis. The two printed panes are checked against
 * exact text and the stored state to about six decimals. The defaults cover a many-pass solve. Ten
 * orders per batch cover the one-pass solve, where p keeps its start value 0.025 and theta is
 * exactly 1.
 */
#include "model/analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "model/strategy.h"

// The SOP/SWP family's formulas, through the run that evaluates them.
namespace {

using namespace veq::model;
using veq::model::testing::defaultState;
using veq::model::testing::paneText;
using veq::model::testing::ran;

TEST(PerformAnalysis, SopDefaults) {
  const RunResult r = ran(defaultState());
  // Counts print padded by spaces and fractions to six decimals, while the times in the finals
  // pane print to four decimals and throughput to one.
  EXPECT_EQ(paneText(r.intermediate),
            "Parameter p of positive binomial|0.002483\n"
            "No. of aisles in one zone| 20 \n"
            "Value of small s| 100 \n"
            "Value of small q|0.997517\n"
            "theta - fr. of non-empty orders|0.993067\n"
            "alpha|0.220089\n");
  EXPECT_EQ(paneText(r.finals),
            "Pick-aisle travel time (min)|1.9744\n"
            "Main-aisle travel time (min)|1.2477\n"
            "Total travel time (min)|3.2221\n"
            "Total retrieval time (min)|1.007\n"
            "Total labor time per batch (min)|4.2291\n"
            "Total labor time per order (min)|4.2291\n"
            "Orders processed per hour...|141.9\n"
            "Orders processed / hr / picker|14.2\n");
  // The figures chain up: pick-aisle 1.974400 plus main-aisle 1.247680 gives travel 3.222081 after
  // rounding. Adding retrieval 1.006981 gives the labor time 4.229062.
  const AnalysisState& st = r.state;
  EXPECT_NEAR(st.p, 0.0024827, 5e-8);
  EXPECT_EQ(st.aislesPerZone, 20);
  EXPECT_EQ(st.s, 100);
  EXPECT_NEAR(value(st.q), 0.997517, 5e-7);
  EXPECT_NEAR(value(st.theta), 0.993067, 5e-7);
  EXPECT_NEAR(value(st.alpha), 0.220089, 5e-7);
  EXPECT_NEAR(value(st.pickAisleTime), 1.974400, 5e-7);
  EXPECT_NEAR(value(st.mainAisleTime), 1.247680, 5e-7);
  EXPECT_NEAR(value(st.travelTime), 3.222081, 5e-7);
  EXPECT_NEAR(value(st.retrievalTime), 1.006981, 5e-7);
  EXPECT_NEAR(st.laborTimePerBatch, 4.229062, 5e-7);
  // With one order per batch, the labor time per order equals the labor time per batch.
  EXPECT_EQ(value(st.laborTimePerOrder), st.laborTimePerBatch);
  EXPECT_NEAR(st.ordersPerHour, 141.875, 5e-4);
  // In both runs, orders per hour equals 600 divided by the labor time per order, and the
  // per-picker figure is a tenth of it: 141.875 and 14.1875.
  EXPECT_NEAR(ordersPerHourPerPicker(r.state), 14.1875, 5e-5);
  EXPECT_TRUE(r.solverRan);
  // The state keeps the solver's last values: pNew equals p, pOld matches the SolverResult, and
  // oneMinusP is 1 minus that pOld.
  EXPECT_EQ(st.pNew, st.p);
  EXPECT_EQ(st.pOld, r.solver.pOld);
  EXPECT_EQ(value(st.oneMinusP), 1 - value(st.pOld));
}

TEST(PerformAnalysis, SwpTenOrdersPerBatch) {
  AnalysisState in = defaultState(StrategyKind::SwpWithoutZoning);
  in.Nch = 10;
  const RunResult r = ran(in);
  EXPECT_EQ(paneText(r.intermediate),
            "Parameter p of positive binomial|0.025\n"
            "No. of aisles in one zone| 20 \n"
            "Value of small s| 100 \n"
            "Value of small q|0.975\n"
            "theta - fr. of non-empty orders|1.\n"
            "alpha|0.920483\n");
  // Whole values print with a trailing point, as in "10." and theta's "1.".
  EXPECT_EQ(paneText(r.finals),
            "Pick-aisle travel time (min)|7.5639\n"
            "Main-aisle travel time (min)|1.5131\n"
            "Total travel time (min)|9.077\n"
            "Total retrieval time (min)|10.\n"
            "Total labor time per batch (min)|19.077\n"
            "Total labor time per order (min)|1.9077\n"
            "Orders processed per hour...|314.5\n"
            "Orders processed / hr / picker|31.5\n");
  const AnalysisState& st = r.state;
  EXPECT_EQ(st.p, 0.025);
  EXPECT_EQ(r.solver.passes, 1u);
  EXPECT_EQ(value(st.theta), 1);
  EXPECT_NEAR(value(st.alpha), 0.920483, 5e-7);
  EXPECT_NEAR(value(st.pickAisleTime), 7.563862, 5e-7);
  EXPECT_NEAR(value(st.mainAisleTime), 1.513089, 5e-7);
  EXPECT_EQ(value(st.retrievalTime), 10);
  EXPECT_NEAR(st.laborTimePerBatch, 19.076951, 5e-7);
  // Per order is per batch over ten orders: 19.076951 / 10 = 1.9076951.
  EXPECT_NEAR(value(st.laborTimePerOrder), 1.907695, 5e-7);
  EXPECT_NEAR(st.ordersPerHour, 314.516, 5e-4);
  EXPECT_NEAR(ordersPerHourPerPicker(r.state), 31.4516, 5e-5);
}

}  // namespace
