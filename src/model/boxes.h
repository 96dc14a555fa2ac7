#pragma once
// The input boxes: one table of their captions, bounds, messages, texts,
// fields and pane lines; what a box's text does to its field; and the fill
// procedures. A new input box is an enumerator, a row here and a field in the
// state; the strategies that use it name it in their set of boxes.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "model/state.h"

namespace veq::model {

// In screen order; the rule table below has one row for each, in this order.
enum class Box : std::uint8_t { I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw };

// The field a box's text goes to: 16-bit, 32-bit or double.
using FieldRef = std::variant<std::int16_t AnalysisState::*, std::int32_t AnalysisState::*, double AnalysisState::*>;

struct Bounds {
  double low;
  double high;  // +infinity for "or more"
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct BoxRule {
  Box box;
  std::string_view name;     // "I": the batch tool's column; the window names its widgets after it
  std::string_view caption;  // "1.   No. of aisles:"
  FieldRef field;
  Bounds loose;
  Bounds strict;
  std::string_view message;
  std::string_view title;
  std::string_view looseReset;
  std::string_view strictReset;
  std::string_view doubleClickText;
  std::string_view defaultText;
  bool failureClearsPanes;       // false only for txtLff
  std::string_view paneLabel;    // the input pane's and the grids' label
  std::string_view panePicture;  // the input pane's picture string; empty: the bare number
  double presentAbove;           // the acceptance counts a value above this as present
  bool inHistory;                // recorded with every run, in screen order
  std::string_view plainName;    // for axis titles and legends: "Aisle length (ft)"
  std::string_view unit;         // the value's unit, short: "ft"
};

// In screen order. Messages and titles are shown to the user exactly as
// written here, also where their wording does not match the bounds.
// clang-format off
inline constexpr auto kBoxRules = std::to_array<BoxRule>({
    {Box::I, "I", "1.   No. of aisles:", &AnalysisState::I, {-10, 1000000}, {1, 100},
     "Should be an integer from 1 to 100.", "No. of aisles...", "", "20", "20", "20", true,
     "No. of aisles", "#,###   ", 0, true, "Aisles", "aisles"},
    // Fewer than twelve SKUs count as missing although the box takes them.
    {Box::S, "S", "2.   No. of SKU in system:", &AnalysisState::S, {-1, 1000000}, {1, 20000},
     "Should be an iteger from 10 to 20,000.", "No. of SKUs in system...", "", "2000", "2000", "2000",
     true, "No. of SKUs in system", "", 11, true, "SKUs", "SKUs"},
    {Box::d, "d", "3.   Length of aisle (ft):", &AnalysisState::d, {-1, 1000000}, {1, 5000},
     "Should be a real number from 0 to 5000.", "Lenght of aisle...", "100", "100", "100", "100", true,
     "Length of aisle (ft)", "#,##0.0#", 0, true, "Aisle length (ft)", "ft"},
    {Box::a, "a", "4.   C-C aisle distance (ft):", &AnalysisState::a, {-1, 100000}, {1, 200},
     "Should be a real number from 0 to 200.", "C-C aisle distance...", "10", "10", "10", "10", true,
     "C-C aisle distance", "#,##0.0#", 0, true, "C-C aisle distance (ft)", "ft"},
    {Box::v, "v", "5.   Picker speed (ft/min):", &AnalysisState::v, {-1, 100000}, {1, 2500},
     "Should be a real number from 0 to 2500.", "Picker speed...", "250", "250", "250", "250", true,
     "Picker travel speed (ft/min)", "#,##0.0", 0, true, "Picker speed (ft/min)", "ft/min"},
    {Box::Nz, "Nz", "6.   No. of zones:", &AnalysisState::Nz, {-1, kNoLimit}, {1, 100},
     "Should be a real number from 0 to 100.", "No. of zones...", "1", "1", "1", "1", true,
     "No. of zones", "", 0, true, "Zones", "zones"},
    {Box::Nch, "Nch", "7.   No. of orders per batch:", &AnalysisState::Nch, {0, 1000000},
     {1, 900}, "Should be a real number from 0 to 900.", "No. of orders per batch...", "1", "1", "1", "1",
     true, "No. of orders per batch", "", 0, true, "Orders per batch", "orders/batch"},
    {Box::c, "c", "8.   R/D time (min/item):", &AnalysisState::c, {0, 1000000}, {0, 100},
     "Should be a real number from 0 to 100.", "R/D time...", "0.1", "0.2", "0.1", "0.1", true,
     "R/D time (min/item)", "#,##0.0#", 0, true, "R/D time per item (min)", "min/item"},
    {Box::Np, "Np", "9.   Avg. no. of pieces/SKU:", &AnalysisState::Np, {1, 1000000}, {1, 100},
     "Should be a real number from 0 to 100.", "Avg. no. of pieces/SKU...", "2", "2", "2", "2", true,
     "Avg. no. of pieces per SKU", "##0.0", 0, true, "Pieces per SKU", "pieces/SKU"},
    {Box::n, "n", "10. Avg. no. of SKUs/order:", &AnalysisState::n, {0, 10000000}, {1, 2000},
     "Should be a an integer from 0 to 2,000.", "Avg. no. of SKUs/order...", "5", "5", "2", "5", true,
     "Average no. of SKU per order", "##0.0", 0, true, "SKUs per order", "SKUs/order"},
    // The fatigue factor's failures leave the panes and Perform Analysis alone.
    {Box::Lff, "Lff", "11. Labor Fatigue Factor:", &AnalysisState::Lff, {0, 1000000}, {0, 10},
     "Should be a real number from 0 to 10.", "Labor Fatigue Factor...", "1", "1", "1", "1", false,
     "Labor Fatigue Factor", "#0.0#", 0, true, "Labor fatigue factor", ""},
    {Box::Npick, "Npick", "12. No. of pickers:", &AnalysisState::Npick, {0, kNoLimit},
     {0, 100}, "Should be an integer from 0 to 100.", "No. of pickers...", "10", "10", "10", "10", true,
     "No. of pickers", "", 0, true, "Pickers", "pickers"},
    {Box::Nw, "Nw", "12. No. of orders/wave:", &AnalysisState::Nw, {0, 1000000}, {0, 1000},
     "Should be a real number from 0 to 1,000.", "No. of orders/wave...", "200", "200", "200", "200",
     true, "No. of orders per wave", "", 0, false, "Orders per wave", "orders/wave"},
});
// clang-format on

// Every count of boxes follows the table.
inline constexpr std::size_t kBoxCount = kBoxRules.size();
inline constexpr std::array<Box, kBoxCount> kAllBoxes = [] {
  std::array<Box, kBoxCount> boxes{};
  for (std::size_t i = 0; i < kBoxCount; ++i) boxes[i] = static_cast<Box>(i);
  return boxes;
}();

constexpr bool rulesInScreenOrder() {
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    if (kBoxRules[i].box != static_cast<Box>(i)) return false;
  }
  return true;
}
static_assert(rulesInScreenOrder(), "the rule table is indexed by Box");

constexpr const std::array<BoxRule, kBoxCount>& boxRules() { return kBoxRules; }
constexpr const BoxRule& rule(Box b) { return kBoxRules[static_cast<std::size_t>(b)]; }

// A set of boxes, such as the boxes a strategy uses.
class BoxSet {
 public:
  constexpr BoxSet() = default;
  constexpr BoxSet(std::initializer_list<Box> boxes) {
    for (const Box b : boxes) bits_ |= bit(b);
  }
  constexpr bool has(Box b) const { return (bits_ & bit(b)) != 0; }
  constexpr BoxSet operator+(Box b) const { return BoxSet(bits_ | bit(b)); }
  constexpr BoxSet operator&(BoxSet other) const { return BoxSet(bits_ & other.bits_); }
  constexpr std::size_t size() const { return static_cast<std::size_t>(std::popcount(bits_)); }
  constexpr bool operator==(const BoxSet&) const = default;
  // Every member has a row in the rule table.
  constexpr bool withinTable() const { return (bits_ >> kBoxCount) == 0; }

 private:
  using Bits = std::uint64_t;
  static_assert(kBoxCount <= 64, "a box set holds every box");
  constexpr explicit BoxSet(Bits bits) : bits_(bits) {}
  static constexpr Bits bit(Box b) { return Bits{1} << static_cast<unsigned>(b); }
  Bits bits_ = 0;
};

enum class Check : std::uint8_t { Loose, Strict };

// Step 1 and 2 of the change rule (Check::Loose) or the lost-focus rule
// (Check::Strict): reads the leading-number value of text, converts it to the
// field's type and stores it, then applies the check. Returns whether the check
// holds. A value that does not fit its field (or is infinite, or not a number
// for a Double) fails; a value that does not fit leaves the field as it was.
bool applyBoxText(AnalysisState& state, Box box, std::string_view text, Check check);

// The field's current value as a double (for tests and the batch tool).
double fieldValue(const AnalysisState& state, Box box);

struct BoxText {
  Box box;
  std::string_view text;
};

// LoadDefaultInputs, ClearAllInputs, ClearDataInputs: the texts to set, in order.
std::span<const BoxText> defaultInputs();
std::span<const BoxText> clearAllInputs();
std::array<BoxText, kBoxCount> clearDataInputs(StrategyKind kind);

// The state after start-up has filled every box with its default text, for
// the given strategy.
AnalysisState defaultInputState(StrategyKind kind);

struct BoxValue {
  Box box;
  double value;
  bool operator==(const BoxValue&) const = default;
};

// The boxes of the state's strategy whose values differ from its defaults,
// in screen order: what tells one run from another.
std::vector<BoxValue> inputsAwayFromDefaults(const AnalysisState& state);

}  // namespace veq::model
