#pragma once
// The values a run gives, as one table: the batch tool's column name, how to
// read the value from a run, and for each family the pane and label it is
// shown with. The panes, the run history's columns, the grids' labels, the
// export and the batch tool's columns all follow this table, in its order.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/analysis.h"
#include "model/strategy.h"

namespace veq::model {

// Where a family shows a value. BatchOnly values are written by the batch
// tool but neither shown nor recorded.
enum class Pane : std::uint8_t { Absent, BatchOnly, Intermediate, Final };

struct Shown {
  Pane pane = Pane::Absent;
  std::string_view label;      // the pane's and the grids' label
  std::string_view picture;    // the pane's picture string; empty: the bare number
  std::string_view gridLabel;  // the grids' label where it differs from the pane's
};

using RunReader = double (*)(const RunResult&);

struct ResultValue {
  std::string_view name;  // the batch tool's column
  RunReader read;
  std::array<Shown, kFamilyCount> shown;  // indexed by family
  std::string_view plainName;             // for axis titles and legends: "Orders per hour"
  std::string_view unit;                  // the value's unit, short: "orders/h"; empty for a pure number

  constexpr const Shown& in(Family f) const { return shown[static_cast<std::size_t>(f)]; }
  // Written by the batch tool for this family.
  constexpr bool belongsTo(Family f) const { return in(f).pane != Pane::Absent; }
  // Shown in a pane and recorded in the family's run history.
  constexpr bool recordedIn(Family f) const { return in(f).pane >= Pane::Intermediate; }
  constexpr std::string_view gridLabel(Family f) const {
    return in(f).gridLabel.empty() ? in(f).label : in(f).gridLabel;
  }
};

std::span<const ResultValue> resultValues();

// A pane's lines for a run, in table order: an intermediate line shows its
// value only when it is above 0, a final line always.
std::vector<PaneLine> paneLines(const RunResult& run, Pane pane);

}  // namespace veq::model
