#pragma once
// Zoned throughput two ways. The closed form's orders per hour for a zoned
// strategy divides by one zone's labour time: a batch is done when one zone's
// picker is done. With every zone's walk paid the same pickers finish fewer
// orders an hour; where the two part by more than a tenth, a planner sizing
// the warehouse must hear it.

#include <optional>
#include <string>

namespace veq::sim {

// How far apart the two may lie before the sentence is said: a tenth of the
// closed form's figure.
inline constexpr double kAllZonesTolerance = 0.10;

// The sentence comparing the closed form's orders per hour with the
// simulated figure with every zone's walk paid; none where they lie within
// the tolerance, or where either is not a positive finite number (the run's
// own plausibility speaks then).
std::optional<std::string> allZonesNote(double closedForm, double allZones);

}  // namespace veq::sim
