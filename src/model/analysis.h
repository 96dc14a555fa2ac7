#pragma once
// The solver and the two model families. A run is a pure function from the
// state to the state with the run's derived values, plus the pane lines; a run
// that cannot give real numbers is a failed run with a sentence saying why.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/state.h"

namespace veq::model {

// The title under which a failed run's message is shown.
inline constexpr std::string_view kRunFailedTitle = "Perform Analysis...";

struct RunError {
  std::string message;  // a full sentence naming the cause and what to change
};

struct SolverResult {
  double p = 0;
  std::uint64_t passes = 0;
  double shownAfterLastPass = 0;  // what the comment box shows: p at the start of the last pass
  double pOld = 0, pNew = 0, oneMinusP = 0;
};

// Passes after which a solver that has not settled fails the run, so that a run
// never holds the window for much more than half a second (30 to 70 ns a pass).
// Every input the strict box checks let through settles well within it (the
// slowest with N above 1, 100 zones, 101 SKUs and n x Nch = 100, takes 4,471,280
// passes) except one SKU per zone (S = Nz) with n x Nch within about a
// millionth below Nz: there each pass only multiplies p by n x Nch / Nz < 1, and
// the passes grow without bound as the product nears Nz. Such a run fails with
// a sentence that says what to change.
inline constexpr std::uint64_t kSolverPassLimit = 10'000'000;

// Inputs: n, Nch, Nz, S; previousP is the p left by the previous run (0 at first).
// passLimit is kSolverPassLimit in every run; tests lower it.
std::variant<SolverResult, RunError> solvePositiveBinomialP(double n, double Nch, std::int16_t Nz, std::int32_t S,
                                                            double previousP,
                                                            std::uint64_t passLimit = kSolverPassLimit);

struct RunResult {
  AnalysisState state;                 // input state with every derived field of the run written
  std::vector<PaneLine> intermediate;  // 6 lines (SOP/SWP) or 4 (PAS)
  std::vector<PaneLine> finals;        // 8 lines (SOP/SWP) or 4 (PAS)
  bool solverRan = false;
  SolverResult solver;  // valid when solverRan
};

// Orders per hour and picker (SOP/SWP): the one formula that the run checks
// and the pane, the history and the batch tool show.
constexpr double ordersPerHourPerPicker(double ordersPerHour, std::int16_t pickers) { return ordersPerHour / pickers; }
constexpr double ordersPerHourPerPicker(const AnalysisState& state) {
  return ordersPerHourPerPicker(state.ordersPerHour, state.Npick);
}

// Whether a run writes its pane lines: formatting them is most of a run's
// time, and a batch that writes only numbers does not need them.
enum class PaneTexts : std::uint8_t { Made, Skipped };

// Perform Analysis on the state with the model of its strategy's family.
// Checks its own preconditions, so any state is safe to pass.
std::variant<RunResult, RunError> performAnalysis(const AnalysisState& state, PaneTexts texts = PaneTexts::Made);

}  // namespace veq::model
