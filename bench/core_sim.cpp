// The simulation: S-shape tours per line against a bare loop that only draws
// each line's SKU and marks its aisle (goal: at most 2x); optimal tours
// against S-shape on the default SOP design (goal: at most 4x); a sweep with
// --simulate on two jobs against one (goal: at least 1.7x on a quiet
// machine); the window's 10,000-batch check of the default design (goal:
// under 0.2 s). Processor time, but wall time for the two jobs.

#include <benchmark/benchmark.h>

#include <pcg_random.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <ostream>
#include <streambuf>
#include <vector>

#include "model/boxes.h"
#include "sim/simulation.h"
#include "table/evaluator.h"
#include "table/simcolumns.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this thread: on a shared machine other programs' turns
// do not count against the one-thread comparisons.
double cpuSecondsOf(const std::function<void()>& work) {
  const auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  const double start = now();
  work();
  return now() - start;
}

class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
};

constexpr std::uint64_t kBatches = 200'000;

// The same draws as the simulation's, per batch a fresh generator and per line
// one SKU, with nothing but the aisle marked.
std::uint64_t bareLoop(const veq::model::AnalysisState& st) {
  std::vector<std::uint32_t> marks(static_cast<std::size_t>(st.I), 0);
  const auto S = static_cast<std::uint32_t>(st.S), perAisle = S / static_cast<std::uint32_t>(st.I);
  std::uint64_t lines = 0;
  for (std::uint64_t b = 0; b < kBatches; ++b) {
    pcg32 rng(b, 0);
    for (int order = 0; order < static_cast<int>(st.Nch); ++order)
      for (int line = 0; line < static_cast<int>(st.n); ++line) {
        const std::uint32_t sku = static_cast<std::uint32_t>((std::uint64_t{rng()} * S) >> 32);
        marks[std::min<std::size_t>(sku / perAisle, marks.size() - 1)] = static_cast<std::uint32_t>(b);
        ++lines;
      }
  }
  benchmark::DoNotOptimize(marks.data());
  return lines;
}

double simulateSeconds(const veq::model::AnalysisState& st, veq::sim::Routing routing, std::uint64_t batches,
                       bool samples = false) {
  veq::sim::Options options;
  options.batches = batches;
  options.routings = {routing};
  options.keepLaborSamples = samples;
  return cpuSecondsOf([&] { benchmark::DoNotOptimize(veq::sim::simulate(st, options)); });
}

void BM_Simulation(benchmark::State& state) {
  const auto sop = veq::model::defaultInputState(veq::model::StrategyKind::SopWithoutZoning);
  const double linesPerBatch = sop.Nch * sop.n;
  // SWP with zoning over zones, batch size and SKUs per order, 100 batches a row.
  const auto sweep =
      std::get<veq::table::Sweep>(veq::table::Sweep::parse("swp-zoning", {}, {"Nz=1:5", "Nch=1:20", "n=1:10"}));
  const auto columns = veq::table::simulationColumns(
      std::get<veq::table::SimulationSettings>(veq::table::parseSimulation(100, "s-shape", 1)));
  NullBuffer nullBuffer;
  std::ostream out(&nullBuffer);
  const auto sweepSeconds = [&](unsigned jobs) {
    veq::table::RunOptions options;
    options.jobs = jobs;
    options.extra = &columns;
    return secondsOf([&] { benchmark::DoNotOptimize(veq::table::runSweep(sweep, out, options)); });
  };
  double bare = 1e9, sShape = 1e9, optimal = 1e9, one = 1e9, two = 1e9, window = 1e9;
  // The best of alternating rounds: other programs only ever slow one down.
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      bare = std::min(bare, cpuSecondsOf([&] { benchmark::DoNotOptimize(bareLoop(sop)); }));
      sShape = std::min(sShape, simulateSeconds(sop, veq::sim::Routing::SShape, kBatches));
      optimal = std::min(optimal, simulateSeconds(sop, veq::sim::Routing::Optimal, kBatches));
      window = std::min(window, simulateSeconds(sop, veq::sim::Routing::SShape, 10'000, true));
      one = std::min(one, sweepSeconds(1));
      two = std::min(two, sweepSeconds(2));
    }
  }
  const double lines = static_cast<double>(kBatches) * linesPerBatch;
  state.counters["bare_ns_per_line"] = 1e9 * bare / lines;
  state.counters["sshape_ns_per_line"] = 1e9 * sShape / lines;
  state.counters["sshape_over_bare"] = sShape / bare;
  state.counters["optimal_over_sshape"] = optimal / sShape;
  state.counters["window_check_10000_s"] = window;
  state.counters["sweep_jobs2_over_jobs1"] = one / two;
  state.counters["sweep_jobs1_s"] = one;
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
