#pragma once
// The figures a planner reads off an order history, and the model inputs they
// suggest: how many SKUs, how many lines an order has, how many pieces a
// line, and how the lines crowd onto the popular SKUs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orders/history.h"

namespace veq::orders {

struct LineCountBucket {
  std::uint64_t lines = 0;   // lines in an order
  std::uint64_t orders = 0;  // orders with that many lines
};

struct PopularityShare {
  unsigned percent = 0;  // the most popular percent of SKUs ...
  double lineShare = 0;  // ... carry this share of all lines (0..1)
};

struct CurvePoint {
  double skuShare = 0;   // the most popular share of SKUs (0..1) ...
  double lineShare = 0;  // ... carry this share of lines (0..1)
};

inline constexpr std::array<unsigned, 4> kSharePercents = {5, 10, 20, 50};
// The popularity curve keeps at most this many points plus one for charts.
inline constexpr std::size_t kCurveSteps = 1000;

struct Profile {
  std::uint64_t orders = 0;
  std::uint64_t lines = 0;
  std::uint64_t skus = 0;  // distinct SKUs (History::skus)
  double pieces = 0;       // all lines' pieces

  // Lines per order. The median of an even count is the mean of the two
  // middle values; the 90th percentile is the ceil(0.9 * orders)-th smallest.
  double meanLinesPerOrder = 0;
  double medianLinesPerOrder = 0;
  std::uint64_t p90LinesPerOrder = 0;
  std::uint64_t maxLinesPerOrder = 0;
  std::vector<LineCountBucket> linesPerOrder;  // by line count, rising; counts with no order left out

  double meanPiecesPerLine = 0;

  // A SKU's popularity is its number of lines, ties by SKU text in byte
  // order; the top p% are the ceil(p / 100 * skus) most popular.
  std::array<PopularityShare, kSharePercents.size()> topShares{};
  // From (0, 0) to (1, 1), every SKU a step, thinned to kCurveSteps + 1
  // points evenly spread over the SKUs, end points exact.
  std::vector<CurvePoint> curve;
};

Profile profileOf(const History& history);

// A model input the history suggests, with how it was derived.
struct Suggestion {
  double value = 0;
  std::string derivation;  // e.g. "4,070 distinct SKUs in 42,481 lines"
};

struct SuggestedInputs {
  Suggestion skus;           // S
  Suggestion linesPerOrder;  // n
  Suggestion piecesPerLine;  // Np
};

SuggestedInputs suggestedInputs(const Profile& profile);

}  // namespace veq::orders
