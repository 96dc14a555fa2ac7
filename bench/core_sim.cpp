// The simulation: S-shape tours per line against a bare loop that only draws
// each line's SKU and marks its aisle, on the default SOP design, whose tours
// of five lines each pay a floor (the batch's generator, its zone's tour, its
// estimates); on batches of 100 lines, where the floor is spread thin; and
// per line beyond a measured floor (goal: at most 3x): both loops run the
// default design and the same design with one line per batch, and a line
// costs the difference over the four lines more, the floor being what is
// left of the one-line batch. The bare loop pays the same treatment, so
// neither side's per-batch set-up counts as a line's. Optimal tours against
// S-shape on the default SOP design (goal: at most 4x); orders drawn from a
// history against uniform ones, per line (goal: at most 1.5x); a sweep with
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
#include <string>
#include <vector>

#include "model/boxes.h"
#include "orders/history.h"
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
std::uint64_t bareLoop(const veq::model::AnalysisState& st, std::uint64_t batches = kBatches) {
  std::vector<std::uint32_t> marks(static_cast<std::size_t>(st.I), 0);
  const auto S = static_cast<std::uint32_t>(st.S), perAisle = S / static_cast<std::uint32_t>(st.I);
  std::uint64_t lines = 0;
  for (std::uint64_t b = 0; b < batches; ++b) {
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
                       bool samples = false, const veq::orders::History* history = nullptr) {
  veq::sim::Options options;
  options.batches = batches;
  options.routings = {routing};
  options.keepLaborSamples = samples;
  if (history) {
    options.demand = veq::sim::Demand::History;
    options.history = history;
  }
  return cpuSecondsOf([&] { benchmark::DoNotOptimize(veq::sim::simulate(st, options)); });
}

// A history like the design's uniform demand: orders of n lines on distinct
// SKUs among the S, a few pieces each.
veq::orders::History historyLike(const veq::model::AnalysisState& st, std::uint32_t orders) {
  veq::orders::History h;
  const auto S = static_cast<std::uint32_t>(st.S), n = static_cast<std::uint32_t>(st.n);
  for (std::uint32_t i = 0; i < S; ++i) h.skus.push_back("SKU" + std::to_string(i));
  pcg32 rng(2026, 0);
  std::vector<std::uint32_t> last(S, ~0u);
  h.orderStart.push_back(0);
  for (std::uint32_t o = 0; o < orders; ++o) {
    h.orders.push_back("O" + std::to_string(o));
    for (std::uint32_t line = 0; line < n;) {
      const auto sku = static_cast<std::uint32_t>((std::uint64_t{rng()} * S) >> 32);
      if (last[sku] == o) continue;
      last[sku] = o;
      h.lines.push_back({sku, 1.0 + rng() % 3});
      ++line;
    }
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  return h;
}

void BM_Simulation(benchmark::State& state) {
  const auto sop = veq::model::defaultInputState(veq::model::StrategyKind::SopWithoutZoning);
  const double linesPerBatch = sop.Nch * sop.n;
  // The default design with one line per batch: the floor, and one line.
  auto single = sop;
  single.n = 1;
  // Batches of 100 lines: 20 orders of 5.
  auto wide = sop;
  wide.Nch = 20;
  constexpr std::uint64_t kWideBatches = kBatches / 20;
  const double wideLines = static_cast<double>(kWideBatches) * wide.Nch * wide.n;
  const veq::orders::History history = historyLike(sop, 20'000);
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
  double bareWide = 1e9, sShapeWide = 1e9, fromHistory = 1e9, bareSingle = 1e9, sShapeSingle = 1e9;
  // The best of alternating rounds: other programs only ever slow one down.
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      bare = std::min(bare, cpuSecondsOf([&] { benchmark::DoNotOptimize(bareLoop(sop)); }));
      sShape = std::min(sShape, simulateSeconds(sop, veq::sim::Routing::SShape, kBatches));
      bareSingle = std::min(bareSingle, cpuSecondsOf([&] { benchmark::DoNotOptimize(bareLoop(single)); }));
      sShapeSingle = std::min(sShapeSingle, simulateSeconds(single, veq::sim::Routing::SShape, kBatches));
      optimal = std::min(optimal, simulateSeconds(sop, veq::sim::Routing::Optimal, kBatches));
      bareWide = std::min(bareWide, cpuSecondsOf([&] { benchmark::DoNotOptimize(bareLoop(wide, kWideBatches)); }));
      sShapeWide = std::min(sShapeWide, simulateSeconds(wide, veq::sim::Routing::SShape, kWideBatches));
      fromHistory = std::min(fromHistory, simulateSeconds(sop, veq::sim::Routing::SShape, kBatches, false, &history));
      window = std::min(window, simulateSeconds(sop, veq::sim::Routing::SShape, 10'000, true));
      one = std::min(one, sweepSeconds(1));
      two = std::min(two, sweepSeconds(2));
    }
  }
  const double lines = static_cast<double>(kBatches) * linesPerBatch;
  state.counters["bare_ns_per_line"] = 1e9 * bare / lines;
  state.counters["sshape_ns_per_line"] = 1e9 * sShape / lines;
  state.counters["sshape_over_bare"] = sShape / bare;
  state.counters["sshape_over_bare_100_lines"] = (sShapeWide / wideLines) / (bareWide / wideLines);
  // What a tour of the default design costs beyond its lines at the wide rate.
  state.counters["sshape_tour_floor_ns"] =
      1e9 * (sShape / static_cast<double>(kBatches) - linesPerBatch * sShapeWide / wideLines);
  // Per line beyond each loop's own floor: the four lines a default batch
  // has beyond a batch of one.
  const double extraLines = static_cast<double>(kBatches) * (linesPerBatch - 1);
  const double sShapeLine = (sShape - sShapeSingle) / extraLines, bareLine = (bare - bareSingle) / extraLines;
  state.counters["sshape_ns_per_line_beyond_floor"] = 1e9 * sShapeLine;
  state.counters["bare_ns_per_line_beyond_floor"] = 1e9 * bareLine;
  state.counters["sshape_over_bare_beyond_floor"] = sShapeLine / bareLine;
  state.counters["sshape_floor_ns_per_tour"] = 1e9 * (sShapeSingle / static_cast<double>(kBatches) - sShapeLine);
  state.counters["bare_floor_ns_per_batch"] = 1e9 * (bareSingle / static_cast<double>(kBatches) - bareLine);
  state.counters["history_over_uniform_per_line"] = fromHistory / sShape;
  state.counters["optimal_over_sshape"] = optimal / sShape;
  state.counters["window_check_10000_s"] = window;
  state.counters["sweep_jobs2_over_jobs1"] = one / two;
  state.counters["sweep_jobs1_s"] = one;
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
