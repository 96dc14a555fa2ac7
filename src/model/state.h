#pragma once
// The one record of analysis state that the window owns for its lifetime.

#include <cstdint>
#include <optional>
#include <string>

namespace veq::model {

enum class StrategyKind : std::int16_t {
  None = 0,
  SopWithoutZoning = 1,
  SopWithZoning = 2,
  SwpWithoutZoning = 3,
  SwpWithZoning = 4,
  PasWithoutZoning = 5,
  PasWithZoning = 6,
};

// Empty until first assigned; then a double. Empty reads as 0 in arithmetic and
// as empty text.
using VariantReal = std::optional<double>;
constexpr double value(const VariantReal& v) { return v.value_or(0.0); }

struct AnalysisState {
  std::string fileName;
  StrategyKind strategyKind = StrategyKind::None;
  std::int32_t I = 0;
  std::int32_t S = 0;
  std::int16_t Nz = 0;
  double Nch = 0;
  std::int16_t Npick = 0;
  std::int32_t Nw = 0;
  std::int32_t skusPerWave = 0;
  std::int32_t skusPerWaveZone = 0;
  float pickersPerZoneUp = 0;
  float pickersPerZoneDown = 0;
  double d = 0;
  double a = 0;
  double v = 0;
  double c = 0;
  double p = 0;
  double Lff = 0;
  double n = 0;
  double Np = 0;
  std::int16_t aislesPerZone = 0;
  std::int16_t s = 0;
  VariantReal q;
  VariantReal theta;
  VariantReal alpha;
  VariantReal pickAisleTime;
  VariantReal mainAisleTime;
  VariantReal retrievalTime;
  VariantReal travelTime;
  double laborTimePerBatch = 0;
  VariantReal laborTimePerOrder;
  double ordersPerHour = 0;
  VariantReal pOld;
  VariantReal pNew;
  VariantReal oneMinusP;
};

// One line of a result pane: the label, then "=" and the value text, or the
// label and "=" only when the value is not printed.
struct PaneLine {
  std::string label;
  std::optional<std::string> value;
  bool operator==(const PaneLine&) const = default;
};

}  // namespace veq::model
