#pragma once
// The thirteen input boxes: their table of captions, bounds, messages and
// texts, what a box's text does to its field, and the fill procedures.

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "model/state.h"

namespace veq::model {

// In screen order.
enum class Box : std::uint8_t { I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw };
inline constexpr std::size_t kBoxCount = 13;
inline constexpr std::array<Box, kBoxCount> kAllBoxes{Box::I,  Box::S,   Box::d,   Box::a,  Box::v,
                                                      Box::Nz, Box::Nch, Box::c,   Box::Np, Box::n,
                                                      Box::Lff, Box::Npick, Box::Nw};

enum class FieldType : std::uint8_t { Integer, Long, Double };

struct Bounds {
  double low;
  double high;  // +infinity for "or more"
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct BoxRule {
  Box box;
  std::string_view boxName;    // "txtI"
  std::string_view labelName;  // "lblI"
  std::string_view caption;    // "1.   No. of aisles:"
  FieldType type;
  Bounds loose;
  Bounds strict;
  std::string_view message;
  std::string_view title;
  std::string_view looseReset;
  std::string_view strictReset;
  std::string_view doubleClickText;
  std::string_view defaultText;
  bool failureClearsPanes;  // false only for txtLff
};

const std::array<BoxRule, kBoxCount>& boxRules();
const BoxRule& rule(Box b);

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

}  // namespace veq::model
