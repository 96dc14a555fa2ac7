#pragma once
// Accept Input as a pure decision: the input-pane lines (one for each box the
// strategy uses), whether the set is complete, and what the picker/zone check
// asks.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/boxes.h"
#include "model/state.h"

namespace veq::model {

enum class PickerCheck : std::uint8_t {
  NotApplicable,  // a value is missing, or PAS: no picker check
  Whole,          // Npick is a multiple of Nz: nothing to ask
  TooFewPickers,  // Npick < Nz: "No. of zones must be less than no. of pickers."
  NotWhole,       // ratio not whole: ask Yes (round up) / No (round down) / Cancel
};

// What the acceptance tells the user: a missing value, too few pickers, and the
// rounding question for a ratio that is not whole.
inline constexpr std::string_view kMissingInputsMessage = "One or more input values are missing.";
inline constexpr std::string_view kMissingInputsTitle = "Input Validity...";
inline constexpr std::string_view kTooFewPickersMessage = "No. of zones must be less than no. of pickers.";
inline constexpr std::string_view kTooFewPickersTitle = "Consistency check...";
inline constexpr std::string_view kRoundingMessage = "Click Yes = Round Up  or  No = Round Down.";
inline constexpr std::string_view kRoundingTitle = "(No. of Pickers)/(No. of Zones) is non-integer.";

struct Acceptance {
  // Value texts already carry their pad (input-pane form).
  std::vector<PaneLine> lines;  // in screen order
  bool complete = false;        // the presence flag
  bool drawFloorPlan = false;   // I present: the sketch is drawn after line 1
  PickerCheck pickerCheck = PickerCheck::NotApplicable;
  // For NotWhole: the values the acceptance stores and the Npick of each answer.
  float pickersPerZoneUp = 0;
  float pickersPerZoneDown = 0;
  std::int16_t npickIfYes = 0;
  std::int16_t npickIfNo = 0;
  bool yesFits = true;  // false when the round-up count does not fit 16 bits
};

Acceptance decideAcceptance(const AnalysisState& state);

// Whether every line's presence test holds (the acceptance's presence flag),
// without formatting any line.
bool inputsPresent(const AnalysisState& state);
// Whether one box's value counts as present: what each of those lines tests.
bool boxPresent(const AnalysisState& state, Box box);
// A box's value as the input pane writes it, without the blanks that line the
// values up.
std::string inputPaneValue(Box box, double x);

}  // namespace veq::model
