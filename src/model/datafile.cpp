#include "model/datafile.h"

#include "format/numberforms.h"
#include "model/boxes.h"
#include "model/strategy.h"

namespace veq::model {

std::string dataFileContent(const AnalysisState& state) {
  // The strategy, then the inputs in the window's order, not the record's;
  // of the twelfth row only the box the strategy shows.
  std::string content = "Win VEQ Data File:\r\n";
  content += format::bareNumber(static_cast<double>(state.strategyKind));
  content += "\r\n";
  for (const Box b : kAllBoxes) {
    if (!boxUsed(b, state.strategyKind)) continue;
    content += format::bareNumber(fieldValue(state, b));
    content += "\r\n";
  }
  return content;
}

}  // namespace veq::model
