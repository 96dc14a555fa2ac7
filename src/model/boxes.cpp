#include "model/boxes.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "format/numberforms.h"

namespace veq::model {

namespace {

// Messages and titles are shown to the user exactly as written here, also
// where their wording does not match the bounds.
constexpr std::array<BoxRule, kBoxCount> kRules{{
    {Box::I, "txtI", "lblI", "1.   No. of aisles:", FieldType::Long, {-10, 1000000}, {1, 100},
     "Should be an integer from 1 to 100.", "No. of aisles...", "", "20", "20", "20", true},
    {Box::S, "txtS", "lblS", "2.   No. of SKU in system:", FieldType::Long, {-1, 1000000}, {1, 20000},
     "Should be an iteger from 10 to 20,000.", "No. of SKUs in system...", "", "2000", "2000", "2000",
     true},
    {Box::d, "txtd", "lbld", "3.   Length of aisle (ft):", FieldType::Double, {-1, 1000000}, {1, 5000},
     "Should be a real number from 0 to 5000.", "Lenght of aisle...", "100", "100", "100", "100", true},
    {Box::a, "txta", "lbla", "4.   C-C aisle distance (ft):", FieldType::Double, {-1, 100000}, {1, 200},
     "Should be a real number from 0 to 200.", "C-C aisle distance...", "10", "10", "10", "10", true},
    {Box::v, "txtv", "lblv", "5.   Picker speed (ft/min):", FieldType::Double, {-1, 100000}, {1, 2500},
     "Should be a real number from 0 to 2500.", "Picker speed...", "250", "250", "250", "250", true},
    {Box::Nz, "txtNz", "lblNz", "6.   No. of zones:", FieldType::Integer, {-1, kNoLimit}, {1, 100},
     "Should be a real number from 0 to 100.", "No. of zones...", "1", "1", "1", "1", true},
    {Box::Nch, "txtNch", "lblNch", "7.   No. of orders per batch:", FieldType::Double, {0, 1000000},
     {1, 900}, "Should be a real number from 0 to 900.", "No. of orders per batch...", "1", "1", "1", "1",
     true},
    {Box::c, "txtc", "lblc", "8.   R/D time (min/item):", FieldType::Double, {0, 1000000}, {0, 100},
     "Should be a real number from 0 to 100.", "R/D time...", "0.1", "0.2", "0.1", "0.1", true},
    {Box::Np, "txtNp", "lblNp", "9.   Avg. no. of pieces/SKU:", FieldType::Double, {1, 1000000}, {1, 100},
     "Should be a real number from 0 to 100.", "Avg. no. of pieces/SKU...", "2", "2", "2", "2", true},
    {Box::n, "txtn", "lbln", "10. Avg. no. of SKUs/order:", FieldType::Double, {0, 10000000}, {1, 2000},
     "Should be a an integer from 0 to 2,000.", "Avg. no. of SKUs/order...", "5", "5", "2", "5", true},
    // The fatigue factor's failures leave the panes and Perform Analysis alone.
    {Box::Lff, "txtLff", "lblLff", "11. Labor Fatigue Factor:", FieldType::Double, {0, 1000000}, {0, 10},
     "Should be a real number from 0 to 10.", "Labor Fatigue Factor...", "1", "1", "1", "1", false},
    {Box::Npick, "txtNpick", "lblNpick", "12. No. of pickers:", FieldType::Integer, {0, kNoLimit},
     {0, 100}, "Should be an integer from 0 to 100.", "No. of pickers...", "10", "10", "10", "10", true},
    {Box::Nw, "txtNw", "lblNw", "12. No. of orders/wave:", FieldType::Long, {0, 1000000}, {0, 1000},
     "Should be a real number from 0 to 1,000.", "No. of orders/wave...", "200", "200", "200", "200",
     true},
}};

constexpr bool rulesInScreenOrder() {
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    if (kRules[i].box != kAllBoxes[i]) return false;
  }
  return true;
}
static_assert(rulesInScreenOrder(), "the rule table is indexed by Box");

bool withinBounds(double x, Bounds b) {
  // Infinity and not-a-number never pass, whatever the bounds.
  return std::isfinite(x) && x >= b.low && x <= b.high;
}

constexpr std::array<BoxText, kBoxCount> kDefaults = [] {
  std::array<BoxText, kBoxCount> texts{};
  for (std::size_t i = 0; i < kBoxCount; ++i) texts[i] = {kRules[i].box, kRules[i].defaultText};
  return texts;
}();

constexpr std::array<BoxText, kBoxCount> kClearAll = [] {
  std::array<BoxText, kBoxCount> texts{};
  for (std::size_t i = 0; i < kBoxCount; ++i) texts[i] = {kAllBoxes[i], ""};
  texts[0].text = "1";
  return texts;
}();

}  // namespace

const std::array<BoxRule, kBoxCount>& boxRules() { return kRules; }

const BoxRule& rule(Box b) { return kRules[static_cast<std::size_t>(b)]; }

bool applyBoxText(AnalysisState& state, Box box, std::string_view text, Check check) {
  const BoxRule& r = rule(box);
  const double value = format::leadingNumberValue(text);
  const Bounds bounds = check == Check::Loose ? r.loose : r.strict;

  // A value that does not fit its integer field cannot be stored: the field
  // keeps its value and the check fails like an out-of-range value.
  auto storeInt16 = [&](std::int16_t& field) {
    const std::optional<std::int16_t> v = format::nearestInt16(value);
    if (!v) return false;
    field = *v;
    return withinBounds(*v, bounds);
  };
  auto storeInt32 = [&](std::int32_t& field) {
    const std::optional<std::int32_t> v = format::nearestInt32(value);
    if (!v) return false;
    field = *v;
    return withinBounds(*v, bounds);
  };
  auto storeDouble = [&](double& field) {
    field = value;
    return withinBounds(value, bounds);
  };

  switch (box) {
    case Box::I: return storeInt32(state.I);
    case Box::S: return storeInt32(state.S);
    case Box::d: return storeDouble(state.d);
    case Box::a: return storeDouble(state.a);
    case Box::v: return storeDouble(state.v);
    case Box::Nz: return storeInt16(state.Nz);
    case Box::Nch: return storeDouble(state.Nch);
    case Box::c: return storeDouble(state.c);
    case Box::Np: return storeDouble(state.Np);
    case Box::n: return storeDouble(state.n);
    case Box::Lff: return storeDouble(state.Lff);
    case Box::Npick: return storeInt16(state.Npick);
    case Box::Nw: return storeInt32(state.Nw);
  }
  return false;
}

double fieldValue(const AnalysisState& state, Box box) {
  switch (box) {
    case Box::I: return state.I;
    case Box::S: return state.S;
    case Box::d: return state.d;
    case Box::a: return state.a;
    case Box::v: return state.v;
    case Box::Nz: return state.Nz;
    case Box::Nch: return state.Nch;
    case Box::c: return state.c;
    case Box::Np: return state.Np;
    case Box::n: return state.n;
    case Box::Lff: return state.Lff;
    case Box::Npick: return state.Npick;
    case Box::Nw: return state.Nw;
  }
  return 0;
}

std::span<const BoxText> defaultInputs() { return kDefaults; }

std::span<const BoxText> clearAllInputs() { return kClearAll; }

std::array<BoxText, kBoxCount> clearDataInputs(StrategyKind kind) {
  const int k = static_cast<int>(kind);
  // Strategies without zoning keep one zone; the SOP strategies keep one order per batch.
  const std::string_view zones = (k == 1 || k == 3 || k == 5) ? "1" : "";
  const std::string_view ordersPerBatch = (k == 1 || k == 2) ? "1" : "";
  return {{
      {Box::I, "1"},
      {Box::S, ""},
      {Box::d, ""},
      {Box::a, ""},
      {Box::v, ""},
      {Box::Npick, ""},
      {Box::Nz, zones},
      {Box::Nch, ordersPerBatch},
      {Box::Nw, ""},
      {Box::c, ""},
      {Box::Np, ""},
      {Box::n, ""},
      {Box::Lff, ""},
  }};
}

AnalysisState defaultInputState(StrategyKind kind) {
  AnalysisState st;
  for (const BoxText& t : defaultInputs()) applyBoxText(st, t.box, t.text, Check::Loose);
  st.strategyKind = kind;
  return st;
}

}  // namespace veq::model
