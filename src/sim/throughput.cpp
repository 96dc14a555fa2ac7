/*
 * Builds the sentence that warns when the simulated orders per hour, with every zone's walk paid,
 * part from the closed form's figure by more than the tolerance.
 */
#include "sim/throughput.h"

#include <cmath>
#include <cstdio>

namespace veq::sim {

std::optional<std::string> allZonesNote(double closedForm, double allZones) {
  if (!std::isfinite(closedForm) || !std::isfinite(allZones) || closedForm <= 0 || allZones <= 0) return std::nullopt;
  // The gap is measured against the closed form: 80 simulated against 100 gives -0.2, so the note
  // says 20% fewer.
  const double part = (allZones - closedForm) / closedForm;
  if (std::fabs(part) <= kAllZonesTolerance) return std::nullopt;
  char text[256];
  std::snprintf(text, sizeof text,
                "The closed form counts a batch as done when one zone's picker is done; with every zone's walk paid, "
                "the simulation gives %.1f orders per hour, %.0f%% %s than the closed form's %.1f.",
                allZones, std::fabs(part) * 100, part < 0 ? "fewer" : "more", closedForm);
  return std::string(text);
}

}  // namespace veq::sim
