#pragma once
// Which SKU lies where: the storage policies, and the floor plan a storage
// makes of a block of aisles in zones.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sim/routing.h"

namespace veq::sim {

// Which SKU lies where.
enum class Storage : std::uint8_t { Random, Across, Within };

struct StorageName {
  Storage storage;
  std::string_view option;  // a command-line value
  std::string_view column;  // inside column names, after the policy's
  std::string_view label;   // the window's choice
};

inline constexpr auto kStorages = std::to_array<StorageName>({
    {Storage::Random, "random", "Random", "Random"},
    {Storage::Across, "across", "Across", "By popularity across aisles"},
    {Storage::Within, "within", "Within", "By popularity within aisles"},
});
static_assert(rowsFollow(kStorages, &StorageName::storage, Storage::Within));

constexpr const StorageName& nameOf(Storage s) { return kStorages[static_cast<std::size_t>(s)]; }
std::optional<Storage> parseStorage(std::string_view option);

// Where a SKU lies: its zone, its aisle counted over the whole block from
// the left (0), and its depth from the front cross aisle.
struct Slot {
  std::uint32_t zone = 0;
  std::int32_t aisle = 0;
  double depth = 0;
};

// The floor the SKUs are stored on: I aisles of length d in Nz zones.
struct Floor {
  std::int32_t aisles = 1;
  std::int32_t zones = 1;
  double d = 0;
};

// Every SKU's slot, by SKU number, for SKUs 0 .. sequence.size() - 1 taken in
// `sequence`'s order: random storage lays them aisle by aisle over the whole
// block (zones hold contiguous aisles, so the zones take them in runs);
// across and within take them in popularity order, dealt to the zones in
// turn, then within a zone aisle by aisle (across) or in turn over its aisles
// (within). A zone of m aisles holds its SKUs evenly, the first ones one
// more, the k-th of an aisle's s at depth (k + 0.5) d / s. The floor has at
// least one aisle per zone.
std::vector<Slot> placement(const Floor& floor, Storage storage, std::span<const std::uint32_t> sequence);

// The floor plan of one storage. Slots are numbered zone by zone, aisle by
// aisle, front to back, so slot numbers in order are the order a tour needs;
// a SKU reaches its slot through slotOf (empty: SKU i lies in slot i).
struct Layout {
  std::vector<std::uint32_t> slotOf;
  std::vector<std::uint32_t> zoneOf;  // by slot
  std::vector<Pick> placeOf;          // by slot, the aisle counted within the zone
  // By slot, the aisle counted over the whole block, and the depth, side by
  // side for the short cut that needs only these.
  struct Place {
    std::uint32_t aisle;
    double depth;
  };
  std::vector<Place> aisleOf;
  std::vector<std::uint32_t> zoneEnd;  // a zone's slots end here
  std::vector<std::uint32_t> zoneOfAisle;
  std::vector<std::uint32_t> zoneFirstAisle;
  std::uint32_t zones = 0;

  std::uint32_t slot(std::uint32_t sku) const { return slotOf.empty() ? sku : slotOf[sku]; }
};

Layout layoutOf(const Floor& floor, Storage storage, std::span<const std::uint32_t> sequence);

}  // namespace veq::sim
