#include "model/boxes.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "format/numberforms.h"
#include "model/strategy.h"

namespace veq::model {

namespace {

bool withinBounds(double x, Bounds b) {
  // Infinity and not-a-number never pass, whatever the bounds.
  return std::isfinite(x) && x >= b.low && x <= b.high;
}

constexpr std::array<BoxText, kBoxCount> kDefaults = [] {
  std::array<BoxText, kBoxCount> texts{};
  for (std::size_t i = 0; i < kBoxCount; ++i) texts[i] = {kBoxRules[i].box, kBoxRules[i].defaultText};
  return texts;
}();

constexpr std::array<BoxText, kBoxCount> kClearAll = [] {
  std::array<BoxText, kBoxCount> texts{};
  for (std::size_t i = 0; i < kBoxCount; ++i) texts[i] = {kAllBoxes[i], ""};
  texts[0].text = "1";
  return texts;
}();

// Clear Data Input empties the boxes in this order, not in screen order.
// clang-format off
constexpr auto kClearDataOrder = std::to_array<Box>({
    Box::I, Box::S, Box::d, Box::a, Box::v, Box::Npick, Box::Nz, Box::Nch, Box::Nw, Box::c, Box::Np, Box::n,
    Box::Lff});
// clang-format on

// Every box exactly once: a new box needs its place in the order.
constexpr bool clearsEveryBoxOnce() {
  if (kClearDataOrder.size() != kBoxCount) return false;
  std::array<int, kBoxCount> times{};
  for (const Box b : kClearDataOrder) {
    if (static_cast<std::size_t>(b) >= kBoxCount) return false;
    ++times[static_cast<std::size_t>(b)];
  }
  for (const int t : times)
    if (t != 1) return false;
  return true;
}
static_assert(clearsEveryBoxOnce(), "Clear Data Input's order holds every box exactly once");

// The leading-number value converted to the field's type, or nothing when it
// does not fit the field.
template <typename T>
std::optional<T> fitted(double value) {
  if constexpr (std::is_same_v<T, std::int16_t>) {
    return format::nearestInt16(value);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return format::nearestInt32(value);
  } else {
    return value;
  }
}

}  // namespace

bool applyBoxText(AnalysisState& state, Box box, std::string_view text, Check check) {
  const BoxRule& r = rule(box);
  const double value = format::leadingNumberValue(text);
  const Bounds bounds = check == Check::Loose ? r.loose : r.strict;
  // A value that does not fit its integer field cannot be stored: the field
  // keeps its value and the check fails like an out-of-range value.
  return std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(state.*member)>;
        const std::optional<T> stored = fitted<T>(value);
        if (!stored) return false;
        state.*member = *stored;
        return withinBounds(static_cast<double>(*stored), bounds);
      },
      r.field);
}

double fieldValue(const AnalysisState& state, Box box) {
  return std::visit([&](auto member) { return static_cast<double>(state.*member); }, rule(box).field);
}

std::span<const BoxText> defaultInputs() { return kDefaults; }

std::span<const BoxText> clearAllInputs() { return kClearAll; }

std::array<BoxText, kBoxCount> clearDataInputs(StrategyKind kind) {
  const Strategy& s = strategy(kind);
  std::array<BoxText, kBoxCount> texts{};
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    const Box b = kClearDataOrder[i];
    // Strategies without zoning keep one zone; the SOP strategies keep one order per batch.
    const bool keepsOne = (b == Box::Nz && keepsOneZone(s)) || (b == Box::Nch && s.oneOrderPerBatch) || b == Box::I;
    texts[i] = {b, keepsOne ? "1" : ""};
  }
  return texts;
}

AnalysisState defaultInputState(StrategyKind kind) {
  AnalysisState st;
  for (const BoxText& t : defaultInputs()) applyBoxText(st, t.box, t.text, Check::Loose);
  st.strategyKind = kind;
  return st;
}

std::vector<BoxValue> inputsAwayFromDefaults(const AnalysisState& state) {
  const AnalysisState defaults = defaultInputState(state.strategyKind);
  std::vector<BoxValue> away;
  for (const Box b : kAllBoxes) {
    if (!strategy(state.strategyKind).boxes.has(b)) continue;
    const double value = fieldValue(state, b);
    if (value != fieldValue(defaults, b)) away.push_back({b, value});
  }
  return away;
}

}  // namespace veq::model
