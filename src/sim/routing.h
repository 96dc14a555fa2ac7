#pragma once
// Picking tours in one zone: a block of parallel aisles with a cross aisle at
// the front and one at the back, the depot at the front end of the zone's
// leftmost aisle. Each routing policy gives the length of its tour through a
// set of pick locations, split into in-aisle and cross-aisle travel.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veq::sim {

enum class Routing : std::uint8_t { SShape, Return, Midpoint, LargestGap, Optimal };

struct RoutingName {
  Routing routing;
  std::string_view option;  // veq-batch --routing
  std::string_view column;  // inside column names: simSShapeTravelTime
  std::string_view label;   // the window's choice
};

// S-shape first: the closed form assumes it, so it is the default.
inline constexpr std::array<RoutingName, 5> kRoutings{{
    {Routing::SShape, "s-shape", "SShape", "S-shape"},
    {Routing::Return, "return", "Return", "Return"},
    {Routing::Midpoint, "midpoint", "Midpoint", "Midpoint"},
    {Routing::LargestGap, "largest-gap", "LargestGap", "Largest gap"},
    {Routing::Optimal, "optimal", "Optimal", "Optimal"},
}};

constexpr const RoutingName& nameOf(Routing r) { return kRoutings[static_cast<std::size_t>(r)]; }
std::optional<Routing> parseRouting(std::string_view option);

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

// The S-shape tour from what it needs of the picks: the number of aisles
// with picks, the last of them and its deepest pick.
Tour sShapeOfAisles(const ZoneShape& zone, std::int32_t aisles, std::int32_t last, double lastDeepest);

// The tour of a policy through `picks`, which are sorted by aisle, then by
// depth. No picks, no tour: both parts 0.
Tour route(Routing routing, const ZoneShape& zone, std::span<const Pick> picks);

}  // namespace veq::sim
