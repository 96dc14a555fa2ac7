#pragma once
// What the design explorer plots, as plain values: the planner's choices (a
// plan), the design grid made of them, and the points and best designs the
// grid gives. Evaluation runs on any thread and stops when cancelled; the
// window only draws what comes back. The designs as CSV rows are the table
// library's (table/designs.h).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "explore/grid.h"
#include "explore/rows.h"
#include "explore/select.h"
#include "format/error.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "model/state.h"

namespace veq::explore {

// A chart stays readable, and each line keeps its own colour, up to this many.
inline constexpr std::size_t kMaxSeries = 12;
// A plan with more designs than this is refused: the chart could not show
// them apart and the window would wait for nothing.
inline constexpr std::uint64_t kMaxDesigns = 200'000;

struct PlanTarget {
  Comparison comparison = Comparison::GreaterOrEqual;
  double value = 0;
};

struct Plan {
  model::StrategyKind kind = model::StrategyKind::SopWithoutZoning;
  std::array<std::string, model::kBoxCount> texts;  // the fixed values, as typed
  model::Box x = model::Box::Npick;
  std::string xFrom, xTo, xStep;
  std::optional<model::Box> series;
  std::string seriesValues;          // FROM:TO[:STEP] or V1,V2,...
  std::size_t y = 0;                 // a column (findColumn)
  std::optional<PlanTarget> target;  // on y
  std::size_t bestCount = 5;
  std::size_t rankColumn = 0;
  Order order = Order::Min;
};

// The grid of a plan: series outside, x varying fastest.
struct PlanGrid {
  std::shared_ptr<const Grid> grid;
  std::uint64_t xCount = 0;
  std::vector<std::string> seriesTexts;  // one per series; one empty text without a series
  std::uint64_t designs() const { return xCount * seriesTexts.size(); }
};

// The grid, or a sentence naming the choice that is wrong.
std::variant<PlanGrid, format::Error> makeGrid(const Plan& plan);

struct PlanPoint {
  double x = 0;
  double y = 0;
  std::uint64_t ordinal = 0;  // the design's place in the grid
  std::string_view note;      // model::implausibility: empty when the model stands behind it
};

struct PlanSeries {
  std::string value;              // the series input's text; empty without a series
  std::vector<PlanPoint> points;  // in x order; failed designs have none
};

// A best design checked by simulation: the closed form's orders per hour and
// the simulated figure with every zone's walk paid (not-a-number for none).
struct AllZonesCheck {
  double closedForm = 0;
  double simulated = 0;
};

struct PlanResult {
  std::vector<PlanSeries> series;
  std::vector<RankedRow> best;  // best first
  std::vector<double> bestY;    // each best design's y
  std::uint64_t designs = 0;
  std::uint64_t failed = 0;
  std::uint64_t noted = 0;
  std::string firstError;  // of the first failed design, as its message box shows it
  bool cancelled = false;
  std::vector<AllZonesCheck> checks;  // one per best design, when asked for (explore/simulated.h)
  // The extra column's figure of every design by its place in the grid
  // (not-a-number for none); empty when the plan did not read the column.
  std::vector<double> figures;
};

// Evaluates every design of the grid on `jobs` threads.
PlanResult evaluatePlan(const Plan& plan, const PlanGrid& grid, unsigned jobs,
                        const std::atomic<bool>* cancel = nullptr);
// The same with a column of figures besides the run's (explore/simulated.h):
// `extra` gives a design's figure for that column, on one thread at a time in
// grid order; it is asked only when the plan reads the column.
using ExtraFigure = std::function<std::optional<double>(std::uint64_t ordinal, const RowOutcome& outcome)>;
PlanResult evaluatePlanWith(const Plan& plan, const PlanGrid& grid, unsigned jobs, const std::atomic<bool>* cancel,
                            std::size_t extraColumn, const ExtraFigure& extra);

// The design at `ordinal` as the input data file would hold it: the strategy
// and the texts of its twelve boxes, for the window's loader.
model::DataFileInputs designInputs(const PlanGrid& grid, std::uint64_t ordinal);
// The texts of every box of that design, in screen order.
std::array<std::string, model::kBoxCount> designTexts(const PlanGrid& grid, std::uint64_t ordinal);

// "Orders per hour ≥ 300"
std::string targetText(std::size_t column, const PlanTarget& target);

// The column's plain name ("Pickers"), from the box and result tables.
std::string_view plainName(std::size_t column);
// Whether a column counts whole things (aisles, zones, pickers), as the
// model's column table says: its axis ticks on whole numbers.
bool countsThings(std::size_t column);
// The column of a box.
std::size_t boxColumn(model::Box box);

}  // namespace veq::explore
