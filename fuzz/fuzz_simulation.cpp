// The simulation as the Check by Simulation dialog and veq-batch start it: a
// design a run accepted, a few batches, a seed, routings, a demand and its
// skew as texts, storages, and at times a small order history. Either it is
// refused with a sentence, or every policy of every storage has its figures:
// real means where the family has the quantity, every batch done, and the
// same figures again from the same seed.
//
// Input: lines, each a letter and its text: k N (strategy), I N, S N, z N (Nz),
// c X (Nch), n X, p X (Np), w N (Nw), d X, a X, v X, t X (c), b N (batches),
// e N (seed), r NAME (a routing), D TEXT (demand), K A/B (skew), A X and B X
// (the skew's numbers as the dialog reads them), s NAME (a storage),
// h ORDER:SKU:PIECES ... (an order history), l (keep the samples).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/strategy.h"
#include "sim/simulation.h"

namespace {

using namespace veq;

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto k = text.find(at);
    out.push_back(text.substr(0, k));
    if (k == std::string_view::npos) break;
    text.remove_prefix(k + 1);
  }
  return out;
}

std::uint64_t whole(std::string_view text) { return std::strtoull(std::string(text).c_str(), nullptr, 10); }
double real(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }
// At most `most`, and what is not a number stays so: the work stays small.
double capped(std::string_view text, double most) {
  const double x = real(text);
  return x > most ? most : x;
}
template <class Int>
Int cappedWhole(std::string_view text, std::int64_t most) {
  const std::int64_t x = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return static_cast<Int>(std::clamp<std::int64_t>(x, -2, most));
}

// Orders of lines on distinct SKUs, as the reader hands them back.
orders::History history(std::string_view text) {
  std::vector<std::string> orderTexts, skuTexts;
  std::map<std::string, std::map<std::uint32_t, double>> lines;
  for (const std::string_view token : split(text, ' ')) {
    const auto parts = split(token, ':');
    if (parts.size() != 3) continue;
    const std::string order(parts[0]), sku(parts[1]);
    double pieces = real(parts[2]);
    if (!(pieces > 0) || pieces > 1e6) pieces = 1;
    if (std::find(orderTexts.begin(), orderTexts.end(), order) == orderTexts.end()) orderTexts.push_back(order);
    auto at = std::find(skuTexts.begin(), skuTexts.end(), sku);
    if (at == skuTexts.end()) at = skuTexts.insert(skuTexts.end(), sku);
    lines[order][static_cast<std::uint32_t>(at - skuTexts.begin())] += pieces;
  }
  orders::History h;
  h.skus = skuTexts;
  h.orders = orderTexts;
  h.orderStart.push_back(0);
  for (const std::string& order : orderTexts) {
    for (const auto& [sku, pieces] : lines[order]) h.lines.push_back({sku, pieces});
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  return h;
}

bool inFamily(const sim::QuantityRow& q, model::Family f) { return f == model::Family::Pas ? q.pas : q.sopSwp; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<model::StrategyKind> kinds;
  for (const model::Strategy& s : model::kStrategies)
    if (model::chosen(s)) kinds.push_back(s.kind);

  model::AnalysisState st = model::defaultInputState(kinds.front());
  sim::Options options;
  options.batches = 4;
  options.routings.clear();
  options.storages.clear();
  orders::History orderHistory;
  bool routingGiven = false, storageGiven = false;
  for (const std::string_view line : split(input, '\n')) {
    if (line.empty()) continue;
    const std::string_view text = line.substr(std::min<std::size_t>(2, line.size()));
    switch (line[0]) {
      case 'k': {
        // A strategy's own defaults, then the values given after it.
        st = model::defaultInputState(kinds[whole(text) % kinds.size()]);
        break;
      }
      case 'I':
        st.I = cappedWhole<std::int32_t>(text, 60);
        break;
      case 'S':
        st.S = cappedWhole<std::int32_t>(text, 5000);
        break;
      case 'z':
        st.Nz = cappedWhole<std::int16_t>(text, 70);
        break;
      case 'c':
        st.Nch = capped(text, 8);
        break;
      case 'n':
        st.n = capped(text, 12);
        break;
      case 'p':
        st.Np = real(text);
        break;
      case 'w':
        st.Nw = cappedWhole<std::int32_t>(text, 4);
        break;
      case 'd':
        st.d = real(text);
        break;
      case 'a':
        st.a = real(text);
        break;
      case 'v':
        st.v = real(text);
        break;
      case 't':
        st.c = real(text);
        break;
      case 'b':
        options.batches = whole(text) % 17;
        break;
      case 'e':
        options.seed = whole(text);
        break;
      case 'r':
        routingGiven = true;
        if (const auto routing = sim::parseRouting(text)) options.routings.push_back(*routing);
        break;
      case 'D': {
        const auto demand = sim::parseDemand(text);
        if (const auto* refusal = std::get_if<sim::Refusal>(&demand)) {
          fuzz::check(!refusal->message.empty(), "a demand refused says why", text);
        } else {
          options.demand = std::get<sim::DemandChoice>(demand).demand;
          options.skew = std::get<sim::DemandChoice>(demand).skew;
        }
        break;
      }
      case 'K': {
        const auto skew = sim::parseSkew(text);
        if (const auto* refusal = std::get_if<sim::Refusal>(&skew))
          fuzz::check(!refusal->message.empty(), "a skew refused says why", text);
        else
          options.skew = std::get<sim::Skew>(skew);
        break;
      }
      // The dialog reads the skew's two boxes as numbers of their own, "inf" and "nan" among them.
      case 'A':
        options.skew.a = real(text);
        break;
      case 'B':
        options.skew.b = real(text);
        break;
      case 's':
        storageGiven = true;
        if (const auto storage = sim::parseStorage(text)) options.storages.push_back(*storage);
        break;
      case 'h':
        orderHistory = history(text);
        break;
      case 'l':
        options.keepLaborSamples = true;
        break;
      default:
        break;
    }
  }
  if (!routingGiven) options.routings.push_back(sim::Routing::SShape);
  if (!storageGiven) options.storages.push_back(sim::Storage::Random);
  if (options.demand == sim::Demand::History && !orderHistory.orders.empty()) options.history = &orderHistory;

  // The simulation checks a run: a design the model refuses is not simulated.
  const auto run = model::performAnalysis(st, model::PaneTexts::Skipped);
  if (!std::holds_alternative<model::RunResult>(run)) return 0;
  const model::AnalysisState& accepted = std::get<model::RunResult>(run).state;

  std::uint64_t lastDone = 0;
  sim::Control control;
  control.progress = [&](std::uint64_t done, std::uint64_t total) {
    fuzz::check(done <= total && total == options.batches && done >= lastDone, "progress counts up to the batches");
    lastDone = done;
  };
  const auto outcome = sim::simulate(accepted, options, control);
  if (const auto* refusal = std::get_if<sim::Refusal>(&outcome)) {
    fuzz::check(refusal->message.size() > 20 && refusal->message.back() == '.', "a refusal is a sentence",
                refusal->message);
    return 0;
  }
  const sim::Result& result = std::get<sim::Result>(outcome);
  fuzz::check(!result.cancelled && result.batchesDone == options.batches, "every batch done", input);
  fuzz::check(result.policies.size() == options.routings.size() * options.storages.size(), "one result per policy",
              input);
  const model::Family family = model::familyOf(accepted.strategyKind);
  for (std::size_t i = 0; i < result.policies.size(); ++i) {
    const sim::PolicyResult& p = result.policies[i];
    fuzz::check(p.routing == options.routings[i / options.storages.size()] &&
                    p.storage == options.storages[i % options.storages.size()],
                "the policies in the options' order", input);
    fuzz::check(p.samples <= options.batches, "at most one sample a batch", input);
    if (options.keepLaborSamples)
      fuzz::check(p.laborSamples.size() == p.samples, "a labour sample for every batch with a tour", input);
    for (const double x : p.laborSamples) fuzz::check(std::isfinite(x) && x >= 0, "a labour sample is real", input);
    for (const sim::QuantityRow& q : sim::kQuantities) {
      const sim::Estimate& e = p.estimates[sim::quantityIndex(q.quantity)];
      if (!inFamily(q, family) || p.samples == 0) continue;
      fuzz::check(std::isfinite(e.mean), "a quantity of the family has a real mean", input);
      fuzz::check(!(e.halfWidth < 0), "a half-width is not negative", input);
    }
  }
  // Common random numbers: the same seed gives the same figures.
  const auto again = sim::simulate(accepted, options);
  const sim::Result& second = std::get<sim::Result>(again);
  for (std::size_t i = 0; i < result.policies.size(); ++i)
    for (std::size_t q = 0; q < sim::kQuantities.size(); ++q) {
      const double a = result.policies[i].estimates[q].mean, b = second.policies[i].estimates[q].mean;
      fuzz::check(a == b || (std::isnan(a) && std::isnan(b)), "the same seed gives the same figures", input);
    }
  return 0;
}
