#pragma once
// Picking tours in one zone: a block of parallel aisles with a cross aisle at
// the front and one at the back, the depot at the front end of the zone's
// leftmost aisle. Each routing policy gives the length of its tour through a
// set of pick locations, split into in-aisle and cross-aisle travel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veq::sim {

// The zone's shape, in feet: d the aisle length, a the centre-to-centre distance.
struct ZoneShape {
  double d = 0;
  double a = 0;
};

// A pick location: the aisle counted from the zone's leftmost (0), and the
// depth from the front cross aisle, 0 to d.
struct Pick {
  std::int32_t aisle = 0;
  double depth = 0;
};

// Feet walked inside the aisles and along the two cross aisles.
struct Tour {
  double inAisle = 0;
  double cross = 0;
  double length() const { return inAisle + cross; }
};

// What a tour needs of a zone's picks when it needs only the aisles with
// picks: how many, the last of them and its deepest pick, and the deepest
// picks of all of them summed.
struct AisleSummary {
  std::int32_t aisles = 0;
  std::int32_t last = -1;
  double lastDeepest = 0;
  double deepestSum = 0;
};

enum class Routing : std::uint8_t { SShape, Return, Midpoint, LargestGap, Optimal };

// A policy's tour through picks sorted by aisle, then by depth (at least one).
using TourOfPicks = Tour (*)(const ZoneShape&, std::span<const Pick>);
// The same tour from the aisles alone, for the policies that need no more.
using TourOfAisles = Tour (*)(const ZoneShape&, const AisleSummary&);

// The policies' tours, one function each; a new policy is one of these and
// one row below.
namespace tours {
Tour sShape(const ZoneShape& zone, std::span<const Pick> picks);
Tour sShapeOfAisles(const ZoneShape& zone, const AisleSummary& aisles);
Tour returnRoute(const ZoneShape& zone, std::span<const Pick> picks);
Tour returnOfAisles(const ZoneShape& zone, const AisleSummary& aisles);
Tour midpoint(const ZoneShape& zone, std::span<const Pick> picks);
Tour largestGap(const ZoneShape& zone, std::span<const Pick> picks);
Tour optimal(const ZoneShape& zone, std::span<const Pick> picks);
}  // namespace tours

struct RoutingName {
  Routing routing;
  std::string_view option;  // veq-batch --routing
  std::string_view column;  // inside column names: simSShapeTravelTime
  std::string_view label;   // the window's choice
  TourOfPicks tour;
  // Set where the aisles with picks and their deepest picks decide the tour:
  // the simulation then lists no locations. A policy without it is always
  // walked through its picks.
  TourOfAisles ofAisles;
};

// S-shape first: the closed form assumes it, so it is the default.
inline constexpr auto kRoutings = std::to_array<RoutingName>({
    {Routing::SShape, "s-shape", "SShape", "S-shape", tours::sShape, tours::sShapeOfAisles},
    {Routing::Return, "return", "Return", "Return", tours::returnRoute, tours::returnOfAisles},
    {Routing::Midpoint, "midpoint", "Midpoint", "Midpoint", tours::midpoint, nullptr},
    {Routing::LargestGap, "largest-gap", "LargestGap", "Largest gap", tours::largestGap, nullptr},
    {Routing::Optimal, "optimal", "Optimal", "Optimal", tours::optimal, nullptr},
});

// A name table's row i is its enum's value i, and it has a row for every
// value up to `last`: so a value finds its row by index.
template <typename Row, std::size_t N, typename Enum, typename Key>
constexpr bool rowsFollow(const std::array<Row, N>& rows, Key Row::*key, Enum last) {
  if (N != static_cast<std::size_t>(last) + 1) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  return true;
}
static_assert(rowsFollow(kRoutings, &RoutingName::routing, Routing::Optimal));

constexpr const RoutingName& nameOf(Routing r) { return kRoutings[static_cast<std::size_t>(r)]; }
std::optional<Routing> parseRouting(std::string_view option);

// The S-shape tour from what it needs of the picks: the number of aisles
// with picks, the last of them and its deepest pick.
Tour sShapeOfAisles(const ZoneShape& zone, std::int32_t aisles, std::int32_t last, double lastDeepest);

// The tour of a policy through `picks`, which are sorted by aisle, then by
// depth. No picks, no tour: both parts 0.
Tour route(Routing routing, const ZoneShape& zone, std::span<const Pick> picks);

}  // namespace veq::sim
