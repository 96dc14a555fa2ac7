/*
 * Checks the demand helpers. inverseTheta and skewedRank turn a uniform draw u into a SKU rank
 * whose cumulative share follows F(x) = x^theta, with theta chosen so that F(A/100) = B/100.
 * parseDemand turns text into a DemandChoice or a Refusal whose message is fixed word for word,
 * and the kDemands table must read back through nameOf.
 */
#include "sim/demand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace veq::sim {
namespace {

// u below (r/S)^theta gives a rank below r, u above it rank r or more: the
// rank's law is F((r+1)/S) - F(r/S) with F(x) = x^theta.
TEST(Demand, SkewedRanksFollowTheirLaw) {
  struct Case {
    Skew skew;
    std::uint32_t skus;
  };
  for (const Case c : {Case{{20, 80}, 10}, Case{{10, 90}, 7}, Case{{50, 50}, 4}, Case{{30, 31}, 1000}}) {
    SCOPED_TRACE(std::to_string(c.skew.a) + "/" + std::to_string(c.skew.b) + " of " + std::to_string(c.skus));
    // For 20/80, theta = ln 0.8 / ln 0.2, about 0.139, so the most popular fifth of the SKUs draw
    // 80% of the lines.
    const double inverse = inverseTheta(c.skew), theta = 1 / inverse;
    EXPECT_NEAR(std::pow(c.skew.a / 100, theta), c.skew.b / 100, 1e-12);
    // Steps of 1 + skus/10 visit about ten boundaries: for 10 SKUs r = 1, 3, 5, 7, 9; for 1000, r
    // = 1, 102, 203 and so on.
    for (std::uint32_t r = 1; r < c.skus; r += 1 + c.skus / 10) {
      const double boundary = std::pow(static_cast<double>(r) / c.skus, theta);
      // A relative nudge of 1e-9 either side of (r/S)^theta must flip the rank exactly there.
      EXPECT_EQ(skewedRank(boundary * (1 - 1e-9), c.skus, inverse), r - 1);
      EXPECT_EQ(skewedRank(boundary * (1 + 1e-9), c.skus, inverse), r);
    }
    // The extremes keep every rank within 0 to skus - 1.
    EXPECT_EQ(skewedRank(1e-300, c.skus, inverse), 0u);
    EXPECT_EQ(skewedRank(1 - 1e-16, c.skus, inverse), c.skus - 1);
  }
  // Equal percentages give theta exactly 1, the uniform law.
  EXPECT_EQ(inverseTheta({50, 50}), 1.0);
}

TEST(Demand, ReadsItsNamesAndSkews) {
  struct Case {
    const char* text;
    Demand demand;
    double a, b;
  };
  // A space or a colon separates the word from A/B; uniform and history carry 50/50, and equal
  // percentages pass because B need only be at least A.
  const Case cases[] = {
      {"uniform", Demand::Uniform, 50, 50},
      {"history", Demand::History, 50, 50},
      {"skewed 20/80", Demand::Skewed, 20, 80},
      {"skewed:10/90", Demand::Skewed, 10, 90},
      {"skewed 12.5/12.5", Demand::Skewed, 12.5, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseDemand(c.text);
    ASSERT_TRUE(std::holds_alternative<DemandChoice>(parsed)) << std::get<Refusal>(parsed).message;
    EXPECT_EQ(std::get<DemandChoice>(parsed).demand, c.demand);
    EXPECT_EQ(std::get<DemandChoice>(parsed).skew.a, c.a);
    EXPECT_EQ(std::get<DemandChoice>(parsed).skew.b, c.b);
  }
  for (const DemandName& d : kDemands) EXPECT_EQ(nameOf(d.demand).name, d.name);
}

TEST(Demand, RefusesWhatItCannotDrawInASentence) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"zipf", "There is no demand \"zipf\"; use uniform, history or skewed A/B."},
      {"skewed",
       "A skewed demand is written A/B, the percentage of the SKUs and the percentage of the lines they "
       "carry, as in 20/80, but it reads \"\"."},
      {"skewed 20-80",
       "A skewed demand is written A/B, the percentage of the SKUs and the percentage of the lines "
       "they carry, as in 20/80, but it reads \"20-80\"."},
      {"skewed 80/20",
       "In a skewed demand A/B the most popular A% of the SKUs carry B% of the lines, so B is at "
       "least A, but 20 is less than 80."},
      {"skewed 0/50",
       "In a skewed demand A/B both percentages lie strictly between 0 and 100, but A is 0 and B is "
       "50."},
      {"skewed 20/100",
       "In a skewed demand A/B both percentages lie strictly between 0 and 100, but A is 20 and B "
       "is 100."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseDemand(c.text);
    ASSERT_TRUE(std::holds_alternative<Refusal>(parsed));
    EXPECT_EQ(std::get<Refusal>(parsed).message, c.message);
  }
}

}  // namespace
}  // namespace veq::sim
