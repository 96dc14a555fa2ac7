#pragma once
// The input data file: the header, the strategy and a line for each box the
// strategy uses (fourteen lines for every kind so far); writing it as bytes,
// and reading it back.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/boxes.h"
#include "model/state.h"

namespace veq::model {

inline constexpr std::string_view kDataFileHeader = "Win VEQ Data File:";

// The header line and the strategy and its boxes' values as bare numbers,
// every line ended by CR LF.
std::string dataFileContent(const AnalysisState& state);

// One value of the file as a user types it into its box.
struct DataFileValue {
  Box box;
  std::string text;  // the line without the blanks around the number
};

// What a valid file holds: the strategy and, in screen order, a text for each
// of the boxes the strategy uses.
struct DataFileInputs {
  StrategyKind kind = StrategyKind::None;
  std::vector<DataFileValue> values;
};

struct DataFileError {
  int line;             // the first line that is wrong, from 1
  std::string message;  // a sentence without the line number
};

// Checks the whole content before anything uses it: the header line (a UTF-8
// byte order mark before it is skipped; UTF-16 is named as such), the
// strategy's lines (CR LF or LF; empty lines after them are allowed), each
// value wholly a number, a strategy kind of the table, and every value within
// its box's strict bounds, so that typing it into the box and leaving the box
// changes nothing.
std::variant<DataFileInputs, DataFileError> readDataFile(std::string_view content);

}  // namespace veq::model
