#include "sim/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <variant>
#include <vector>

#include "orders/history.h"
#include "sim/simulation.h"

namespace veq::sim {
namespace {

// Orders of SKU indices, one piece a line.
orders::History historyOf(std::vector<std::string> skus, const std::vector<std::vector<std::uint32_t>>& orders) {
  orders::History h;
  h.skus = std::move(skus);
  h.orderStart.push_back(0);
  for (std::size_t o = 0; o < orders.size(); ++o) {
    h.orders.push_back("o" + std::to_string(o));
    for (const std::uint32_t sku : orders[o]) h.lines.push_back({sku, 1});
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  return h;
}

// Eight SKUs with 1, 5, 3, 3, 2, 6, 1 and 4 lines; their texts run backwards,
// so that the ties (3 and 3, 1 and 1) go against the SKU numbers. By
// popularity: 5, 1, 7, 3 ("e" before "f"), 2, 4, 6 ("b" before "h"), 0.
orders::History eightSkus() {
  return historyOf({"h", "g", "f", "e", "d", "c", "b", "a"},
                   {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 5, 7}, {1, 5, 7}, {1, 5}, {5}});
}

model::AnalysisState fiveAislesTwoZones() {
  model::AnalysisState st;
  st.strategyKind = model::StrategyKind::SopWithZoning;
  st.I = 5;
  st.S = 8;
  st.Nz = 2;
  st.d = 12;
  st.a = 1;
  st.v = 1;
  st.n = 1;
  st.Nch = 1;
  return st;
}

struct Expected {
  std::uint32_t zone;
  std::int32_t aisle;
  double depth;
};

void expectSlots(const std::vector<Slot>& slots, const std::vector<Expected>& expected) {
  ASSERT_EQ(slots.size(), expected.size());
  for (std::size_t sku = 0; sku < slots.size(); ++sku) {
    SCOPED_TRACE("SKU " + std::to_string(sku));
    EXPECT_EQ(slots[sku].zone, expected[sku].zone);
    EXPECT_EQ(slots[sku].aisle, expected[sku].aisle);
    EXPECT_DOUBLE_EQ(slots[sku].depth, expected[sku].depth);
  }
}

// Five aisles of 12 feet in two zones (aisles 0-2 and 3-4). By popularity the
// SKUs go to zone 0, 1, 0, 1, ...: zone 0 holds 5, 7, 2, 6 over three aisles
// (two, one, one), zone 1 holds 1, 3, 4, 0 over two.
TEST(Storage, PopularityPlacesAHandMadeHistoryAcrossAndWithinTheAisles) {
  const orders::History history = eightSkus();
  Options options;
  options.demand = Demand::History;
  options.history = &history;
  struct Case {
    Storage storage;
    std::vector<Expected> slots;  // by SKU
  };
  const Case cases[] = {
      // Across: a zone's most popular fill its first aisle, front to back.
      {Storage::Across, {{1, 4, 9}, {1, 3, 3}, {0, 1, 6}, {1, 3, 9}, {1, 4, 3}, {0, 0, 3}, {0, 2, 6}, {0, 0, 9}}},
      // Within: dealt over the zone's aisles in turn, fast movers in front.
      {Storage::Within, {{1, 4, 9}, {1, 3, 3}, {0, 2, 6}, {1, 4, 3}, {1, 3, 9}, {0, 0, 3}, {0, 0, 9}, {0, 1, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.storage).option));
    const auto slots = placement(fiveAislesTwoZones(), options, c.storage);
    ASSERT_TRUE(std::holds_alternative<std::vector<Slot>>(slots));
    expectSlots(std::get<std::vector<Slot>>(slots), c.slots);
  }
}

// Uniform demand: random storage numbers the SKUs aisle by aisle over the
// block, three aisles of two, then two of one; zones take them in runs.
// Across with one zone is the same floor.
TEST(Storage, RandomStorageOfUniformDemandNumbersTheSkusAisleByAisle) {
  const std::vector<Expected> expected{{0, 0, 3}, {0, 0, 9}, {0, 1, 3}, {0, 1, 9},
                                       {0, 2, 3}, {0, 2, 9}, {1, 3, 6}, {1, 4, 6}};
  expectSlots(std::get<std::vector<Slot>>(placement(fiveAislesTwoZones(), Options{}, Storage::Random)), expected);
  auto oneZone = fiveAislesTwoZones();
  oneZone.Nz = 1;
  std::vector<Expected> inOneZone = expected;
  for (Expected& e : inOneZone) e.zone = 0;
  expectSlots(std::get<std::vector<Slot>>(placement(oneZone, Options{}, Storage::Across)), inOneZone);
}

// With a history, random storage shuffles the SKUs by the seed: the same
// seed the same floor, every slot taken once.
TEST(Storage, RandomStorageOfAHistoryIsAShuffleByTheSeed) {
  const orders::History history = eightSkus();
  Options options;
  options.demand = Demand::History;
  options.history = &history;
  const auto one = storageSequence(8, Storage::Random, options), again = storageSequence(8, Storage::Random, options);
  options.seed = 2;
  const auto other = storageSequence(8, Storage::Random, options);
  EXPECT_EQ(one, again);
  EXPECT_NE(one, other);
  auto sorted = one;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::uint32_t> numbers(8);
  std::iota(numbers.begin(), numbers.end(), 0u);
  EXPECT_EQ(sorted, numbers);
  EXPECT_EQ(storageSequence(8, Storage::Across, options), (std::vector<std::uint32_t>{5, 1, 7, 3, 2, 4, 6, 0}));
}

TEST(Storage, NamesReadBack) {
  for (const StorageName& s : kStorages) EXPECT_EQ(parseStorage(s.option), s.storage);
  EXPECT_FALSE(parseStorage("Random"));
  EXPECT_EQ(nameOf(Storage::Within).column, "Within");
}

}  // namespace
}  // namespace veq::sim
