// Search for the accepted inputs that keep the solver longest.
//
// Only the product n x Nch matters (E = n x Nch / Nz, N = S / Nz, start value
// n x Nch / S). Near the fixed point p = 0 a pass gives about
// E p - E (N - 1) p^2 / 2, so the passes grow as E approaches 1 and N
// approaches 1: with N > 1 the quadratic term still pulls p down (about
// 1 / sqrt((N - 1) 1e-11) passes at E = 1), while with N = 1 exactly (one SKU
// per zone) the iterates only shrink by the factor E and the count is about
// ln((1 - E) / 1e-11) / (1 - E). The search walks E toward 1 from both sides
// for the zone and SKU counts that give N closest to 1 within the strict box
// bounds (S 12..20000, Nz 1..100, n 1..2000, Nch 1..900) and reports the worst.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "model/analysis.h"

namespace {

struct Candidate {
  int Nz;
  int S;
  double n;  // Nch = 1, so n is the product n x Nch
};

struct Outcome {
  bool settled = false;
  std::uint64_t passes = 0;
  double ms = 0;
};

Outcome solve(const Candidate& c) {
  const auto start = std::chrono::steady_clock::now();
  auto result = veq::model::solvePositiveBinomialP(c.n, 1, static_cast<std::int16_t>(c.Nz), c.S, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (auto* solved = std::get_if<veq::model::SolverResult>(&result)) return {true, solved->passes, ms};
  return {false, veq::model::kSolverPassLimit, ms};
}

std::vector<Candidate> candidates() {
  std::vector<Candidate> list;
  // E = 1 + delta for N = (Nz + 1) / Nz, the closest above 1, and for N = 1.
  const double deltas[] = {-1e-3, -1e-4, -1e-5, -3e-6, -1e-6, -3e-7, -1e-7, 0, 1e-8, 1e-7, 3e-7, 1e-6, 3e-6, 1e-5};
  for (int Nz : {100, 50, 12}) {
    for (double delta : deltas) {
      const double n = Nz * (1 + delta);
      if (n <= Nz + 1) list.push_back({Nz, Nz + 1, n});
    }
  }
  for (int Nz : {100, 12}) {
    for (double delta : {-1e-3, -1e-4, -1e-5, -3e-6, -2e-6, -1.5e-6, -1.2e-6, -1e-6, -1e-7})
      list.push_back({Nz, Nz, Nz * (1 + delta)});
  }
  // N just below 1: E cannot pass N there, so the rate stays at N or below.
  list.push_back({100, 99, 99});
  list.push_back({100, 99, 98.999});
  return list;
}

void BM_SolverWorstCaseSearch(benchmark::State& state) {
  Candidate worst{};
  Outcome worstOutcome;
  Candidate worstSettled{};
  Outcome worstSettledOutcome;
  int limitReached = 0;
  int tried = 0;
  for (auto _ : state) {
    for (const Candidate& c : candidates()) {
      const Outcome o = solve(c);
      ++tried;
      if (!o.settled) ++limitReached;
      if (o.passes > worstOutcome.passes || (o.passes == worstOutcome.passes && o.ms > worstOutcome.ms)) {
        worst = c;
        worstOutcome = o;
      }
      if (o.settled && o.passes > worstSettledOutcome.passes) {
        worstSettled = c;
        worstSettledOutcome = o;
      }
    }
  }
  char label[200];
  std::snprintf(label, sizeof label, "worst settled: Nz=%d S=%d n=%.9g Nch=1 (%llu passes, %.0f ms)", worstSettled.Nz,
                worstSettled.S, worstSettled.n, static_cast<unsigned long long>(worstSettledOutcome.passes),
                worstSettledOutcome.ms);
  state.SetLabel(label);
  state.counters["candidates"] = tried;
  state.counters["limit_reached"] = limitReached;
  state.counters["worst_passes"] = static_cast<double>(worstOutcome.passes);
  state.counters["worst_ms"] = worstOutcome.ms;
  state.counters["worst_Nz"] = worst.Nz;
  state.counters["worst_S"] = worst.S;
  state.counters["worst_n"] = worst.n;
}
BENCHMARK(BM_SolverWorstCaseSearch)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
