#include "sim/storage.h"

#include <cstddef>

namespace veq::sim {

namespace {

// The zone's SKUs in the order it lays them: random storage gives each zone
// a run of the sequence, as many as the block's even spread puts in its
// aisles; the popularity storages deal the sequence to the zones in turn, so
// each zone gets a like share of the demand.
void zoneSkus(const Floor& floor, Storage storage, std::span<const std::uint32_t> sequence, std::int32_t zone,
              std::int32_t first, std::int32_t aisles, std::size_t& taken, std::vector<std::uint32_t>& out) {
  out.clear();
  const std::size_t skus = sequence.size(), I = static_cast<std::size_t>(floor.aisles);
  if (storage == Storage::Random) {
    std::size_t count = 0;
    for (auto aisle = static_cast<std::size_t>(first); aisle < static_cast<std::size_t>(first + aisles); ++aisle)
      count += skus / I + (aisle < skus % I ? 1 : 0);
    out.assign(sequence.begin() + static_cast<std::ptrdiff_t>(taken),
               sequence.begin() + static_cast<std::ptrdiff_t>(taken + count));
    taken += count;
  } else {
    for (auto r = static_cast<std::size_t>(zone); r < skus; r += static_cast<std::size_t>(floor.zones))
      out.push_back(sequence[r]);
  }
}

}  // namespace

Layout layoutOf(const Floor& floor, Storage storage, std::span<const std::uint32_t> sequence) {
  Layout layout;
  const std::size_t skus = sequence.size();
  const auto Nz = static_cast<std::size_t>(floor.zones);
  layout.slotOf.resize(skus);
  layout.zoneOf.resize(skus);
  layout.placeOf.resize(skus);
  layout.aisleOf.resize(skus);
  layout.zones = static_cast<std::uint32_t>(Nz);
  layout.zoneEnd.assign(Nz, 0);
  layout.zoneOfAisle.resize(static_cast<std::size_t>(floor.aisles));
  layout.zoneFirstAisle.assign(Nz, 0);
  const std::int32_t perZone = floor.aisles / floor.zones, moreAisles = floor.aisles % floor.zones;
  std::vector<std::uint32_t> inZone;
  std::size_t taken = 0;
  std::uint32_t slot = 0;
  bool numbered = true;  // every SKU in the slot of its number
  for (std::int32_t zone = 0, first = 0; zone < floor.zones; ++zone) {
    const std::int32_t m = perZone + (zone < moreAisles ? 1 : 0);
    zoneSkus(floor, storage, sequence, zone, first, m, taken, inZone);
    const auto z = static_cast<std::size_t>(zone);
    layout.zoneFirstAisle[z] = static_cast<std::uint32_t>(first);
    // The zone holds its SKUs evenly, the first aisles one more.
    const std::size_t count = inZone.size(), aisles = static_cast<std::size_t>(m);
    std::size_t start = 0;
    for (std::size_t i = 0; i < aisles; ++i) {
      const std::int32_t aisle = first + static_cast<std::int32_t>(i);
      layout.zoneOfAisle[static_cast<std::size_t>(aisle)] = static_cast<std::uint32_t>(zone);
      const std::int32_t s = static_cast<std::int32_t>(count / aisles + (i < count % aisles ? 1 : 0));
      for (std::int32_t k = 0; k < s; ++k, ++slot) {
        // Within: the zone's SKUs dealt over its aisles in turn.
        const std::size_t at =
            storage == Storage::Within ? i + static_cast<std::size_t>(k) * aisles : start + static_cast<std::size_t>(k);
        const std::uint32_t sku = inZone[at];
        const double depth = (k + 0.5) * floor.d / s;
        numbered = numbered && sku == slot;
        layout.slotOf[sku] = slot;
        layout.zoneOf[slot] = static_cast<std::uint32_t>(zone);
        layout.placeOf[slot] = {static_cast<std::int32_t>(i), depth};
        layout.aisleOf[slot] = {static_cast<std::uint32_t>(aisle), depth};
      }
      start += static_cast<std::size_t>(s);
    }
    layout.zoneEnd[z] = slot;
    first += m;
  }
  if (numbered) layout.slotOf.clear();
  return layout;
}

std::vector<Slot> placement(const Floor& floor, Storage storage, std::span<const std::uint32_t> sequence) {
  const Layout layout = layoutOf(floor, storage, sequence);
  std::vector<Slot> slots(sequence.size());
  for (std::uint32_t sku = 0; sku < slots.size(); ++sku) {
    const std::uint32_t slot = layout.slot(sku);
    slots[sku] = {layout.zoneOf[slot], static_cast<std::int32_t>(layout.aisleOf[slot].aisle),
                  layout.aisleOf[slot].depth};
  }
  return slots;
}

std::optional<Storage> parseStorage(std::string_view option) {
  for (const StorageName& s : kStorages)
    if (s.option == option) return s.storage;
  return std::nullopt;
}

}  // namespace veq::sim
