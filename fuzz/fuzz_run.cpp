// A whole run of every strategy kind on arbitrary field values: either every
// value it shows is a real number (panes, grid, export, graph), or the run
// fails with a sentence.

#include <cmath>
#include <ctime>
#include <string>
#include <variant>

#include "fuzz_input.h"
#include "history/history.h"
#include "model/analysis.h"
#include "model/boxes.h"

namespace {

using namespace veq;

void fill(model::AnalysisState& st, fuzz::FuzzInput& in) {
  st.strategyKind = static_cast<model::StrategyKind>(in.take<std::uint8_t>() % 7);
  st.I = in.take<std::int32_t>();
  st.S = in.take<std::int32_t>();
  st.d = in.take<double>();
  st.a = in.take<double>();
  st.v = in.take<double>();
  st.Nz = in.take<std::int16_t>();
  st.Nch = in.take<double>();
  st.c = in.take<double>();
  st.Np = in.take<double>();
  st.n = in.take<double>();
  st.Lff = in.take<double>();
  st.Npick = in.take<std::int16_t>();
  st.Nw = in.take<std::int32_t>();
  st.p = in.take<double>();  // left by the previous run
}

bool real(const model::VariantReal& v) { return std::isfinite(model::value(v)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  model::AnalysisState st = model::defaultInputState(model::StrategyKind::None);
  fill(st, in);

  const std::clock_t start = std::clock();
  const auto outcome = model::performAnalysis(st);
#ifdef VEQ_FUZZING
  // Processor time, not wall time, so that a busy machine does not count; a
  // plain replay does not time (sanitizer builds without optimisation are slower).
  fuzz::check(std::clock() - start < CLOCKS_PER_SEC, "a run takes less than a second");
#else
  (void)start;
#endif
  if (const auto* error = std::get_if<model::RunError>(&outcome)) {
    fuzz::check(error->message.size() > 20 && error->message.back() == '.', "a failed run says why in a sentence",
                error->message);
    return 0;
  }
  const auto& run = std::get<model::RunResult>(outcome);
  const model::AnalysisState& r = run.state;
  for (const auto* pane : {&run.intermediate, &run.finals}) {
    for (const model::PaneLine& line : *pane) {
      if (line.value) fuzz::check(fuzz::showsRealNumber(*line.value), "a pane line shows a real number", *line.value);
    }
  }
  fuzz::check(std::isfinite(r.p) && real(r.q) && real(r.theta) && real(r.alpha) && real(r.pickAisleTime) &&
                  real(r.mainAisleTime) && real(r.travelTime) && real(r.retrievalTime) &&
                  std::isfinite(r.laborTimePerBatch) && real(r.laborTimePerOrder) && std::isfinite(r.ordersPerHour) &&
                  (model::familyOf(r.strategyKind) != model::Family::SopSwp || std::isfinite(model::ordersPerHourPerPicker(r))) &&
                  std::isfinite(run.solver.shownAfterLastPass),
              "every value of a run is real");
  for (const model::Box box : model::kAllBoxes)
    fuzz::check(std::isfinite(model::fieldValue(r, box)), "a run's inputs are real");

  // The run as the history records it, six times so that the table rolls.
  history::History h;
  const history::Family family = history::familyOf(r.strategyKind);
  for (int i = 0; i < 6; ++i) history::recordRun(h, run);
  for (const auto& row : history::gridTexts(h, family))
    for (const std::string& cell : row) fuzz::check(fuzz::showsRealNumber(cell), "a grid cell is a number", cell);
  const std::string exported = history::exportFile(h, family);
  fuzz::check(fuzz::showsRealNumber(exported), "the export shows numbers", exported);
  for (const double value : history::graphValues(h, r.strategyKind))
    fuzz::check(std::isfinite(value), "the graph's values are real");
  return 0;
}
