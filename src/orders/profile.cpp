/*
 * Summarises an order history into profile figures and turns three of them into suggested model
 * inputs with readable derivations. profileOf counts orders, lines, SKUs and pieces, sorts the
 * per-order line counts for the median, percentile, maximum and buckets, then ranks SKUs with
 * popularityOrder and sums their lines cumulatively for the top shares and the curve.
 * suggestedInputs only reads a finished Profile.
 */
#include "orders/profile.h"

#include <algorithm>

#include "format/numberforms.h"

namespace veq::orders {

namespace {

// A divisor of zero gives 0, so an empty history yields zero means and shares instead of NaN.
double ratio(double a, double b) { return b > 0 ? a / b : 0; }

std::string decimal(double x) { return format::picture(x, "#,##0.0#"); }

std::string pieceCount(double pieces) {
  // A whole piece count below 1e15 prints as a grouped whole number; any other count gets up to
  // two decimals.
  if (pieces >= 0 && pieces < 1e15 && pieces == static_cast<double>(static_cast<std::uint64_t>(pieces)))
    return format::groupedNumber(static_cast<std::uint64_t>(pieces));
  return format::picture(pieces, "#,##0.##");
}

}  // namespace

Profile profileOf(const History& history) {
  Profile p;
  p.orders = history.orderCount();
  p.lines = history.lines.size();
  p.skus = history.skus.size();
  for (const Line& line : history.lines) p.pieces += line.pieces;
  p.meanPiecesPerLine = ratio(p.pieces, static_cast<double>(p.lines));

  if (p.orders > 0) {
    std::vector<std::uint64_t> counts(p.orders);
    for (std::size_t i = 0; i < p.orders; ++i) counts[i] = history.linesOf(i).size();
    std::sort(counts.begin(), counts.end());
    const std::size_t n = counts.size();
    p.meanLinesPerOrder = ratio(static_cast<double>(p.lines), static_cast<double>(n));
    p.medianLinesPerOrder = n % 2 == 1
                                ? static_cast<double>(counts[n / 2])
                                : (static_cast<double>(counts[n / 2 - 1]) + static_cast<double>(counts[n / 2])) / 2;
    // ceil(0.9 n) in integers: 0.9 has no exact double.
    p.p90LinesPerOrder = counts[(9 * n + 9) / 10 - 1];
    p.maxLinesPerOrder = counts.back();
    for (const std::uint64_t c : counts) {
      // counts is sorted, so equal counts sit together and one pass builds the rising buckets.
      if (p.linesPerOrder.empty() || p.linesPerOrder.back().lines != c) p.linesPerOrder.push_back({c, 0});
      ++p.linesPerOrder.back().orders;
    }
  }

  // Lines of each SKU, most popular first.
  std::vector<std::uint64_t> skuLines(history.skus.size(), 0);
  for (const Line& line : history.lines) ++skuLines[line.sku];
  const std::vector<std::uint32_t> order = popularityOrder(history);
  std::vector<std::uint64_t> cumulative(order.size() + 1, 0);
  for (std::size_t k = 0; k < order.size(); ++k) cumulative[k + 1] = cumulative[k] + skuLines[order[k]];
  const std::uint64_t s = p.skus;
  const auto lineShare = [&](std::uint64_t k) {
    return ratio(static_cast<double>(cumulative[k]), static_cast<double>(p.lines));
  };
  for (std::size_t i = 0; i < kSharePercents.size(); ++i) {
    // Example: 5% of 30 SKUs gives (150 + 99) / 100 = 2 SKUs, and cumulative[2] holds the lines of
    // the top two.
    const std::uint64_t k = (kSharePercents[i] * s + 99) / 100;  // ceil(p / 100 * S)
    p.topShares[i] = {kSharePercents[i], lineShare(k)};
  }
  if (s > 0) {
    // With fewer SKUs than kCurveSteps every SKU is a step; otherwise k = i * s / steps spreads
    // the points, with i = 0 and i = steps giving exactly k = 0 and k = s.
    const std::uint64_t steps = std::min<std::uint64_t>(s, kCurveSteps);
    p.curve.reserve(steps + 1);
    for (std::uint64_t i = 0; i <= steps; ++i) {
      const std::uint64_t k = i * s / steps;
      p.curve.push_back({static_cast<double>(k) / static_cast<double>(s), lineShare(k)});
    }
  }
  return p;
}

SuggestedInputs suggestedInputs(const Profile& profile) {
  // The line count text is shared by the SKU and lines-per-order derivations.
  const std::string lines = format::counted(profile.lines, "line", "lines");
  SuggestedInputs s;
  s.skus = {static_cast<double>(profile.skus),
            format::counted(profile.skus, "distinct SKU", "distinct SKUs") + " in " + lines};
  s.linesPerOrder = {profile.meanLinesPerOrder, lines + " in " + format::counted(profile.orders, "order", "orders") +
                                                    ": " + decimal(profile.meanLinesPerOrder) +
                                                    " lines per order on average"};
  s.piecesPerLine = {profile.meanPiecesPerLine,
                     pieceCount(profile.pieces) + (profile.pieces == 1 ? " piece in " : " pieces in ") + lines + ": " +
                         decimal(profile.meanPiecesPerLine) + " pieces per line on average"};
  return s;
}

}  // namespace veq::orders
