// Cost of one analysis run and of the solver's passes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <variant>
#include <vector>

#include "model/analysis.h"
#include "model/boxes.h"

namespace {

using veq::model::AnalysisState;
using veq::model::defaultInputState;
using veq::model::StrategyKind;

// The slowest input known to settle: E = 1 exactly with N = 1.01.
AnalysisState worstKnown() {
  AnalysisState s = defaultInputState(StrategyKind::SopWithZoning);
  s.Nz = 100;
  s.S = 101;
  s.n = 100;
  s.Nch = 1;
  s.Npick = 100;
  return s;
}

void runOnce(benchmark::State& state, const AnalysisState& input) {
  std::uint64_t passes = 0;
  bool failed = false;
  for (auto _ : state) {
    auto result = veq::model::performAnalysis(input);
    benchmark::DoNotOptimize(result);
    if (auto* run = std::get_if<veq::model::RunResult>(&result)) {
      passes = run->solver.passes;
    } else {
      failed = true;
    }
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["failed"] = failed ? 1 : 0;
}

void BM_SopDefaultRun(benchmark::State& state) { runOnce(state, defaultInputState(StrategyKind::SopWithoutZoning)); }
BENCHMARK(BM_SopDefaultRun);

void BM_SwpDefaultRun(benchmark::State& state) {
  AnalysisState s = defaultInputState(StrategyKind::SwpWithoutZoning);
  s.Nch = 10;
  runOnce(state, s);
}
BENCHMARK(BM_SwpDefaultRun);

void BM_PasDefaultRun(benchmark::State& state) { runOnce(state, defaultInputState(StrategyKind::PasWithoutZoning)); }
BENCHMARK(BM_PasDefaultRun);

// Goal: under 0.5 s.
void BM_WorstKnownSolverInput(benchmark::State& state) { runOnce(state, worstKnown()); }
BENCHMARK(BM_WorstKnownSolverInput)->Unit(benchmark::kMillisecond)->Iterations(3);

// One SKU per zone (S = Nz) and n x Nch just below Nz: the iteration shrinks
// by the factor E per pass and would need about 92 million passes; the pass
// limit ends the run.
void BM_PassLimitInput(benchmark::State& state) {
  AnalysisState s = worstKnown();
  s.S = 100;
  s.n = 99.99999;
  runOnce(state, s);
}
BENCHMARK(BM_PassLimitInput)->Unit(benchmark::kMillisecond)->Iterations(3);

// The solver alone on the worst known input, per pass.
void BM_SolverPerPass(benchmark::State& state) {
  std::uint64_t passes = 0;
  for (auto _ : state) {
    auto result = veq::model::solvePositiveBinomialP(100, 1, 100, 101, 0);
    benchmark::DoNotOptimize(result);
    passes += std::get<veq::model::SolverResult>(result).passes;
  }
  state.counters["ns_per_pass"] =
      benchmark::Counter(static_cast<double>(passes) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolverPerPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bases the solver raises to the power N = 1.01 on its way down from the start
// value toward p = 4.5e-5, spread evenly in log p.
std::vector<double> solverBases() {
  std::vector<double> bases;
  for (int i = 0; i < 4096; ++i) bases.push_back(1.0 - std::pow(10.0, -4.35 * (1.0 - i / 4096.0)));
  return bases;
}

// One std::pow call with the solver's kind of arguments; the yardstick of the
// solver's cost per pass (goal: a pass at most 1.5 times this).
void BM_PowSolverArguments(benchmark::State& state) {
  const std::vector<double> bases = solverBases();
  std::size_t i = 0;
  double exponent = 1.01;
  for (auto _ : state) {
    benchmark::DoNotOptimize(exponent);
    double x = std::pow(bases[i], exponent);
    benchmark::DoNotOptimize(x);
    i = (i + 1) & 4095;
  }
}
BENCHMARK(BM_PowSolverArguments);

// The same with each call waiting for the one before, as the solver's passes do.
void BM_PowChained(benchmark::State& state) {
  double p = 0.99;
  for (auto _ : state) {
    p = 1.0 - std::pow(1.0 - p * 0.5, 1.01) * 0.999;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PowChained);

}  // namespace
