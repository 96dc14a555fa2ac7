#pragma once
// Design-space sweeps: a strategy kind, fixed box texts and swept ones, and
// every combination of the swept values as the texts the boxes would read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "evaluator.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::batch {

// A decimal number as digits and a count of decimals: 0.3 is {3, 1}. Ranges
// step in these integers, never in binary floating point, so 0.1 added three
// times is exactly 0.3.
struct Decimal {
  std::int64_t units = 0;
  int decimals = 0;
};

// "12", "-0.25", "1.5e3", "+.5"; nullopt for anything else or more than 18
// significant digits.
std::optional<Decimal> parseDecimal(std::string_view text);

// Plain notation without trailing zeros after the point: {150, 2} is "1.5".
std::string decimalText(Decimal value);

// The values one swept name takes: FROM:TO[:STEP] or V1,V2,...
class SweepValues {
 public:
  // Refusals are sentences for the user, naming the part at fault.
  static std::variant<SweepValues, std::string> parse(std::string_view text);

  std::uint64_t count() const { return range_ ? rangeCount_ : list_.size(); }
  // Writes value k's text (k < count()) into `out` and returns a view of it;
  // list values are returned as they are.
  std::string_view text(std::uint64_t k, std::string& out) const;

 private:
  std::vector<std::string> list_;
  bool range_ = false;
  std::int64_t from_ = 0, step_ = 0;  // in units of 10^-decimals_
  int decimals_ = 0;
  std::uint64_t rangeCount_ = 0;
};

// The name a --set or --sweep gives: "kind" or one of the thirteen boxes.
enum class SweepField : std::uint8_t { Kind, Box };
struct SweepTarget {
  SweepField field = SweepField::Box;
  model::Box box = model::Box::I;
};
std::optional<SweepTarget> parseSweepName(std::string_view name);

// More combinations than this need the user's confirmation (--yes).
inline constexpr std::uint64_t kConfirmCombinations = 100'000'000;

class Sweep {
 public:
  // kind: the --kind text (may be empty when kind is swept); sets and sweeps:
  // "NAME=TEXT" as given on the command line, in order.
  static std::variant<Sweep, std::string> parse(std::string_view kind, const std::vector<std::string>& sets,
                                                const std::vector<std::string>& sweeps);

  // The number of combinations; nullopt when it does not fit 64 bits.
  std::optional<std::uint64_t> count() const { return count_; }

  // Combination `index` (0-based, the last sweep varying fastest).
  void row(std::uint64_t index, RowTexts& out) const;

 private:
  struct Dimension {
    SweepTarget target;
    SweepValues values;
  };
  model::StrategyKind kind_ = model::StrategyKind::None;
  std::array<std::string, model::kBoxCount> fixed_;
  std::vector<Dimension> dimensions_;
  std::optional<std::uint64_t> count_;
};

// Evaluates every combination in order; in CSV mode the header comes first.
BatchSummary runSweep(const Sweep& sweep, std::ostream& out, const RunOptions& options);

}  // namespace veq::batch
