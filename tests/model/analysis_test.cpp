/*
 * Tests performAnalysis, which runs the chosen strategy's formulas on an AnalysisState. It returns
 * either a RunResult, holding the final state, the intermediate and final pane lines and whether
 * the solver ran, or a RunError carrying a message for the user. The cases cover runs without pane
 * texts, inputs that skip the solver, round-half-to-even counts, negative but real results, the
 * layout with no strategy, the full set of error messages, and inputs below acceptance's minimums
 * that still run.
 */
#include "model/analysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixtures.h"
#include "model/results.h"
#include "model/strategy.h"

namespace {

using namespace veq::model;
using veq::model::testing::defaultState;
using veq::model::testing::paneText;
using veq::model::testing::ran;

// With PaneTexts::Skipped the run builds no pane lines, yet every value listed by resultValues
// must equal the one from the full run, for an SOP, an SWP and a PAS strategy.
TEST(PerformAnalysis, WithoutPaneTextsEveryValueIsTheSame) {
  for (const auto kind : {StrategyKind::SopWithoutZoning, StrategyKind::SwpWithZoning, StrategyKind::PasWithZoning}) {
    SCOPED_TRACE(static_cast<int>(kind));
    AnalysisState st = defaultState();
    st.strategyKind = kind;
    st.Nz = 2;
    st.Nch = kind == StrategyKind::SopWithoutZoning ? 1 : 10;
    const RunResult full = ran(st);
    auto skipped = performAnalysis(st, PaneTexts::Skipped);
    ASSERT_TRUE(std::holds_alternative<RunResult>(skipped));
    const RunResult& bare = std::get<RunResult>(skipped);
    EXPECT_TRUE(bare.intermediate.empty());
    EXPECT_TRUE(bare.finals.empty());
    EXPECT_FALSE(full.finals.empty());
    // Each ResultValue reads one number out of a RunResult, and its name is streamed so a mismatch
    // says which result differs.
    for (const ResultValue& value : resultValues()) EXPECT_EQ(value.read(bare), value.read(full)) << value.name;
  }
}

// With one SKU per order, p is set to 1 directly instead of being solved for. That is why
// solverRan is false and pOld keeps the 0.3 placed in it beforehand.
TEST(PerformAnalysis, DegenerateCasesSkipTheSolver) {
  AnalysisState sop = defaultState();
  sop.n = 1;
  sop.pOld = 0.3;  // the solver's working values stay as they were
  const RunResult r = ran(sop);
  EXPECT_FALSE(r.solverRan);
  EXPECT_EQ(r.state.p, 1);
  EXPECT_EQ(r.state.pOld, 0.3);
  EXPECT_EQ(r.intermediate[0].value, "1.");
  EXPECT_EQ(r.intermediate[3].value, std::nullopt);  // q = 0
  EXPECT_EQ(r.intermediate[4].value, "1.");
  EXPECT_EQ(r.intermediate[5].value, "1.");

  // PAS tests n alone, whatever the orders per batch.
  AnalysisState pas = defaultState(StrategyKind::PasWithZoning);
  pas.n = 1;
  pas.Nch = 3;
  const RunResult rp = ran(pas);
  EXPECT_FALSE(rp.solverRan);
  EXPECT_EQ(rp.state.p, 1);
  // SKUs per wave is Nw x n x Nch = 200 x 1 x 3 = 600. It is computed even though the solver was
  // skipped.
  EXPECT_EQ(rp.state.skusPerWave, 600);
}

// Aisles per zone and, for PAS, SKUs per wave and zone are rounded half to even. I/Nz of 2.5 gives
// 2 and 3.5 gives 4. 20 aisles over 3 zones is 6.67, which gives 7. Under PAS, 200 x 5 x 1 = 1000
// SKUs per wave over 3 zones is 333.3, which gives 333. One order of 5 or 7 SKUs over 2 zones
// gives 2.5 and 3.5, which give 2 and 4.
TEST(PerformAnalysis, RoundingToTheEvenNeighbour) {
  struct Case {
    const char* name;
    StrategyKind kind;
    std::int32_t I;
    std::int16_t Nz;
    std::int32_t Nw;
    double n;
    std::int16_t aislesPerZone;
    std::int32_t skusPerWaveZone;  // PAS only
  };
  const auto sop = StrategyKind::SopWithZoning;
  const auto pas = StrategyKind::PasWithZoning;
  const Case cases[] = {
      {"I / Nz = 2.5 gives 2", sop, 5, 2, 200, 5, 2, 0},
      {"I / Nz = 3.5 gives 4", sop, 7, 2, 200, 5, 4, 0},
      {"20 aisles in 3 zones give 7", pas, 20, 3, 200, 5, 7, 333},
      {"SKUs per wave and zone 2.5 give 2", pas, 20, 2, 1, 5, 10, 2},
      {"SKUs per wave and zone 3.5 give 4", pas, 20, 2, 1, 7, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultState(c.kind);
    st.I = c.I;
    st.Nz = c.Nz;
    st.Nw = c.Nw;
    st.n = c.n;
    const RunResult r = ran(st);
    EXPECT_EQ(r.state.aislesPerZone, c.aislesPerZone);
    if (familyOf(c.kind) == Family::Pas) {
      EXPECT_EQ(r.state.skusPerWaveZone, c.skusPerWaveZone);
    }
  }
  // The serpentine time is that of the rounded 7 aisles.
  AnalysisState st = defaultState(StrategyKind::PasWithZoning);
  st.Nz = 3;
  // Serpentine time is (a/v)(aisles - 0.5) + (d/v)(aisles) with the rounded 7 aisles. With a=10,
  // d=100 and v=250 that is 0.04x6.5 + 0.4x7 = 3.06.
  EXPECT_EQ(value(ran(st).state.travelTime), (10.0 / 250) * (7 - 0.5) + (100.0 / 250) * 7);
}

TEST(PerformAnalysis, UnrealisticButRealValuesAreKept) {
  // Fewer SKUs per batch than zones: theta / alpha nears S / s and the
  // main-aisle time turns negative.
  AnalysisState st = defaultState(StrategyKind::SopWithZoning);
  st.Nz = 10;
  st.n = 2;
  const RunResult r = ran(st);
  EXPECT_LT(value(r.state.mainAisleTime), 0);
  EXPECT_EQ(r.finals[1].value->front(), '-');
}

TEST(PerformAnalysis, NoStrategyRunsSopSwp) {
  // With StrategyKind::None the pane has the SOP/SWP layout: 6 intermediate lines and 8 final
  // lines.
  const RunResult r = ran(defaultState(StrategyKind::None));
  EXPECT_EQ(r.intermediate.size(), 6u);
  EXPECT_EQ(r.finals.size(), 8u);
}

// Each case breaks one input and expects the exact RunError text, which names the box, its range
// and what to change.
TEST(PerformAnalysis, FailedRuns) {
  struct Case {
    const char* name;
    StrategyKind kind;
    std::function<void(AnalysisState&)> edit;
    const char* message;
  };
  const auto sop = StrategyKind::SopWithZoning;
  const auto pas = StrategyKind::PasWithZoning;
  const Case cases[] = {
      {"no aisles", sop, [](AnalysisState& s) { s.I = 0; },
       "The number of aisles must be at least 1 for a run; enter 1 to 100 in box 1 and accept the inputs "
       "again."},
      {"no SKUs", sop, [](AnalysisState& s) { s.S = 0; },
       "The number of SKUs in the system must be at least 1 for a run; enter 12 to 20000 in box 2 and "
       "accept the inputs again."},
      {"negative SKUs", pas, [](AnalysisState& s) { s.S = -1; },
       "The number of SKUs in the system must be at least 1 for a run; enter 12 to 20000 in box 2 and "
       "accept the inputs again."},
      {"infinite speed", sop, [](AnalysisState& s) { s.v = std::numeric_limits<double>::infinity(); },
       "Box 5, Picker speed (ft/min), holds no real number; enter 1 to 2500 in it and accept the inputs "
       "again."},
      {"fatigue factor not a number, PAS", pas,
       [](AnalysisState& s) { s.Lff = std::numeric_limits<double>::quiet_NaN(); },
       "Box 11, Labor Fatigue Factor, holds no real number; enter 0 to 10 in it and accept the inputs "
       "again."},
      {"aisle length minus infinity", pas, [](AnalysisState& s) { s.d = -std::numeric_limits<double>::infinity(); },
       "Box 3, Length of aisle (ft), holds no real number; enter 1 to 5000 in it and accept the inputs "
       "again."},
      {"no speed", sop, [](AnalysisState& s) { s.v = 0; },
       "The picker speed must be above 0 for a run; enter 1 to 2500 in box 5 and accept the inputs again."},
      {"negative zones", sop, [](AnalysisState& s) { s.Nz = -1; },
       "The number of zones must be at least 1 for a run; enter 1 to 100 in box 6 and accept the inputs "
       "again."},
      {"no orders per batch", sop, [](AnalysisState& s) { s.Nch = 0; },
       "The number of orders per batch must be above 0 for a run; enter 1 to 900 in box 7 and accept the "
       "inputs again."},
      {"no SKUs per order", pas, [](AnalysisState& s) { s.n = 0; },
       "The average number of SKUs per order must be above 0 for a run; enter 1 to 2000 in box 10 and "
       "accept the inputs again."},
      {"no pickers", sop, [](AnalysisState& s) { s.Npick = 0; },
       "The number of pickers must be at least 1 for a run; enter 1 to 100 in box 12 and accept the inputs "
       "again."},
      {"no orders per wave", pas, [](AnalysisState& s) { s.Nw = 0; },
       "The number of orders per wave must be at least 1 for a run; enter 1 to 1000 in box 12 and accept "
       "the inputs again."},
      {"a batch asks for more SKUs than there are", sop, [](AnalysisState& s) { s.Nch = 500; },
       "No positive-binomial parameter p exists for these inputs: one batch asks for more SKUs (n x Nch = "
       "2500) than the system holds (S = 2000); lower the SKUs per order (box 10) or the orders per batch "
       "(box 7), or raise the number of SKUs (box 2)."},
      {"aisles per zone do not fit", sop, [](AnalysisState& s) { s.I = 40000; },
       "The number of aisles in one zone (I / Nz = 40000) is above 32767, the most its field holds; enter 1 "
       "to 100 in box 1 or more zones in box 6 and accept the inputs again."},
      {"small s does not fit", sop, [](AnalysisState& s) { s.I = 1, s.S = 40000; },
       "The value of small s, the SKUs per aisle (S / I = 40000), is above 32767, the most its field holds; "
       "enter fewer SKUs in box 2 or more aisles in box 1 and accept the inputs again."},
      {"theta is 0", sop, [](AnalysisState& s) { s.n = 1e-300; },
       "The fraction of non-empty orders (theta) comes out as 0 because p is too small for these inputs, so "
       "the travel times cannot be computed; raise the SKUs per order (box 10) or the orders per batch "
       "(box 7) and accept the inputs again."},
      {"alpha is 0", sop, [](AnalysisState& s) { s.I = 100, s.S = 50; },
       "Alpha, the probability that an aisle is visited, comes out as 0 because there are at most half as "
       "many SKUs as aisles (small s is 0), so the main-aisle travel time cannot be computed; enter more "
       "SKUs in box 2 or fewer aisles in box 1 and accept the inputs again."},
      {"an infinite pick-aisle time", sop, [](AnalysisState& s) { s.v = 1e-320; },
       "The pick-aisle travel time comes out as no real number for these inputs; enter the aisle length "
       "(box 3) and the picker speed (box 5) within the ranges the boxes name and accept the inputs "
       "again."},
      {"SOP labor time 0", sop, [](AnalysisState& s) { s.d = 0, s.a = 0, s.c = 0; },
       "The total labor time per batch comes out as 0, so no orders per hour can be computed; enter an "
       "aisle length (box 3), an aisle distance (box 4) and an R/D time (box 8) within the ranges the boxes "
       "name and accept the inputs again."},
      {"SKUs per wave do not fit", pas, [](AnalysisState& s) { s.n = 1, s.Nch = 1e6, s.Nw = 1000000; },
       "The number of SKUs per wave (Nw x n x Nch = 1000000000000) is above 2147483647, the most its field "
       "holds; enter fewer orders per wave (box 12), SKUs per order (box 10) or orders per batch (box 7) "
       "and accept the inputs again."},
      {"PAS labor time 0 with no aisle per zone", pas,
       [](AnalysisState& s) { s.I = 1, s.Nz = 3, s.Nw = 3, s.n = 1, s.c = 0.01; },
       "The total labor time per order comes out as 0 because the aisles per zone round to 0 and the "
       "extract time cancels the serpentine travel time, so no orders per hour can be computed; enter fewer "
       "zones in box 6 or more aisles in box 1 and accept the inputs again."},
      {"PAS labor time 0", pas, [](AnalysisState& s) { s.d = 0, s.a = 0, s.c = 0; },
       "The total labor time per order comes out as 0, so no orders per hour can be computed; enter an "
       "aisle length (box 3), an aisle distance (box 4) and an R/D time (box 8) within the ranges the boxes "
       "name and accept the inputs again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultState(c.kind);
    c.edit(st);
    const auto r = performAnalysis(st);
    // ASSERT stops the case before std::get would throw on a successful run.
    ASSERT_TRUE(std::holds_alternative<RunError>(r));
    EXPECT_EQ(std::get<RunError>(r).message, c.message);
  }
}

// Inputs below acceptance's minimums run wherever the formulas give real,
// sensible values: an edit after Accept Input reaches the run unchecked.
TEST(PerformAnalysis, RunsWhatTheFormulasHandle) {
  struct Case {
    const char* name;
    StrategyKind kind;
    std::function<void(AnalysisState&)> edit;
    std::size_t line;
    const char* value;
  };
  // S of 11 and, under PAS, S of 5 lie below the pane's minimum of 12, and c of 0 yields an R/D
  // line of "0.", yet each case still produces final values.
  const Case cases[] = {
      {"11 SKUs: pick-aisle time", StrategyKind::SopWithoutZoning, [](AnalysisState& s) { s.S = 11; }, 0, "3.8366"},
      {"11 SKUs: orders per hour", StrategyKind::SopWithoutZoning, [](AnalysisState& s) { s.S = 11; }, 6, "95.8"},
      {"PAS with 5 SKUs", StrategyKind::PasWithoutZoning, [](AnalysisState& s) { s.S = 5; }, 3, "57.5"},
      {"no R/D time", StrategyKind::SopWithoutZoning, [](AnalysisState& s) { s.c = 0; }, 3, "0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultState(c.kind);
    c.edit(st);
    const auto r = performAnalysis(st);
    // If the run fails, the message is streamed so the failure shows why.
    ASSERT_TRUE(std::holds_alternative<RunResult>(r)) << std::get<RunError>(r).message;
    EXPECT_EQ(std::get<RunResult>(r).finals.at(c.line).value, c.value);
  }
}

}  // namespace
