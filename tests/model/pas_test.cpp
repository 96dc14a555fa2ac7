/*
 * Runs the default PAS state through performAnalysis and checks both the printed pane text and the
 * fields stored back in the state. It then shows that a PAS run succeeds with no pickers at all.
 */
#include "model/analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "model/strategy.h"

// The PAS family's formulas, through the run that evaluates them.
namespace {

using namespace veq::model;
using veq::model::testing::defaultState;
using veq::model::testing::paneText;
using veq::model::testing::ran;

TEST(PerformAnalysis, PasDefaults) {
  const RunResult r = ran(defaultState(StrategyKind::PasWithoutZoning));
  // Pane values are formatted text: p to six decimals, counts padded with spaces, times to two
  // decimals and throughput to one, so 57.4768 prints as 57.5.
  EXPECT_EQ(paneText(r.intermediate),
            "Parameter p of positive binomial|0.002483\n"
            "No. of aisles in one zone| 20 \n"
            "No. of SKUs/wave|1000.0\n"
            "No. of SKUs/wave/zone|1000.0\n");
  EXPECT_EQ(paneText(r.finals),
            "Serpentine travel time (min)|8.78\n"
            "Total extract time (min)|200.0\n"
            "Total labor time per order (min)|208.78\n"
            "Orders processed per hour...|57.5\n");
  const AnalysisState& st = r.state;
  EXPECT_NEAR(st.p, 0.0024827, 5e-8);
  EXPECT_EQ(st.skusPerWave, 1000);
  EXPECT_EQ(st.skusPerWaveZone, 1000);
  EXPECT_NEAR(value(st.travelTime), 8.78, 1e-12);
  EXPECT_NEAR(value(st.retrievalTime), 200, 1e-12);
  // The labor time is the travel time plus the extract time: 8.78 + 200 = 208.78.
  EXPECT_NEAR(st.laborTimePerBatch, 208.78, 1e-12);
  EXPECT_NEAR(st.ordersPerHour, 57.4768, 5e-5);
}

// With Npick 0 the result still holds a RunResult, so no picker check stands in the way of the PAS
// kinds.
TEST(PerformAnalysis, PasNeedsNoPickers) {
  AnalysisState st = defaultState(StrategyKind::PasWithoutZoning);
  st.Npick = 0;
  EXPECT_TRUE(std::holds_alternative<RunResult>(performAnalysis(st)));
}

}  // namespace
