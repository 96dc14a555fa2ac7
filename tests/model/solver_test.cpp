/*
 * Tests solvePositiveBinomialP, which finds p by fixed-point iteration. It starts from E/N, where
 * E = n·Nch/Nz and N = S/Nz. Results are compared bit for bit with literal, a plain copy of the
 * iteration. The cases cover a many-pass run, runs that stop after one pass, a very slow settle,
 * and each failure message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/analysis.h"

namespace {

using namespace veq::model;

// Returns the result of a run that must succeed. On a RunError it records a failure and returns an
// empty SolverResult, so that the test goes on to its other checks.
SolverResult solved(double n, double Nch, std::int16_t Nz, std::int32_t S, double previousP = 0) {
  auto r = solvePositiveBinomialP(n, Nch, Nz, S, previousP);
  if (auto* e = std::get_if<RunError>(&r)) {
    ADD_FAILURE() << e->message;
    return {};
  }
  return std::get<SolverResult>(r);
}

// The reverse of solved: returns the error message and fails if p was found. passLimit is passed
// through so that a small limit can force the no-settle message.
std::string failure(double n, double Nch, std::int16_t Nz, std::int32_t S, std::uint64_t passLimit = kSolverPassLimit) {
  auto r = solvePositiveBinomialP(n, Nch, Nz, S, 0, passLimit);
  if (auto* e = std::get_if<RunError>(&r)) return e->message;
  ADD_FAILURE() << "solved with p = " << std::get<SolverResult>(r).p;
  return {};
}

// The iteration as written, without the clamp at 1 and without a pass limit.
SolverResult literal(double n, double Nch, std::int16_t Nz, std::int32_t S) {
  // E is formed as n/Nz first and then times Nch. Another order of the operations can round
  // differently, and the bit-for-bit comparison would then fail.
  double E = n / Nz;
  E = E * Nch;
  const double N = static_cast<double>(S) / Nz;
  SolverResult r;
  r.pOld = E / N;
  // Each pass maps p to E(1-(1-p)^N)/N and stops once two iterates differ by less than 1e-11.
  for (;;) {
    r.oneMinusP = 1 - r.pOld;
    r.pNew = E * (1 - std::pow(r.oneMinusP, N)) / N;
    r.p = r.pNew;
    ++r.passes;
    if (std::fabs(r.pOld - r.pNew) < 1e-11) return r;
    r.pOld = r.pNew;
  }
}

// n 5, Nch 1, Nz 1 and S 2000 give E 5 and N 2000, so the start value is 0.0025. The iterates
// settle near 0.0024827.
TEST(Solver, DefaultInputs) {
  const SolverResult r = solved(5, 1, 1, 2000);
  EXPECT_NEAR(r.p, 0.0024827, 5e-8);
  // The fixed point within the stop rule: E = N p / (1 - (1 - p)^N).
  EXPECT_NEAR(2000 * r.p / (1 - std::pow(1 - r.p, 2000)), 5, 1e-6);
  EXPECT_GT(r.passes, 1u);
  // The comment box lags one pass behind.
  EXPECT_EQ(r.shownAfterLastPass, r.pOld);
  EXPECT_NE(r.shownAfterLastPass, r.p);
}

TEST(Solver, OnePassCases) {
  struct Case {
    const char* name;
    double n, Nch;
    std::int16_t Nz;
    std::int32_t S;
    double p;
  };
  // Ten orders give E 50 and a start value of 0.025. 0.975^2000 is too small to change 1 - x, so
  // the first pass returns 0.025 and stops. In the second row E equals N, so the start value is 1,
  // (1-1)^N is 0, and p stays 1.
  const Case cases[] = {
      {"ten orders per batch reproduce the start value", 5, 10, 1, 2000, 0.025},
      {"n x Nch = S starts and ends at 1", 5, 400, 1, 2000, 1},
      {"a start value one rounding step above 1 is held at 1", 7, 5, 3, 35, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SolverResult r = solved(c.n, c.Nch, c.Nz, c.S, 0.5);
    EXPECT_EQ(r.p, c.p);
    EXPECT_EQ(r.passes, 1u);
    // After one pass the comment box still shows the previous run's p.
    EXPECT_EQ(r.shownAfterLastPass, 0.5);
  }
  // With a previous p of 0 the shown value is 0, so after one pass it always reflects the value
  // passed in.
  EXPECT_EQ(solved(5, 10, 1, 2000, 0).shownAfterLastPass, 0);
}

TEST(Solver, SameBitsAsTheLiteralIteration) {
  struct Case {
    double n, Nch;
    std::int16_t Nz;
    std::int32_t S;
  };
  // Several rows have S not divisible by Nz (2001/3, 13/7), and one has N below 1 (99/100), so N
  // and E are fractional. The clamped row of OnePassCases is left out because literal has no
  // clamp.
  const Case cases[] = {
      {5, 1, 1, 2000}, {5, 10, 1, 2000}, {2, 1, 4, 2000},     {7, 3, 3, 2001},
      {1.5, 2, 7, 13}, {90, 1, 100, 99}, {300, 3, 10, 20000}, {5, 400, 1, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.Nch << " " << c.Nz << " " << c.S);
    const SolverResult r = solved(c.n, c.Nch, c.Nz, c.S);
    const SolverResult expected = literal(c.n, c.Nch, c.Nz, c.S);
    EXPECT_EQ(r.p, expected.p);
    EXPECT_EQ(r.passes, expected.passes);
    EXPECT_EQ(r.pOld, expected.pOld);
    EXPECT_EQ(r.oneMinusP, expected.oneMinusP);
  }
}

TEST(Solver, FewerSkusPerBatchThanZonesGiveASmallPositiveP) {
  // E = 0.5 < 1: the fixed point is 0 and the iterates stop short of it.
  const SolverResult r = solved(2, 1, 4, 2000);
  EXPECT_GT(r.p, 0);
  EXPECT_LT(r.p, 1e-9);
}

TEST(Solver, SlowestAcceptedInputSettles) {
  // E 1 and N 1.01 need over four million passes, yet stay under half of kSolverPassLimit, so the
  // limit leaves room above the slowest accepted input.
  const SolverResult r = solved(100, 1, 100, 101);
  EXPECT_GT(r.passes, 4'000'000u);
  EXPECT_LT(r.passes, kSolverPassLimit / 2);
  EXPECT_GT(r.p, 0);
  EXPECT_LT(r.p, 1e-4);
}

// An n·Nch above S is refused with the product and S in the message: 7 × 5.5 = 38.5 > 35. A limit
// of 1000 passes on the slow input gives the no-settle message. Nz 0 and a negative n each have
// their own message.
TEST(Solver, Failures) {
  EXPECT_EQ(failure(5, 500, 1, 2000),
            "No positive-binomial parameter p exists for these inputs: one batch asks for more SKUs "
            "(n x Nch = 2500) than the system holds (S = 2000); lower the SKUs per order (box 10) or the "
            "orders per batch (box 7), or raise the number of SKUs (box 2).");
  EXPECT_EQ(failure(7, 5.5, 3, 35),
            "No positive-binomial parameter p exists for these inputs: one batch asks for more SKUs "
            "(n x Nch = 38.5) than the system holds (S = 35); lower the SKUs per order (box 10) or the "
            "orders per batch (box 7), or raise the number of SKUs (box 2).");
  EXPECT_EQ(failure(100, 1, 100, 101, 1000),
            "The parameter p of the positive binomial did not settle within 1000 passes; change the SKUs "
            "per order (box 10), the orders per batch (box 7) or the number of zones (box 6) and run "
            "again.");
  EXPECT_EQ(failure(5, 1, 0, 2000),
            "The parameter p of the positive binomial needs at least 1 zone and 1 SKU; enter 1 to 100 in "
            "box 6 and 12 to 20000 in box 2 and accept the inputs again.");
  EXPECT_EQ(failure(-5, 1, 1, 2000),
            "The parameter p of the positive binomial needs a real number of SKUs per order and of orders "
            "per batch, neither below 0; enter 1 to 2000 in box 10 and 1 to 900 in box 7 and accept the "
            "inputs again.");
}

}  // namespace
