// The order-history reader and the profile on arbitrary bytes: a history read
// holds what the rows said (every order a line or more, an order's SKUs
// distinct, pieces above zero, every row kept or counted out), strict reading
// stops at the first row left out, and the profile's shares rise from 0 to 1.

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_input.h"
#include "orders/profile.h"
#include "orders/reader.h"

namespace {

using namespace veq;

// Reads the same text through a string stream with strict reading on or off, so both modes see
// identical bytes.
std::variant<orders::ReadResult, orders::ReadError> read(const std::string& text, bool strict) {
  std::istringstream in(text);
  orders::ReadOptions options;
  options.strict = strict;
  return orders::readHistory(in, options);
}

void checkHistory(const orders::ReadResult& r, const std::string& input) {
  const orders::History& h = r.history;
  // orderStart holds one offset per order plus a closing one, so order o owns lines orderStart[o]
  // up to orderStart[o+1]; two orders of 2 and 3 lines give {0, 2, 5}.
  fuzz::check(
      h.orderStart.size() == h.orderCount() + 1 && h.orderStart.front() == 0 && h.orderStart.back() == h.lines.size(),
      "order offsets span the lines", input);
  // Each line comes from a kept row, so there are at most as many lines as rows read minus rows
  // left out, and a successful read has at least one line.
  fuzz::check(!h.lines.empty() && h.lines.size() <= r.rows - r.leftOut.rows, "lines come from rows kept", input);
  // The per-reason tallies must add up to the rows left out, so that no row is counted under two
  // reasons or under none.
  std::uint64_t counted = 0;
  for (const auto n : r.leftOut.byReason) counted += n;
  fuzz::check(counted == r.leftOut.rows, "every row left out has one reason", input);
  // seen records the last order that used each SKU, with SIZE_MAX for none; orders are walked in
  // turn, so a SKU met twice inside order o finds seen already equal to o.
  std::vector<std::size_t> seen(h.skus.size(), SIZE_MAX);
  std::vector<bool> used(h.skus.size(), false);
  for (std::size_t o = 0; o < h.orderCount(); ++o) {
    fuzz::check(!h.linesOf(o).empty() && !h.orders[o].empty(), "an order has lines and a name", input);
    for (const orders::Line& line : h.linesOf(o)) {
      fuzz::check(line.sku < h.skus.size() && seen[line.sku] != o, "an order's SKUs are distinct", input);
      fuzz::check(line.pieces > 0, "pieces are above zero", input);
      seen[line.sku] = o;
      used[line.sku] = true;
    }
  }
  // After the walk, every SKU must have been used by some line and must carry a name.
  for (std::size_t s = 0; s < h.skus.size(); ++s)
    fuzz::check(used[s] && !h.skus[s].empty(), "every SKU has a line", input);

  const orders::Profile p = orders::profileOf(h);
  fuzz::check(p.lines == h.lines.size() && p.orders == h.orderCount(), "the profile counts the history", input);
  fuzz::check(p.medianLinesPerOrder >= 1 && p.p90LinesPerOrder <= p.maxLinesPerOrder, "lines per order in order",
              input);
  // Starting from 0, each top share must be at least the one before it and no more than 1.
  double last = 0;
  for (const auto& share : p.topShares) {
    fuzz::check(share.lineShare >= last && share.lineShare <= 1, "shares rise within 0..1", input);
    last = share.lineShare;
  }
  fuzz::check(!p.curve.empty() && p.curve.front().lineShare == 0 && p.curve.back().lineShare == 1,
              "the curve runs from 0 to 1", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer inputs only meet the record limit, which its own test covers.
  if (size > 65536) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);

  const auto lenient = read(input, false);
  const auto strict = read(input, true);
  // Strict reading refuses at least what lenient reading refuses, so a lenient error must come
  // with a strict one.
  if (const auto* e = std::get_if<orders::ReadError>(&lenient)) {
    fuzz::check(!e->sentence.empty(), "an error says why", input);
    fuzz::check(std::holds_alternative<orders::ReadError>(strict), "strict reading refuses what lenient refuses",
                input);
    return 0;
  }
  const auto& r = std::get<orders::ReadResult>(lenient);
  checkHistory(r, input);
  if (r.leftOut.rows == 0) {
    fuzz::check(std::holds_alternative<orders::ReadResult>(strict) &&
                    std::get<orders::ReadResult>(strict).history.lines.size() == r.history.lines.size(),
                "strict reading reads a file with no row left out", input);
  } else {
    // With rows left out, strict reading must fail at the line of the first example that the
    // lenient read recorded.
    const auto* e = std::get_if<orders::ReadError>(&strict);
    fuzz::check(e && e->line == r.leftOut.examples.front().line, "strict reading stops at the first row left out",
                input);
  }
  return 0;
}
