#pragma once
// The strategy kinds as one table: what tells them apart everywhere in the
// program (family, zoning, caption, batch name, the boxes it uses). The
// window's menu names each variant's item in its own table. A new variant is a row here plus its family's run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/boxes.h"
#include "model/state.h"

namespace veq::model {

// The two families keep their own run history and their own formulas.
enum class Family : std::uint8_t { SopSwp, Pas };
inline constexpr std::size_t kFamilyCount = 2;
inline constexpr std::array<Family, kFamilyCount> kAllFamilies{Family::SopSwp, Family::Pas};

struct Strategy {
  StrategyKind kind;
  Family family;
  bool zoning;                 // with zoning: the zones box is open
  bool oneOrderPerBatch;       // SOP: the orders-per-batch box is closed
  std::string_view caption;    // after "Windows VEQ (2.00) - "
  std::string_view batchName;  // the batch tool's name for the kind; empty for none
  BoxSet boxes;                // the boxes it shows, accepts, saves and runs with
};

// clang-format off
// The boxes every strategy uses; each family adds its own.
inline constexpr BoxSet kCommonBoxes{Box::I,   Box::S, Box::d,  Box::a, Box::v,  Box::Nz,
                                     Box::Nch, Box::c, Box::Np, Box::n, Box::Lff};
inline constexpr BoxSet kSopSwpBoxes = kCommonBoxes + Box::Npick;
inline constexpr BoxSet kPasBoxes = kCommonBoxes + Box::Nw;

// Indexed by kind. Before a strategy is chosen the window behaves as SOP/SWP.
inline constexpr auto kStrategies = std::to_array<Strategy>({
    // kind                          family          zoning oneOrder  caption           batch name    boxes
    {StrategyKind::None,             Family::SopSwp, false, false,    "[Untitled]",     "",           kSopSwpBoxes},
    {StrategyKind::SopWithoutZoning, Family::SopSwp, false, true,     "SOP w/o Zoning", "sop",        kSopSwpBoxes},
    {StrategyKind::SopWithZoning,    Family::SopSwp, true,  true,     "SOP w Zoning",   "sop-zoning", kSopSwpBoxes},
    {StrategyKind::SwpWithoutZoning, Family::SopSwp, false, false,    "SWP w/o Zoning", "swp",        kSopSwpBoxes},
    {StrategyKind::SwpWithZoning,    Family::SopSwp, true,  false,    "SWP w Zoning",   "swp-zoning", kSopSwpBoxes},
    {StrategyKind::PasWithoutZoning, Family::Pas,    false, false,    "PAS w/o Zoning", "pas",        kPasBoxes},
    {StrategyKind::PasWithZoning,    Family::Pas,    true,  false,    "PAS w Zoning",   "pas-zoning", kPasBoxes},
});
// clang-format on
inline constexpr std::size_t kStrategyCount = kStrategies.size();

constexpr bool strategiesIndexedByKind() {
  for (std::size_t i = 0; i < kStrategies.size(); ++i)
    if (static_cast<std::size_t>(kStrategies[i].kind) != i) return false;
  return true;
}
static_assert(strategiesIndexedByKind(), "the strategy table is indexed by kind");

constexpr bool setsWithinBoxTable() {
  for (const Strategy& s : kStrategies)
    if (!s.boxes.withinTable()) return false;
  return true;
}
static_assert(setsWithinBoxTable(), "every box a strategy uses has a row in the box table");

constexpr bool everyBoxUsed() {
  for (std::size_t i = 0; i < kBoxCount; ++i) {
    bool used = false;
    for (const Strategy& s : kStrategies) used = used || s.boxes.has(static_cast<Box>(i));
    if (!used) return false;
  }
  return true;
}
static_assert(everyBoxUsed(), "every box is in the set of some strategy");

// The largest kind, for "0 to 6" in messages.
inline constexpr int kLastKind = static_cast<int>(kStrategyCount) - 1;

constexpr const Strategy& strategy(StrategyKind k) { return kStrategies[static_cast<std::size_t>(k)]; }

constexpr Family familyOf(StrategyKind k) { return strategy(k).family; }

// A chosen strategy (not None): its boxes are shown and only its family's
// menu stays selectable.
constexpr bool chosen(const Strategy& s) { return s.kind != StrategyKind::None; }

// Without zoning a chosen strategy keeps one zone.
constexpr bool keepsOneZone(const Strategy& s) { return chosen(s) && !s.zoning; }

// Whether a box takes part in this kind's inputs.
constexpr bool boxUsed(Box b, StrategyKind k) { return strategy(k).boxes.has(b); }

// The most boxes any strategy uses: the lines of the input pane, of the data file.
inline constexpr std::size_t kMostBoxesUsed = [] {
  std::size_t most = 0;
  for (const Strategy& s : kStrategies) most = s.boxes.size() > most ? s.boxes.size() : most;
  return most;
}();

// The boxes every chosen strategy uses: the window shows them before a
// strategy is chosen, and each strategy adds the rest of its own.
inline constexpr BoxSet kBoxesOfEveryStrategy = [] {
  BoxSet every;
  for (const Box b : kAllBoxes) every = every + b;
  for (const Strategy& s : kStrategies)
    if (chosen(s)) every = every & s.boxes;
  return every;
}();

// The first box that only some strategies use, of this kind's set: its
// twelfth row (pickers or orders per wave).
constexpr Box ownBox(StrategyKind k) {
  for (const Box b : kAllBoxes)
    if (strategy(k).boxes.has(b) && !kBoxesOfEveryStrategy.has(b)) return b;
  return kAllBoxes.back();
}

}  // namespace veq::model
