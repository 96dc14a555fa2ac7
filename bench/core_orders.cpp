// Reading and profiling an order history of a million rows (goal: under 1 s
// on one core). The rows repeat a real month of orders, each repetition with
// new order numbers: the file VEQ_ORDERS_CSV names, else the excerpt kept with
// the tests; without either, rows of a similar shape are made up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "orders/profile.h"
#include "orders/reader.h"

namespace {

constexpr std::size_t kRows = 1'000'000;

// The rows of a CSV file, header first; empty when it cannot be read.
std::vector<std::vector<std::string>> recordsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<std::string>> records;
  if (!in) return records;
  veq::format::CsvReader reader(in);
  while (std::holds_alternative<veq::format::CsvRecord>(reader.next()))
    records.emplace_back(reader.fields().begin(),
                         reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  return records;
}

// Orders of 1..40 lines over 4,000 SKUs, the popular ones drawn more often.
std::vector<std::vector<std::string>> madeUp() {
  std::vector<std::vector<std::string>> records = {{"InvoiceNo", "StockCode", "Quantity"}};
  std::uint64_t x = 42;
  const auto next = [&x] {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return x >> 33;
  };
  for (std::uint64_t order = 0; records.size() <= 42'000; ++order) {
    const std::uint64_t lines = 1 + next() % 40;
    for (std::uint64_t l = 0; l < lines; ++l) {
      const std::uint64_t sku = (next() % 4000) * (next() % 4000) / 4000;
      records.push_back({std::to_string(536365 + order), std::to_string(10000 + sku), std::to_string(1 + next() % 24)});
    }
  }
  return records;
}

std::string history(std::string& source) {
  std::vector<std::vector<std::string>> records;
  if (const char* path = std::getenv("VEQ_ORDERS_CSV")) records = recordsOf(source = path);
  if (records.size() < 2)
    records = recordsOf(source = VEQ_BENCH_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv");
  if (records.size() < 2) {
    records = madeUp();
    source = "made-up rows";
  }
  std::string text;
  veq::format::appendRecord(text, records[0]);
  text += '\n';
  std::size_t rows = 0;
  for (std::size_t round = 0; rows < kRows; ++round) {
    const std::string suffix = "-" + std::to_string(round);
    for (std::size_t i = 1; i < records.size() && rows < kRows; ++i, ++rows) {
      std::vector<std::string> row = records[i];
      if (!row.empty()) row[0] += suffix;  // the order column comes first in both sources
      veq::format::appendRecord(text, row);
      text += '\n';
    }
  }
  return text;
}

void BM_ReadAndProfileOrders(benchmark::State& state) {
  std::string source;
  const std::string text = history(source);
  double readSeconds = 0, profileSeconds = 0;
  std::uint64_t lines = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(text);
    const auto result = veq::orders::readHistory(in, {});
    const auto read = std::chrono::steady_clock::now();
    if (!std::holds_alternative<veq::orders::ReadResult>(result)) {
      state.SkipWithError(std::get<veq::orders::ReadError>(result).sentence.c_str());
      return;
    }
    const auto profile = veq::orders::profileOf(std::get<veq::orders::ReadResult>(result).history);
    benchmark::DoNotOptimize(profile.curve.data());
    readSeconds += std::chrono::duration<double>(read - start).count();
    profileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
    lines = profile.lines;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["read_s"] = readSeconds / iterations;
  state.counters["profile_s"] = profileSeconds / iterations;
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetLabel(source);
}
BENCHMARK(BM_ReadAndProfileOrders)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
