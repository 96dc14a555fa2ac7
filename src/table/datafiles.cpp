#include "table/datafiles.h"

#include "model/boxes.h"

namespace veq::table {

std::string csvRowOf(const model::DataFileInputs& inputs) {
  std::string row = std::to_string(static_cast<int>(inputs.kind));
  auto value = inputs.values.begin();
  for (const model::Box box : model::kAllBoxes) {
    row += ',';
    // The values are in screen order and skip the boxes the strategy does not use.
    if (value != inputs.values.end() && value->box == box) row += (value++)->text;
  }
  return row;
}

}  // namespace veq::table
