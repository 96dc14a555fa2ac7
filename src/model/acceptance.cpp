#include "model/acceptance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "format/numberforms.h"

namespace veq::model {

namespace {

// Input-pane pad: as many blanks as make the number text of the integer part
// five characters wide, so the values line up by their integer digits.
std::string pad(double integerPart) {
  const std::size_t width = format::numberText(integerPart).size();
  return std::string(width < 5 ? 5 - width : 0, ' ');
}

// A missing value leaves the line blank after the separator.
PaneLine line(std::string_view label, bool present, double integerPart, auto formatValue) {
  if (!present) return {std::string(label), std::nullopt};
  return {std::string(label), pad(integerPart) + formatValue()};
}

// Doubles are present when strictly above 0, so not-a-number is missing; an
// infinite value counts as missing too, since no box lets one stay in a field.
bool presentDouble(double x) { return x > 0 && std::isfinite(x); }

PaneLine pictureLine(std::string_view label, bool present, double x, std::string_view pictureString) {
  return line(label, present, std::floor(x), [&] { return format::picture(x, pictureString); });
}

}  // namespace

std::array<bool, 12> presence(const AnalysisState& st) {
  const bool twelfth = isPas(st.strategyKind) ? st.Nw > 0 : st.Npick > 0;
  return {st.I > 0,
          // Fewer than twelve SKUs count as missing although the box takes them.
          st.S > 11, presentDouble(st.d), presentDouble(st.a), presentDouble(st.v), st.Nz > 0,
          presentDouble(st.Nch), presentDouble(st.c), presentDouble(st.Np), presentDouble(st.n),
          presentDouble(st.Lff), twelfth};
}

bool inputsPresent(const AnalysisState& st) {
  const std::array<bool, 12> present = presence(st);
  return std::all_of(present.begin(), present.end(), [](bool b) { return b; });
}

Acceptance decideAcceptance(const AnalysisState& st) {
  Acceptance out;
  const bool pas = isPas(st.strategyKind);

  auto bare = [](double x) { return [x] { return format::bareNumber(x); }; };
  const std::array<bool, 12> present = presence(st);
  out.lines = {{
      line("No. of aisles", present[0], st.I, [&] { return format::picture(st.I, "#,###   "); }),
      line("No. of SKUs in system", present[1], st.S, bare(st.S)),
      pictureLine("Length of aisle (ft)", present[2], st.d, "#,##0.0#"),
      pictureLine("C-C aisle distance", present[3], st.a, "#,##0.0#"),
      pictureLine("Picker travel speed (ft/min)", present[4], st.v, "#,##0.0"),
      line("No. of zones", present[5], st.Nz, bare(st.Nz)),
      line("No. of orders per batch", present[6], std::floor(st.Nch), bare(st.Nch)),
      pictureLine("R/D time (min/item)", present[7], st.c, "#,##0.0#"),
      pictureLine("Avg. no. of pieces per SKU", present[8], st.Np, "##0.0"),
      pictureLine("Average no. of SKU per order", present[9], st.n, "##0.0"),
      pictureLine("Labor Fatigue Factor", present[10], st.Lff, "#0.0#"),
      pas ? line("No. of orders per wave", present[11], st.Nw, bare(st.Nw))
          : line("No. of pickers", present[11], st.Npick, bare(st.Npick)),
  }};

  out.drawFloorPlan = st.I > 0;
  out.complete = true;
  for (const PaneLine& l : out.lines) out.complete = out.complete && l.value.has_value();

  if (!out.complete || pas) return out;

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

  const std::optional<std::int16_t> up =
      format::nearestInt16(static_cast<double>(out.pickersPerZoneUp) * st.Nz);
  out.yesFits = up.has_value();
  out.npickIfYes = up.value_or(st.Npick);

  const std::optional<std::int16_t> down =
      format::nearestInt16(static_cast<double>(out.pickersPerZoneDown) * st.Nz);
  out.npickIfNo = down.value_or(st.Npick);
  if (out.npickIfNo < 1) out.npickIfNo = 1;
  return out;
}

}  // namespace veq::model
