/*
 * Tests implausibility, which looks over a finished RunResult and returns the first reason it
 * finds as one sentence, or nothing when the run is in range. A hand-built run with every value
 * positive is changed one field at a time. Cases with two wrong values show the order in which the
 * checks run. The last test drives performAnalysis on real inputs until it produces a negative
 * main-aisle time.
 */
#include "model/plausibility.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace veq::model {
namespace {

// This reason is matched in full, while the other cases check only how the reason starts.
constexpr std::string_view kMainAisleNegative =
    "Main-aisle travel time is negative: fewer than one aisle visit per zone tour is outside the model's range; "
    "use fewer zones or larger batches.";

// A run whose every time and throughput is positive, 3 zones and 9 pickers.
RunResult plausibleRun(StrategyKind kind = StrategyKind::SopWithZoning) {
  // Nine pickers over three zones is a multiple, so the picker checks pass as well as the range
  // checks.
  RunResult run;
  run.state = testing::defaultState(kind);
  AnalysisState& s = run.state;
  s.Nz = 3;
  s.Npick = 9;
  s.pickAisleTime = 1;
  s.mainAisleTime = 0.5;
  s.travelTime = 1.5;
  s.retrievalTime = 2;
  s.laborTimePerBatch = 3.5;
  s.laborTimePerOrder = 3.5;
  s.ordersPerHour = 150;
  return run;
}

TEST(Plausibility, FirstReasonInOrder) {
  struct Case {
    const char* name;
    void (*change)(AnalysisState&);
    std::string_view starts;  // empty: plausible
  };
  // A zero value reads "is 0" and a negative one reads "is negative". Where two values are wrong,
  // the expected start shows which check runs first: the pick aisle before the main aisle, and any
  // out-of-range value before the picker checks.
  const Case cases[] = {
      {"every value positive, pickers a multiple of the zones", [](AnalysisState&) {}, ""},
      {"main aisle negative", [](AnalysisState& s) { s.mainAisleTime = -0.43; }, kMainAisleNegative},
      {"main aisle 0", [](AnalysisState& s) { s.mainAisleTime = 0; }, "Main-aisle travel time is 0: "},
      {"pick aisle comes before main aisle", [](AnalysisState& s) { s.pickAisleTime = 0, s.mainAisleTime = -1; },
       "Pick-aisle travel time is 0: "},
      {"travel time", [](AnalysisState& s) { s.travelTime = -0.1; }, "Travel time is negative: "},
      {"retrieval time", [](AnalysisState& s) { s.retrievalTime = 0; }, "Retrieval time is 0: "},
      {"labor time per batch", [](AnalysisState& s) { s.laborTimePerBatch = -2; }, "Labor time is negative: "},
      {"labor time per order", [](AnalysisState& s) { s.laborTimePerOrder = 0; }, "Labor time per order is 0: "},
      {"orders per hour", [](AnalysisState& s) { s.ordersPerHour = -5; }, "Orders per hour is negative: "},
      {"fewer pickers than zones", [](AnalysisState& s) { s.Npick = 2; }, "No. of pickers is below the no. of zones: "},
      {"pickers not a multiple of the zones", [](AnalysisState& s) { s.Npick = 7, s.Nz = 4; },
       "No. of pickers is not a multiple of the no. of zones: "},
      {"a value outside the range comes before the pickers",
       [](AnalysisState& s) { s.Npick = 7, s.Nz = 4, s.mainAisleTime = -0.43; }, kMainAisleNegative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = plausibleRun();
    c.change(run.state);
    const auto found = implausibility(run);
    // value_or("") gives a view that can be streamed into a failure message even when no reason
    // was found.
    const std::string_view reason = found.value_or("");
    if (c.starts.empty()) {
      EXPECT_FALSE(found.has_value()) << reason;
    } else {
      // ASSERT_TRUE returns from the whole test, so the cases after a missing reason are not run.
      ASSERT_TRUE(found.has_value());
      EXPECT_TRUE(reason.starts_with(c.starts)) << reason;
      EXPECT_TRUE(reason.ends_with(".")) << reason;
      // Every reason must hold "; " before its advice on what to change.
      EXPECT_NE(reason.find("; "), std::string_view::npos) << "says what to change: " << reason;
    }
  }
}

// For the PAS kinds, negative aisle times and two pickers over three zones raise nothing, yet a
// negative travel time is still reported.
TEST(Plausibility, PasHasNoPickerCheckAndNoAisleTimes) {
  RunResult run = plausibleRun(StrategyKind::PasWithZoning);
  run.state.Npick = 2;
  run.state.pickAisleTime = -1;
  run.state.mainAisleTime = -1;
  EXPECT_FALSE(implausibility(run).has_value());
  run.state.travelTime = -1;
  EXPECT_TRUE(implausibility(run).value_or("").starts_with("Travel time is negative: "));
}

// S 3000, four zones and seven pickers make performAnalysis return a negative main-aisle time.
// That is reported instead of the picker multiple, which is also wrong here. Three zones and nine
// pickers on the same S give no reason at all.
TEST(Plausibility, TheRunOfFourZonesAndSevenPickers) {
  AnalysisState state = testing::defaultState(StrategyKind::SopWithZoning);
  state.S = 3000;
  state.Nz = 4;
  state.Npick = 7;
  const auto run = performAnalysis(state);
  ASSERT_TRUE(std::holds_alternative<RunResult>(run));
  EXPECT_LT(*std::get<RunResult>(run).state.mainAisleTime, 0);
  EXPECT_EQ(implausibility(std::get<RunResult>(run)), std::optional<std::string_view>(kMainAisleNegative));
  state.Nz = 3;
  state.Npick = 9;
  EXPECT_FALSE(implausibility(std::get<RunResult>(performAnalysis(state))).has_value());
}

}  // namespace
}  // namespace veq::model
