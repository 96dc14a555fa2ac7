// veq-batch on a million default-like rows against the bare model loop on the
// same rows (goal: the batch at most twice the model loop).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <variant>

#include "format/numberforms.h"
#include "model/analysis.h"
#include "table/batch.h"

namespace {

constexpr std::uint64_t kRows = 1'000'000;

std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Inputs of row i around the defaults, every kind, zoning with pickers a
// multiple of the zones; all rows pass every check.
struct Row {
  int kind, I, S;
  double d, a, v;
  int Nz;
  double Nch, c, Np, n, Lff;
  int Npick, Nw;
};

Row row(std::uint64_t i) {
  std::uint64_t r = splitmix(i);
  const auto pick = [&r](int count) {
    const int value = static_cast<int>(r % static_cast<std::uint64_t>(count));
    r /= static_cast<std::uint64_t>(count);
    return value;
  };
  Row x{};
  x.kind = 1 + static_cast<int>(i % 6);
  x.I = 10 + pick(31);
  x.S = 1000 + 100 * pick(31);
  x.d = 80 + pick(41);
  x.a = 8 + pick(5);
  x.v = 200 + 10 * pick(11);
  const bool zoning = x.kind % 2 == 0;
  x.Nz = zoning ? 2 + pick(3) : 1;
  x.Nch = x.kind <= 2 ? 1 : 2 + pick(9);
  x.c = 0.1 + 0.05 * pick(3);
  x.Np = 1 + pick(3);
  // With zoning, E = n x Nch / Nz stays well above 1, away from the solver's slow region.
  x.n = zoning ? 2 * x.Nz + pick(5) : 3 + pick(5);
  x.Lff = 1;
  x.Npick = x.Nz * (2 + pick(4));
  x.Nw = 100 + 10 * pick(21);
  return x;
}

veq::model::AnalysisState stateOf(const Row& x) {
  veq::model::AnalysisState s;
  s.strategyKind = static_cast<veq::model::StrategyKind>(x.kind);
  s.I = x.I;
  s.S = x.S;
  s.d = x.d;
  s.a = x.a;
  s.v = x.v;
  s.Nz = static_cast<std::int16_t>(x.Nz);
  s.Nch = x.Nch;
  s.c = x.c;
  s.Np = x.Np;
  s.n = x.n;
  s.Lff = x.Lff;
  s.Npick = static_cast<std::int16_t>(x.Npick);
  s.Nw = x.Nw;
  return s;
}

const std::string& csvText() {
  static const std::string text = [] {
    std::string t = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";
    t.reserve(kRows * 60);
    for (std::uint64_t i = 0; i < kRows; ++i) {
      const Row x = row(i);
      const double values[] = {static_cast<double>(x.kind),
                               static_cast<double>(x.I),
                               static_cast<double>(x.S),
                               x.d,
                               x.a,
                               x.v,
                               static_cast<double>(x.Nz),
                               x.Nch,
                               x.c,
                               x.Np,
                               x.n,
                               x.Lff,
                               static_cast<double>(x.Npick),
                               static_cast<double>(x.Nw)};
      for (std::size_t k = 0; k < std::size(values); ++k) {
        if (k) t += ',';
        t += veq::format::roundTrip(values[k]);
      }
      t += '\n';
    }
    return t;
  }();
  return text;
}

// Reads a string in place, without copying it into a string buffer.
class MemoryBuffer : public std::streambuf {
 public:
  explicit MemoryBuffer(const std::string& text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

// Counts what is written and keeps none of it.
class NullBuffer : public std::streambuf {
 public:
  std::uint64_t written = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    written += static_cast<std::uint64_t>(n);
    return n;
  }
  int_type overflow(int_type ch) override {
    ++written;
    return traits_type::not_eof(ch);
  }
};

// Processor time of this thread: other programs on a busy machine then hardly
// move the ratio.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_BatchVsModelLoop(benchmark::State& state) {
  const std::string& text = csvText();
  double batchSeconds = 0;
  double modelSeconds = 0;
  std::uint64_t failed = 0;
  for (auto _ : state) {
    {
      MemoryBuffer inBuffer(text);
      std::istream in(&inBuffer);
      NullBuffer outBuffer;
      std::ostream out(&outBuffer);
      const double start = cpuSeconds();
      const auto summary = veq::table::runBatch(in, out, veq::table::OutputMode::Csv);
      batchSeconds += cpuSeconds() - start;
      failed += summary.failedRows + (summary.fatal ? 1 : 0);
    }
    {
      const double start = cpuSeconds();
      for (std::uint64_t i = 0; i < kRows; ++i) {
        auto result = veq::model::performAnalysis(stateOf(row(i)));
        benchmark::DoNotOptimize(result);
      }
      modelSeconds += cpuSeconds() - start;
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["batch_rows_per_s"] = static_cast<double>(kRows) * iterations / batchSeconds;
  state.counters["model_rows_per_s"] = static_cast<double>(kRows) * iterations / modelSeconds;
  state.counters["ratio"] = batchSeconds / modelSeconds;
  state.counters["failed_rows"] = static_cast<double>(failed);
}
BENCHMARK(BM_BatchVsModelLoop)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
