#pragma once
// Design grids: a strategy kind, fixed box texts and swept ones, and every
// combination of the swept values as the texts the boxes would read. Ranges
// count in decimal, never in binary floating point.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/error.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::explore {

struct RowTexts;

// A decimal number as digits and a count of decimals: 0.3 is {3, 1}. Ranges
// step in these integers, so 0.1 added three times is exactly 0.3.
struct Decimal {
  std::int64_t units = 0;
  int decimals = 0;
};

// "12", "-0.25", "1.5e3", "+.5"; nullopt for anything else (hexadecimal,
// blanks, "inf") or more than 18 significant digits.
std::optional<Decimal> parseDecimal(std::string_view text);

// Plain notation without trailing zeros after the point: {150, 2} is "1.5".
std::string decimalText(Decimal value);

// The values one swept name takes: FROM:TO[:STEP] or V1,V2,...
class Values {
 public:
  // Refusals are sentences for the user, naming the part at fault.
  static std::variant<Values, format::Error> parse(std::string_view text);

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

// A name a grid fixes or sweeps: "kind" or one of the thirteen boxes.
enum class Field : std::uint8_t { Kind, Box };
struct Target {
  Field field = Field::Box;
  model::Box box = model::Box::I;
};
// "kind", or a box's column name ("Nch"); case-sensitive.
std::optional<Target> parseTarget(std::string_view name);

// More combinations than this need the user's confirmation.
inline constexpr std::uint64_t kConfirmCombinations = 100'000'000;

class Grid {
 public:
  // kind: the strategy kind's text (may be empty when kind is swept); sets and
  // sweeps: "NAME=TEXT" / "NAME=VALUES", in order. Refusals name the option:
  // "--sweep Nz=1:: TO is empty".
  static std::variant<Grid, format::Error> parse(std::string_view kind, const std::vector<std::string>& sets,
                                                 const std::vector<std::string>& sweeps);
  // The same built from parts (the window): the kind and every box's text
  // (the defaults for boxes not given), then the swept dimensions.
  Grid(model::StrategyKind kind, const std::array<std::string, model::kBoxCount>& texts);
  // Adds a dimension varying faster than those before it; a name already
  // swept is refused with a sentence.
  std::optional<format::Error> sweep(Target target, Values values);

  // The number of combinations; nullopt when it does not fit 64 bits.
  std::optional<std::uint64_t> count() const { return count_; }

  // Combination `index` (0-based, the last dimension varying fastest).
  void row(std::uint64_t index, RowTexts& out) const;

 private:
  Grid() = default;
  struct Dimension {
    Target target;
    Values values;
  };
  model::StrategyKind kind_ = model::StrategyKind::None;
  std::array<std::string, model::kBoxCount> fixed_;
  std::vector<Dimension> dimensions_;
  std::optional<std::uint64_t> count_ = 1;
  friend class GridSource;
};

}  // namespace veq::explore
