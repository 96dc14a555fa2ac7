#pragma once
// Input data files in place of the CSV: each file is one scenario, turned into
// a row of the input CSV so that it runs exactly as a typed row does.

#include <string>

#include "model/datafile.h"

namespace veq::table {

// The CSV row (no line end) of a file's inputs: the kind, then the thirteen
// boxes in screen order, empty for a box the strategy does not use.
std::string csvRowOf(const model::DataFileInputs& inputs);

}  // namespace veq::table
