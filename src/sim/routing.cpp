#include "sim/routing.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace veq::sim {

namespace {

// What a policy needs to know of one aisle with picks.
struct Aisle {
  std::int32_t index = 0;
  double front = 0;       // depth of the pick nearest the front
  double back = 0;        // depth of the pick nearest the back
  double innerGap = 0;    // largest distance between two neighbouring picks
  double frontHalf = -1;  // deepest pick in the front half (depth <= d/2); -1: none
  double backHalf = -1;   // shallowest pick in the back half; -1: none
};

// Calls f(aisle) for each aisle with picks, left to right.
template <typename F>
void forEachAisle(const ZoneShape& zone, std::span<const Pick> picks, F&& f) {
  std::size_t i = 0;
  while (i < picks.size()) {
    Aisle aisle;
    aisle.index = picks[i].aisle;
    aisle.front = picks[i].depth;
    double previous = picks[i].depth;
    for (; i < picks.size() && picks[i].aisle == aisle.index; ++i) {
      const double y = picks[i].depth;
      aisle.innerGap = std::max(aisle.innerGap, y - previous);
      previous = y;
      aisle.back = y;
      if (y <= zone.d / 2)
        aisle.frontHalf = y;
      else if (aisle.backHalf < 0)
        aisle.backHalf = y;
    }
    f(aisle);
  }
}

// The last aisle with picks and how many aisles have picks.
struct Extent {
  std::int32_t aisles = 0;
  std::int32_t last = 0;
  double lastBack = 0;
};

Extent extentOf(std::span<const Pick> picks) {
  Extent e;
  std::int32_t previous = -1;
  for (const Pick& p : picks) {
    if (p.aisle != previous) ++e.aisles;
    previous = p.aisle;
  }
  e.last = picks.back().aisle;
  e.lastBack = picks.back().depth;
  return e;
}

Tour returnThrough(const ZoneShape& zone, std::span<const Pick> picks) {
  Tour t;
  forEachAisle(zone, picks, [&](const Aisle& aisle) { t.inAisle += 2 * aisle.back; });
  t.cross = 2 * zone.a * picks.back().aisle;
  return t;
}

// Midpoint and largest gap: the first and the last aisle with picks are
// traversed, every aisle between is entered from the front and from the back
// as far as the policy says; one aisle alone is a return tour.
template <typename Between>
Tour traverseEnds(const ZoneShape& zone, std::span<const Pick> picks, Between between) {
  const std::int32_t first = picks.front().aisle, last = picks.back().aisle;
  if (first == last) return returnThrough(zone, picks);
  Tour t{2 * zone.d, 2 * zone.a * last};
  forEachAisle(zone, picks, [&](const Aisle& aisle) {
    if (aisle.index != first && aisle.index != last) t.inAisle += between(aisle);
  });
  return t;
}

Tour midpointThrough(const ZoneShape& zone, std::span<const Pick> picks) {
  return traverseEnds(zone, picks, [&](const Aisle& aisle) {
    return (aisle.frontHalf >= 0 ? 2 * aisle.frontHalf : 0) + (aisle.backHalf >= 0 ? 2 * (zone.d - aisle.backHalf) : 0);
  });
}

Tour largestGapThrough(const ZoneShape& zone, std::span<const Pick> picks) {
  return traverseEnds(zone, picks, [&](const Aisle& aisle) {
    const double gap = std::max({aisle.front, aisle.innerGap, zone.d - aisle.back});
    return 2 * (zone.d - gap);
  });
}

// The shortest tour, by the dynamic programme of Ratliff and Rosenthal (1983)
// for one block. Aisles are added left to right, first an aisle's own edges,
// then the cross-aisle edges to the next aisle. A partial tour is known by the
// degree of the aisle's front and back ends (none, odd, even) and by whether
// its pieces, all of which touch one of those ends, form one or two
// components: 18 states. The depot starts as a front end of even degree, so
// the tour must reach it. An aisle without picks gets no edges of its own
// (whatever a tour walks in it, the same walk in the next aisle with picks
// covers more), so a run of such aisles is one step of cross-aisle edges.
namespace optimal {

constexpr int kZero = 0, kOdd = 1, kEven = 2;
constexpr std::size_t kStates = 18;
enum Vertical : std::uint8_t { Once, Twice, FromFront, FromBack, Split, kVerticals };
constexpr std::size_t kCrossings = 9;  // top edges 0..2 times bottom edges 0..2

constexpr std::size_t index(int pa, int pb, int components) {
  return static_cast<std::size_t>((pa * 3 + pb) * 2 + components - 1);
}
constexpr int added(int parity, int edges) {
  if (edges == 0) return parity;
  if (edges == 2) return parity == kZero ? kEven : parity;
  return parity == kOdd ? kEven : kOdd;
}

// Where each state goes with each choice of an aisle's edges, and the
// cross-aisle edges it may take to the next aisle (top times bottom edges).
struct Crossing {
  std::uint8_t to;
  std::uint8_t edges;
};
struct Moves {
  std::array<std::array<std::uint8_t, kVerticals>, kStates> vertical{};
  std::array<std::array<Crossing, kCrossings>, kStates> cross{};
  std::array<std::uint8_t, kStates> crossings{};
};

constexpr Moves makeMoves() {
  Moves m;
  for (int pa = 0; pa < 3; ++pa)
    for (int pb = 0; pb < 3; ++pb)
      for (int k = 1; k <= 2; ++k) {
        const std::size_t from = index(pa, pb, k);
        auto& v = m.vertical[from];
        v[Once] = static_cast<std::uint8_t>(index(added(pa, 1), added(pb, 1), 1));
        v[Twice] = static_cast<std::uint8_t>(index(added(pa, 2), added(pb, 2), 1));
        // A new piece at an end without edges is a component of its own.
        v[FromFront] = static_cast<std::uint8_t>(index(added(pa, 2), pb, pa != kZero ? k : (pb != kZero ? 2 : 1)));
        v[FromBack] = static_cast<std::uint8_t>(index(pa, added(pb, 2), pb != kZero ? k : (pa != kZero ? 2 : 1)));
        v[Split] = static_cast<std::uint8_t>(index(added(pa, 2), added(pb, 2), pa != kZero && pb != kZero ? k : 2));
        for (int top = 0; top <= 2; ++top)
          for (int bottom = 0; bottom <= 2; ++bottom) {
            const bool joined = pa != kZero && pb != kZero && k == 1;
            // The ends left behind keep their degree: it must be even; no
            // piece may be cut off from the rest of the tour; and a closed
            // tour crosses the line between two aisles an even number of
            // times.
            const bool even = added(pa, top) != kOdd && added(pb, bottom) != kOdd;
            const bool carried =
                joined ? top + bottom > 0 : !((pa != kZero && top == 0) || (pb != kZero && bottom == 0));
            const bool cutEven = (top + bottom) % 2 == 0;
            if (!even || !carried || !cutEven || (pa == kZero && pb == kZero)) continue;
            const auto to = static_cast<std::uint8_t>(index(top, bottom, top > 0 && bottom > 0 && !joined ? 2 : 1));
            m.cross[from][m.crossings[from]++] = {to, static_cast<std::uint8_t>(top + bottom)};
          }
      }
  return m;
}

constexpr Moves kMoves = makeMoves();

struct Cost {
  double total = std::numeric_limits<double>::infinity();
  double inAisle = 0;
};
// The states reached so far, as bits, and their costs (infinite where not
// reached).
struct Table {
  std::uint32_t reached = 0;
  std::array<double, kStates> total;
  std::array<double, kStates> inAisle;

  Table() { clear(); }
  void clear() {
    reached = 0;
    total.fill(std::numeric_limits<double>::infinity());
  }
};

inline void relax(Table& t, std::size_t to, double total, double inAisle) {
  const bool better = total < t.total[to];
  t.total[to] = better ? total : t.total[to];
  t.inAisle[to] = better ? inAisle : t.inAisle[to];
  t.reached |= 1u << to;
}

template <typename F>
void forEachReached(const Table& t, F&& f) {
  for (std::uint32_t bits = t.reached; bits != 0; bits &= bits - 1) f(static_cast<std::size_t>(std::countr_zero(bits)));
}

void addAisle(const Table& minus, const Aisle& aisle, double d, Table& plus) {
  plus.clear();
  const double cost[kVerticals] = {d, 2 * d, 2 * aisle.back, 2 * (d - aisle.front), 2 * (d - aisle.innerGap)};
  const int verticals = aisle.innerGap > 0 ? kVerticals : Split;
  forEachReached(minus, [&](std::size_t s) {
    for (int v = 0; v < verticals; ++v) {
      const double c = cost[v];
      relax(plus, kMoves.vertical[s][static_cast<std::size_t>(v)], minus.total[s] + c, minus.inAisle[s] + c);
    }
  });
}

// Cross-aisle edges over `width` feet, to the next aisle with picks.
void cross(const Table& plus, double width, Table& minus) {
  minus.clear();
  const double walked[5] = {0, width, 2 * width, 3 * width, 4 * width};
  forEachReached(plus, [&](std::size_t s) {
    for (std::size_t c = 0; c < kMoves.crossings[s]; ++c) {
      const Crossing& x = kMoves.cross[s][c];
      relax(minus, x.to, plus.total[s] + walked[x.edges], plus.inAisle[s]);
    }
  });
}

Tour shortest(const ZoneShape& zone, std::span<const Pick> picks) {
  // Two tables in turn: the states before a step and after it.
  Table tables[2];
  int now = 0;
  relax(tables[now], index(kEven, kZero, 1), 0, 0);
  std::int32_t current = 0;
  forEachAisle(zone, picks, [&](const Aisle& aisle) {
    if (aisle.index > current) {
      cross(tables[now], zone.a * (aisle.index - current), tables[1 - now]);
      now = 1 - now;
    }
    current = aisle.index;
    addAisle(tables[now], aisle, zone.d, tables[1 - now]);
    now = 1 - now;
  });
  const Table& at = tables[now];
  Cost best;
  for (int pa : {kZero, kEven})
    for (int pb : {kZero, kEven}) {
      const std::size_t i = index(pa, pb, 1);
      if ((at.reached >> i & 1u) && at.total[i] < best.total) best = {at.total[i], at.inAisle[i]};
    }
  return {best.inAisle, best.total - best.inAisle};
}

}  // namespace optimal

}  // namespace

// Every aisle with a pick is traversed; with an odd number the last one is
// entered and left from the front instead.
Tour sShapeOfAisles(const ZoneShape& zone, std::int32_t aisles, std::int32_t last, double lastDeepest) {
  return tours::sShapeOfAisles(zone, {aisles, last, lastDeepest, 0});
}

namespace tours {

Tour sShape(const ZoneShape& zone, std::span<const Pick> picks) {
  const Extent e = extentOf(picks);
  return sim::sShapeOfAisles(zone, e.aisles, e.last, e.lastBack);
}
Tour sShapeOfAisles(const ZoneShape& zone, const AisleSummary& aisles) {
  const std::int32_t n = aisles.aisles;
  const double inAisle = n % 2 == 0 ? n * zone.d : (n - 1) * zone.d + 2 * aisles.lastDeepest;
  return {inAisle, 2 * zone.a * aisles.last};
}
Tour returnRoute(const ZoneShape& zone, std::span<const Pick> picks) { return returnThrough(zone, picks); }
Tour returnOfAisles(const ZoneShape& zone, const AisleSummary& aisles) {
  return {2 * aisles.deepestSum, 2 * zone.a * aisles.last};
}
Tour midpoint(const ZoneShape& zone, std::span<const Pick> picks) { return midpointThrough(zone, picks); }
Tour largestGap(const ZoneShape& zone, std::span<const Pick> picks) { return largestGapThrough(zone, picks); }
Tour optimal(const ZoneShape& zone, std::span<const Pick> picks) { return sim::optimal::shortest(zone, picks); }

}  // namespace tours

std::optional<Routing> parseRouting(std::string_view option) {
  for (const RoutingName& r : kRoutings)
    if (r.option == option) return r.routing;
  return std::nullopt;
}

Tour route(Routing routing, const ZoneShape& zone, std::span<const Pick> picks) {
  if (picks.empty()) return {};
  return nameOf(routing).tour(zone, picks);
}

}  // namespace veq::sim
