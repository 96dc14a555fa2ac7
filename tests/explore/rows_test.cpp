// The rows of a design: its kind's names, and the presence test the rows
// apply before a run, which must agree with the window's acceptance.
#include "explore/rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "model/acceptance.h"
#include "model/boxes.h"

namespace {

using namespace veq;

// parseKind takes a kind's number, with blanks around it allowed as " 4 " shows, or its hyphenated
// name in either letter case as "SWP-Zoning" shows. "7", "-1", "1.0", an empty text and a blank in
// place of the hyphen give no kind.
TEST(Kind, NumbersAndNames) {
  struct Case {
    const char* text;
    std::optional<model::StrategyKind> kind;
  };
  const Case cases[] = {
      {"0", model::StrategyKind::None},
      {"1", model::StrategyKind::SopWithoutZoning},
      {"6", model::StrategyKind::PasWithZoning},
      {" 4 ", model::StrategyKind::SwpWithZoning},
      {"sop", model::StrategyKind::SopWithoutZoning},
      {"sop-zoning", model::StrategyKind::SopWithZoning},
      {"swp", model::StrategyKind::SwpWithoutZoning},
      {"SWP-Zoning", model::StrategyKind::SwpWithZoning},
      {"pas", model::StrategyKind::PasWithoutZoning},
      {"pas-zoning", model::StrategyKind::PasWithZoning},
      {"7", std::nullopt},
      {"-1", std::nullopt},
      {"1.0", std::nullopt},
      {"", std::nullopt},
      {"sop zoning", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(explore::parseKind(c.text), c.kind);
  }
}

// Each change starts from the kind's default inputs and moves one field to a border: zero,
// negative, NaN, infinity, a tiny positive number, or SKUs on either side of 12. Whatever verdict
// results, the rows' presence test must match the acceptance's complete flag.
TEST(Rows, PresenceAgreesWithTheAcceptance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::function<void(model::AnalysisState&)> change;
  };
  const Case cases[] = {
      {"complete", [](auto&) {}},
      {"no aisles", [](auto& s) { s.I = 0; }},
      {"negative aisles", [](auto& s) { s.I = -3; }},
      {"11 SKUs", [](auto& s) { s.S = 11; }},
      {"12 SKUs", [](auto& s) { s.S = 12; }},
      {"no aisle length", [](auto& s) { s.d = 0; }},
      {"aisle distance not a number", [nan](auto& s) { s.a = nan; }},
      {"infinite speed", [inf](auto& s) { s.v = inf; }},
      {"no zones", [](auto& s) { s.Nz = 0; }},
      {"negative batch", [](auto& s) { s.Nch = -1; }},
      {"no R/D time", [](auto& s) { s.c = 0; }},
      {"no pieces", [](auto& s) { s.Np = 0; }},
      {"tiny SKUs per order", [](auto& s) { s.n = 1e-300; }},
      {"no fatigue factor", [](auto& s) { s.Lff = 0; }},
      {"no pickers", [](auto& s) { s.Npick = 0; }},
      {"no orders per wave", [](auto& s) { s.Nw = 0; }},
  };
  // The same sixteen changes run under four kinds, because which boxes a design uses depends on
  // its kind.
  for (const auto kind : {model::StrategyKind::None, model::StrategyKind::SopWithZoning,
                          model::StrategyKind::PasWithoutZoning, model::StrategyKind::PasWithZoning}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(static_cast<int>(kind));
      // A fresh default state for each case, so one case's change never carries into the next.
      model::AnalysisState s = model::defaultInputState(kind);
      c.change(s);
      EXPECT_EQ(model::inputsPresent(s), model::decideAcceptance(s).complete);
    }
  }
}

}  // namespace
