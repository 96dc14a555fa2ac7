#include "sim/routing.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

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

// Of the 18 states only a few ever hold a partial tour: the start and what
// the crossings reach, and what an aisle's edges make of those. The
// programme keeps just these, in the order of their numbers.
struct Live {
  std::array<std::uint8_t, kStates> states{};
  std::array<std::int8_t, kStates> position{};  // in `states`; -1: never reached
  std::size_t count = 0;
};

constexpr Live makeLive() {
  std::array<bool, kStates> live{};
  live[index(kEven, kZero, 1)] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t s = 0; s < kStates; ++s) {
      if (!live[s]) continue;
      const auto reach = [&](std::size_t to) {
        grew = grew || !live[to];
        live[to] = true;
      };
      for (const std::uint8_t to : kMoves.vertical[s]) reach(to);
      for (std::size_t c = 0; c < kMoves.crossings[s]; ++c) reach(kMoves.cross[s][c].to);
    }
  }
  Live l;
  for (std::size_t s = 0; s < kStates; ++s) {
    l.position[s] = live[s] ? static_cast<std::int8_t>(l.count) : std::int8_t{-1};
    if (live[s]) l.states[l.count++] = static_cast<std::uint8_t>(s);
  }
  return l;
}

constexpr Live kLive = makeLive();
constexpr std::size_t kLiveStates = kLive.count;

constexpr std::size_t live(std::size_t state) { return static_cast<std::size_t>(kLive.position[state]); }

// One way into a state: from a state (by position among the live ones) by a
// move (an aisle's edges, or the number of cross-aisle edges); `first` marks
// the first way into its state.
struct Edge {
  std::uint8_t to;
  std::uint8_t from;
  std::uint8_t move;
  bool first;
};

// A step's moves grouped by the state they reach, and within that in the
// order of the state they leave, then of the move: the first of equal tours
// is the one kept, as when every state passed its tours on in turn.
template <std::size_t N>
constexpr std::array<Edge, N> edgesOf(bool vertical) {
  std::array<Edge, N> edges{};
  std::size_t n = 0;
  for (std::size_t to = 0; to < kLiveStates; ++to) {
    const std::size_t start = n;
    for (std::size_t from = 0; from < kLiveStates; ++from) {
      const std::size_t s = kLive.states[from];
      const std::size_t moves = vertical ? std::size_t{kVerticals} : kMoves.crossings[s];
      for (std::size_t m = 0; m < moves; ++m) {
        const std::size_t target = vertical ? kMoves.vertical[s][m] : kMoves.cross[s][m].to;
        const std::size_t move = vertical ? m : kMoves.cross[s][m].edges;
        if (kLive.position[target] != static_cast<std::int8_t>(to)) continue;
        const bool first = n == start;
        edges[n++] = {static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(move),
                      first};
      }
    }
  }
  return edges;
}

constexpr std::size_t countCrossings() {
  std::size_t n = 0;
  for (std::size_t from = 0; from < kLiveStates; ++from) n += kMoves.crossings[kLive.states[from]];
  return n;
}

constexpr auto kAisleEdges = edgesOf<kLiveStates * kVerticals>(true);
constexpr auto kCrossEdges = edgesOf<countCrossings()>(false);

// Every live state has a way in at every step, so a step sets every state.
constexpr bool everyStateReached(std::span<const Edge> edges) {
  std::size_t firsts = 0;
  for (const Edge& e : edges) firsts += e.first;
  return firsts == kLiveStates;
}
static_assert(everyStateReached(kAisleEdges) && everyStateReached(kCrossEdges));

// A partial tour's length and its in-aisle part side by side, so that one
// addition and one select carry both.
using Partial = double __attribute__((vector_size(16)));
using Lanes = std::int64_t __attribute__((vector_size(16)));

// The live states' shortest partial tours; infinite where no partial tour
// reaches a state yet.
using Table = std::array<Partial, kLiveStates>;

// Sets of live states, as bits by position.
using States = std::uint32_t;
constexpr States kAll = (States{1} << kLiveStates) - 1;
constexpr States bitOf(std::size_t state) { return States{1} << live(state); }
constexpr bool holds(States set, std::size_t position) { return (set >> position & 1u) != 0; }

// The states a step's moves reach from a set of states.
template <std::size_t N>
constexpr States reached(const std::array<Edge, N>& edges, States from) {
  States to = 0;
  for (const Edge& e : edges)
    if (holds(from, e.from)) to |= States{1} << e.to;
  return to;
}

// The depot alone; after the first crossing, what it reaches; at the end,
// the closed tours.
constexpr States kStart = bitOf(index(kEven, kZero, 1));
constexpr States kCrossedFromStart = reached(kCrossEdges, kStart);
constexpr States kClosed =
    bitOf(index(kZero, kEven, 1)) | bitOf(index(kEven, kZero, 1)) | bitOf(index(kEven, kEven, 1));
static_assert(kLive.position[index(kZero, kZero, 1)] < 0);

// The moves of a step that matter: from the states a partial tour can be in
// (from any other the tour is infinite and never the shorter), to the
// states the next step reads. Their order is kept, and `first` marks anew
// the first way into each state.
template <const auto& kEdges, States kFrom, States kTo>
struct Kept {
  static constexpr bool kept(const Edge& e) { return holds(kFrom, e.from) && holds(kTo, e.to); }
  static constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const Edge& e : kEdges) n += kept(e);
    return n;
  }();
  static constexpr std::array<Edge, count> edges = [] {
    std::array<Edge, count> out{};
    std::size_t n = 0;
    States seen = 0;
    for (Edge e : kEdges) {
      if (!kept(e)) continue;
      e.first = !holds(seen, e.to);
      seen |= States{1} << e.to;
      out[n++] = e;
    }
    return out;
  }();
  static constexpr States set = [] {
    States to = 0;
    for (const Edge& e : edges) to |= States{1} << e.to;
    return to;
  }();
};

// Every move of a step in turn, unrolled, so that the tables stay in
// registers; the shorter tour is chosen by a mask, not a branch, since which
// is shorter is a coin toss to the processor. The first way into a state
// sets it (against infinity it would win anyway); a state no move reaches
// is infinitely far.
template <typename K, typename Cost, std::size_t... S, std::size_t... I>
[[gnu::always_inline]] inline Table step(const Table& from, Cost&& cost, std::index_sequence<S...>,
                                         std::index_sequence<I...>) {
  Table to;
  (
      [&] {
        if constexpr (!holds(K::set, S)) to[S] = Partial{std::numeric_limits<double>::infinity(), 0};
      }(),
      ...);
  (
      [&] {
        constexpr Edge e = K::edges[I];
        const Partial p = from[e.from] + cost(e.move);
        if constexpr (e.first) {
          to[e.to] = p;
        } else {
          const Lanes shorter = p < to[e.to];
          const Lanes both = __builtin_shufflevector(shorter, shorter, 0, 0);
          to[e.to] =
              std::bit_cast<Partial>((std::bit_cast<Lanes>(p) & both) | (std::bit_cast<Lanes>(to[e.to]) & ~both));
        }
      }(),
      ...);
  return to;
}

template <const auto& kEdges, States kFrom, States kTo, typename Cost>
[[gnu::always_inline]] inline Table step(const Table& from, Cost&& cost) {
  using K = Kept<kEdges, kFrom, kTo>;
  return step<K>(from, cost, std::make_index_sequence<kLiveStates>{}, std::make_index_sequence<K::count>{});
}

// What a tour needs of an aisle with picks.
struct AisleFacts {
  std::int32_t index;
  double front, back, innerGap;
};

// An aisle's own edges: through it once or twice, into it from the front or
// the back to its farthest pick, or from both ends, leaving out its largest
// gap between picks (only where there is one). After the last aisle only
// the closed tours count.
template <States kFrom>
[[gnu::always_inline]] inline Table addAisle(const Table& minus, const AisleFacts& aisle, double d, bool last) {
  const double cost[kVerticals] = {
      d, 2 * d, 2 * aisle.back, 2 * (d - aisle.front),
      aisle.innerGap > 0 ? 2 * (d - aisle.innerGap) : std::numeric_limits<double>::infinity()};
  const auto move = [&](std::size_t m) { return Partial{cost[m], cost[m]}; };
  return last ? step<kAisleEdges, kFrom, kClosed>(minus, move) : step<kAisleEdges, kFrom, kAll>(minus, move);
}

// Cross-aisle edges over `width` feet, to the next aisle with picks.
template <States kFrom>
[[gnu::always_inline]] inline Table cross(const Table& plus, double width) {
  const double walked[5] = {0, width, 2 * width, 3 * width, 4 * width};
  return step<kCrossEdges, kFrom, kAll>(plus, [&](std::size_t m) { return Partial{walked[m], 0}; });
}

Tour shortest(const ZoneShape& zone, std::span<const Pick> picks) {
  // One pass over the picks, an aisle at a time: its nearest and farthest
  // picks and the largest gap between neighbours.
  std::size_t i = 0;
  const auto nextAisle = [&] {
    AisleFacts a{picks[i].aisle, picks[i].depth, picks[i].depth, 0};
    for (; i < picks.size() && picks[i].aisle == a.index; ++i) {
      a.innerGap = std::max(a.innerGap, picks[i].depth - a.back);
      a.back = picks[i].depth;
    }
    return a;
  };
  // At first the depot alone; only the first aisle, when it is the depot's,
  // comes without crossing.
  Table start;
  start.fill(Partial{std::numeric_limits<double>::infinity(), 0});
  start[live(index(kEven, kZero, 1))] = Partial{0, 0};
  AisleFacts aisle = nextAisle();
  Table plus = aisle.index > 0 ? addAisle<kCrossedFromStart>(cross<kStart>(start, zone.a * aisle.index), aisle, zone.d,
                                                             i == picks.size())
                               : addAisle<kStart>(start, aisle, zone.d, i == picks.size());
  while (i < picks.size()) {
    const std::int32_t before = aisle.index;
    aisle = nextAisle();
    plus = addAisle<kAll>(cross<kAll>(plus, zone.a * (aisle.index - before)), aisle, zone.d, i == picks.size());
  }
  double bestTotal = std::numeric_limits<double>::infinity(), bestInAisle = 0;
  for (int pa : {kZero, kEven})
    for (int pb : {kZero, kEven}) {
      const std::int8_t at = kLive.position[index(pa, pb, 1)];
      if (at >= 0 && plus[static_cast<std::size_t>(at)][0] < bestTotal) {
        bestTotal = plus[static_cast<std::size_t>(at)][0];
        bestInAisle = plus[static_cast<std::size_t>(at)][1];
      }
    }
  return {bestInAisle, bestTotal - bestInAisle};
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
