#include "model/acceptance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "format/numberforms.h"
#include "model/boxes.h"
#include "model/strategy.h"

namespace veq::model {

namespace {

// Input-pane pad: as many blanks as make the number text of the integer part
// five characters wide, so the values line up by their integer digits.
std::string pad(double integerPart) {
  const std::size_t width = format::numberText(integerPart).size();
  return std::string(width < 5 ? 5 - width : 0, ' ');
}

// A value is present when it is a real number above the box's threshold, so
// not-a-number is missing; an infinite value counts as missing too, since no
// box lets one stay in a field.
bool present(const AnalysisState& st, Box b) {
  const double x = fieldValue(st, b);
  return std::isfinite(x) && x > rule(b).presentAbove;
}

// A missing value leaves the line blank after the separator.
PaneLine paneLine(const AnalysisState& st, Box b) {
  const BoxRule& r = rule(b);
  if (!present(st, b)) return {std::string(r.paneLabel), std::nullopt};
  const double x = fieldValue(st, b);
  return {std::string(r.paneLabel), pad(std::floor(x)) + inputPaneValue(b, x)};
}

}  // namespace

std::string inputPaneValue(Box b, double x) {
  const BoxRule& r = rule(b);
  return r.panePicture.empty() ? format::bareNumber(x) : format::picture(x, r.panePicture);
}

bool boxPresent(const AnalysisState& st, Box b) { return present(st, b); }

bool inputsPresent(const AnalysisState& st) {
  for (const Box b : kAllBoxes)
    if (boxUsed(b, st.strategyKind) && !present(st, b)) return false;
  return true;
}

Acceptance decideAcceptance(const AnalysisState& st) {
  Acceptance out;
  out.lines.reserve(kMostBoxesUsed);
  for (const Box b : kAllBoxes)
    if (boxUsed(b, st.strategyKind)) out.lines.push_back(paneLine(st, b));

  out.drawFloorPlan = st.I > 0;
  out.complete = true;
  for (const PaneLine& l : out.lines) out.complete = out.complete && l.value.has_value();

  // Only the pickers are checked against the zones.
  if (!out.complete || !boxUsed(Box::Npick, st.strategyKind)) return out;

  if (st.Npick < st.Nz) {
    out.pickerCheck = PickerCheck::TooFewPickers;
    return out;
  }

  // The ratio is taken in single precision and compared with its integer part.
  const float ratio = static_cast<float>(st.Npick) / static_cast<float>(st.Nz);
  if (ratio == std::trunc(ratio)) {
    out.pickerCheck = PickerCheck::Whole;
    return out;
  }

  out.pickerCheck = PickerCheck::NotWhole;
  const double perZone = static_cast<double>(st.Npick) / static_cast<double>(st.Nz);
  out.pickersPerZoneUp = static_cast<float>(std::floor(perZone + 1));
  out.pickersPerZoneDown = static_cast<float>(std::floor(perZone));

  const std::optional<std::int16_t> up = format::nearestInt16(static_cast<double>(out.pickersPerZoneUp) * st.Nz);
  out.yesFits = up.has_value();
  out.npickIfYes = up.value_or(st.Npick);

  const std::optional<std::int16_t> down = format::nearestInt16(static_cast<double>(out.pickersPerZoneDown) * st.Nz);
  out.npickIfNo = down.value_or(st.Npick);
  if (out.npickIfNo < 1) out.npickIfNo = 1;
  return out;
}

}  // namespace veq::model
