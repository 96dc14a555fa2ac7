// Sweeps: rows per second on one and on two threads against the bare model
// loop on the same rows (goals: two threads at least 1.7 times one, one thread
// within 1.2 times the model loop with pane texts; on one thread, a sweep with
// --top at most 1.5 times and a sweep written as CSV at most 4 times the
// model's numbers alone), and the peak memory of veq-batch sweeps of 1,000,
// 1,000,000 and 100,000,000 rows with --top 10 (goal: flat). The sweep writes
// CSV, so its runs make no pane texts; the model loop is measured both with
// them (as the window runs) and without (the same work as the sweep's).

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "model/analysis.h"
#include "model/boxes.h"
#include "table/evaluator.h"

namespace {

using Clock = std::chrono::steady_clock;

// SWP with zoning over zones, batch size, SKUs per order, R/D time, speed and
// aisles: 5 x 20 x 10 x 5 x 4 x 10 = 200,000 rows, every one of which runs.
const std::vector<std::string> kSweeps{"Nz=1:5", "Nch=1:20", "n=10:19", "c=0.1:0.3:0.05", "v=200:260:20", "I=10:19"};

veq::table::Sweep theSweep() {
  return std::get<veq::table::Sweep>(veq::table::Sweep::parse("swp-zoning", {}, kSweeps));
}

// The same combinations as states, built from numbers rather than texts.
veq::model::AnalysisState stateOf(std::uint64_t index, const veq::model::AnalysisState& defaults) {
  veq::model::AnalysisState s = defaults;
  s.I = 10 + static_cast<std::int32_t>(index % 10);
  index /= 10;
  s.v = 200 + 20 * static_cast<double>(index % 4);
  index /= 4;
  s.c = 0.1 + 0.05 * static_cast<double>(index % 5);
  index /= 5;
  s.n = 10 + static_cast<double>(index % 10);
  index /= 10;
  s.Nch = 1 + static_cast<double>(index % 20);
  index /= 20;
  s.Nz = static_cast<std::int16_t>(1 + index % 5);
  return s;
}

class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
};

struct Seconds {
  double wall = 0;
  double cpu = 0;      // of this thread: on one job the whole sweep runs here
  double process = 0;  // processor time of every thread
};

Seconds secondsOf(const std::function<void()>& work) {
  const auto cpuNow = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  const auto start = Clock::now();
  const double cpuStart = cpuNow(CLOCK_THREAD_CPUTIME_ID);
  const double processStart = cpuNow(CLOCK_PROCESS_CPUTIME_ID);
  work();
  return {std::chrono::duration<double>(Clock::now() - start).count(), cpuNow(CLOCK_THREAD_CPUTIME_ID) - cpuStart,
          cpuNow(CLOCK_PROCESS_CPUTIME_ID) - processStart};
}

Seconds fastest(Seconds a, Seconds b) {
  return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu), std::min(a.process, b.process)};
}

// The best of several alternating rounds: other programs on a shared machine
// only ever slow a round down. One job against the model loops in processor
// time; two jobs against one in wall time, which is what they save, and in
// processor time, which is what they cost.
void BM_SweepThreads(benchmark::State& state) {
  const veq::table::Sweep sweep = theSweep();
  const std::uint64_t rows = *sweep.count();
  const auto defaults = veq::model::defaultInputState(veq::model::StrategyKind::SwpWithZoning);
  NullBuffer nullBuffer;
  std::ostream out(&nullBuffer);
  const auto sweepSeconds = [&](unsigned jobs, bool top) {
    veq::table::RunOptions options;
    options.jobs = jobs;
    if (top)
      options.selection.top = veq::table::Ranking{10, *veq::table::findColumn("ordersPerHour"), veq::table::Order::Max};
    return secondsOf([&] { benchmark::DoNotOptimize(veq::table::runSweep(sweep, out, options)); });
  };
  const auto modelSeconds = [&](veq::model::PaneTexts texts) {
    return secondsOf([&] {
      for (std::uint64_t i = 0; i < rows; ++i) {
        auto result = veq::model::performAnalysis(stateOf(i, defaults), texts);
        benchmark::DoNotOptimize(result);
      }
    });
  };
  const Seconds none{1e9, 1e9, 1e9};
  Seconds model = none, numbers = none, one = none, two = none, oneTop = none, twoTop = none;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      model = fastest(model, modelSeconds(veq::model::PaneTexts::Made));
      numbers = fastest(numbers, modelSeconds(veq::model::PaneTexts::Skipped));
      one = fastest(one, sweepSeconds(1, false));
      two = fastest(two, sweepSeconds(2, false));
      oneTop = fastest(oneTop, sweepSeconds(1, true));
      twoTop = fastest(twoTop, sweepSeconds(2, true));
    }
  }
  const auto perSecond = [rows](double seconds) { return static_cast<double>(rows) / seconds; };
  state.counters["model_rows_per_s"] = perSecond(model.cpu);
  state.counters["model_numbers_only_rows_per_s"] = perSecond(numbers.cpu);
  state.counters["jobs1_rows_per_s"] = perSecond(one.wall);
  state.counters["jobs2_rows_per_s"] = perSecond(two.wall);
  state.counters["jobs2_over_jobs1"] = one.wall / two.wall;
  state.counters["jobs1_over_model"] = one.cpu / model.cpu;
  state.counters["jobs1_over_numbers_only"] = one.cpu / numbers.cpu;
  state.counters["top_jobs2_over_jobs1"] = oneTop.wall / twoTop.wall;
  // Processor time per row on two jobs against one: what a second thread
  // costs. On a machine whose other sessions hold the cores (the scheduler
  // shares by session) the wall-time ratio cannot show the second core.
  state.counters["jobs2_work_over_jobs1"] = two.process / one.process;
  state.counters["jobs2_threads_busy"] = two.process / two.wall;
  state.counters["top_jobs1_over_numbers_only"] = oneTop.cpu / numbers.cpu;
}
BENCHMARK(BM_SweepThreads)->Unit(benchmark::kSecond)->Iterations(1);

// Peak resident memory of a veq-batch sweep of SWP over aisle length, speed
// and aisle distance (every row runs) with --top 10: 1,000 rows, 1,000 x
// 1,000, or 1,000 x 1,000 x 100. Stopped after `limit` when given; the figure
// is then the peak so far.
double peakMegabytes(int dimensions, std::chrono::seconds limit = std::chrono::seconds(0)) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  std::string program(self, static_cast<std::size_t>(length));
  program = program.substr(0, program.rfind('/'));
  program = program.substr(0, program.rfind('/')) + "/veq-batch";
  std::vector<std::string> arguments{program, "--kind", "swp", "--yes", "--top", "10", "--by", "ordersPerHour"};
  const char* sweeps[] = {"d=1:1000", "v=1:1000", "a=1:100"};
  for (int i = 0; i < dimensions; ++i) {
    arguments.push_back("--sweep");
    arguments.push_back(sweeps[i]);
  }
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (limit.count() > 0) {
    std::this_thread::sleep_for(limit);
    kill(child, SIGTERM);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_SweepTopMemory(benchmark::State& state) {
  double small = 0, medium = 0, large = 0;
  for (auto _ : state) {
    small = peakMegabytes(1);
    medium = peakMegabytes(2);
    large = peakMegabytes(3, std::chrono::seconds(10));
  }
  state.counters["peak_MB_1e3_rows"] = small;
  state.counters["peak_MB_1e6_rows"] = medium;
  state.counters["peak_MB_1e8_rows_first_10s"] = large;
  state.counters["difference_MB"] = std::max({small, medium, large}) - std::min({small, medium, large});
}
BENCHMARK(BM_SweepTopMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
