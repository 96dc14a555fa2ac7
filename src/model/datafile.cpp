#include "model/datafile.h"

#include <array>

#include "format/numberforms.h"

namespace veq::model {

std::string dataFileContent(const AnalysisState& state) {
  // The order of the inputs in the window, not of the record; the twelfth
  // input is the one the strategy's family shows.
  const double twelfth = isPas(state.strategyKind) ? static_cast<double>(state.Nw) : static_cast<double>(state.Npick);
  const std::array<double, 13> values{
      static_cast<double>(state.strategyKind), static_cast<double>(state.I), static_cast<double>(state.S),
      state.d, state.a, state.v, static_cast<double>(state.Nz), state.Nch, state.c, state.Np, state.n, state.Lff,
      twelfth,
  };
  std::string content = "Win VEQ Data File:\r\n";
  for (double value : values) {
    content += format::bareNumber(value);
    content += "\r\n";
  }
  return content;
}

}  // namespace veq::model
