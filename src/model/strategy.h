#pragma once
// The seven strategy kinds as one table: what tells them apart everywhere in
// the program (family, zoning, caption, menu items, batch name, the twelfth
// box). A new variant is a row here plus its family's run.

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
  std::string_view menu;       // the family's submenu; empty for none
  std::string_view menuItem;   // the variant's item, checked while it is chosen; empty for none
  std::string_view batchName;  // the batch tool's name for the kind; empty for none
  Box twelfth;                 // the box on the twelfth input row
};

// Indexed by kind. Before a strategy is chosen the window behaves as SOP/SWP.
inline constexpr std::array<Strategy, 7> kStrategies{{
    {StrategyKind::None, Family::SopSwp, false, false, "[Untitled]", "", "", "", Box::Npick},
    {StrategyKind::SopWithoutZoning, Family::SopSwp, false, true, "SOP w/o Zoning", "mnuSOP", "mnuSOPwoZoning", "sop",
     Box::Npick},
    {StrategyKind::SopWithZoning, Family::SopSwp, true, true, "SOP w Zoning", "mnuSOP", "mnuSOPwZoning", "sop-zoning",
     Box::Npick},
    {StrategyKind::SwpWithoutZoning, Family::SopSwp, false, false, "SWP w/o Zoning", "mnuSWP", "mnuSWPwoZoning", "swp",
     Box::Npick},
    {StrategyKind::SwpWithZoning, Family::SopSwp, true, false, "SWP w Zoning", "mnuSWP", "mnuSWPwZoning", "swp-zoning",
     Box::Npick},
    {StrategyKind::PasWithoutZoning, Family::Pas, false, false, "PAS w/o Zoning", "mnuPAS", "mnuPASwoZoning", "pas",
     Box::Nw},
    {StrategyKind::PasWithZoning, Family::Pas, true, false, "PAS w Zoning", "mnuPAS", "mnuPASwZoning", "pas-zoning",
     Box::Nw},
}};

constexpr bool strategiesIndexedByKind() {
  for (std::size_t i = 0; i < kStrategies.size(); ++i)
    if (static_cast<std::size_t>(kStrategies[i].kind) != i) return false;
  return true;
}
static_assert(strategiesIndexedByKind(), "the strategy table is indexed by kind");

constexpr const Strategy& strategy(StrategyKind k) { return kStrategies[static_cast<std::size_t>(k)]; }

constexpr Family familyOf(StrategyKind k) { return strategy(k).family; }

// A chosen strategy (not None): its boxes are shown and only its family's
// menu stays selectable.
constexpr bool chosen(const Strategy& s) { return s.kind != StrategyKind::None; }

// Without zoning a chosen strategy keeps one zone.
constexpr bool keepsOneZone(const Strategy& s) { return chosen(s) && !s.zoning; }

// Whether a box takes part in this kind's inputs: every box but the twelfth
// row's other one.
constexpr bool boxUsed(Box b, StrategyKind k) { return !rule(b).twelfthRow || b == strategy(k).twelfth; }

}  // namespace veq::model
