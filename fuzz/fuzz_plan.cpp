// The design explorer's plan as the window makes it from its controls: the
// strategy, the fixed values, the x range, the series values, the result
// plotted, a target and the best designs' ranking, all from texts. Either the
// grid is refused with a sentence, or it keeps its bounds and every design is
// evaluated once: real points in x order of the grid, the best designs ranked
// within the plan.
//
// Input: lines, each a letter and its text: k N (strategy), b N=TEXT (a fixed
// value), x N (the x box), f FROM, t TO, p STEP, s N (the series box), v VALUES,
// y N (the column plotted), g N VALUE (a target), n N (best designs), r N (rank
// column), o (highest first), j (two jobs).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "explore/plan.h"
#include "fuzz_input.h"
#include "model/results.h"
#include "model/strategy.h"

namespace {

using namespace veq;

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto k = text.find('\n');
    out.push_back(text.substr(0, k));
    if (k == std::string_view::npos) break;
    text.remove_prefix(k + 1);
  }
  return out;
}

std::size_t number(std::string_view text) { return std::strtoull(std::string(text).c_str(), nullptr, 10); }

// The most designs evaluated per input, so that each runs in milliseconds.
constexpr std::uint64_t kMostEvaluated = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t columns = explore::kInputColumns + model::resultValues().size();
  // The strategies a planner can choose.
  std::vector<model::StrategyKind> kinds;
  for (const model::Strategy& s : model::kStrategies)
    if (model::chosen(s)) kinds.push_back(s.kind);

  explore::Plan plan;
  for (const model::Box box : model::kAllBoxes)
    plan.texts[static_cast<std::size_t>(box)] = std::string(model::rule(box).defaultText);
  plan.xFrom = "1";
  plan.xTo = "30";
  plan.xStep = "1";
  unsigned jobs = 1;
  for (const std::string_view line : lines(input)) {
    if (line.empty()) continue;
    const std::string_view text = line.substr(std::min<std::size_t>(2, line.size()));
    switch (line[0]) {
      case 'k':
        plan.kind = kinds[number(text) % kinds.size()];
        break;
      case 'b': {
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) break;
        plan.texts[number(text.substr(0, equals)) % model::kBoxCount] = std::string(text.substr(equals + 1));
        break;
      }
      case 'x':
        plan.x = model::kAllBoxes[number(text) % model::kBoxCount];
        break;
      case 'f':
        plan.xFrom = text;
        break;
      case 't':
        plan.xTo = text;
        break;
      case 'p':
        plan.xStep = text;
        break;
      case 's':
        plan.series = model::kAllBoxes[number(text) % model::kBoxCount];
        break;
      case 'v':
        plan.seriesValues = text;
        break;
      case 'y':
        plan.y = number(text) % columns;
        break;
      case 'g': {
        const auto space = text.find(' ');
        explore::PlanTarget target;
        target.comparison = static_cast<explore::Comparison>(number(text.substr(0, space)) % explore::kComparisonCount);
        if (space != std::string_view::npos)
          target.value = std::strtod(std::string(text.substr(space + 1)).c_str(), nullptr);
        plan.target = target;
        break;
      }
      case 'n':
        plan.bestCount = number(text) % 200;
        break;
      case 'r':
        plan.rankColumn = number(text) % columns;
        break;
      case 'o':
        plan.order = explore::Order::Max;
        break;
      case 'j':
        jobs = 2;
        break;
      default:
        break;
    }
  }

  const auto made = explore::makeGrid(plan);
  if (const auto* refusal = std::get_if<format::Error>(&made)) {
    fuzz::check(!refusal->message.empty() && refusal->message.back() == '.', "a refusal is a sentence",
                refusal->message);
    return 0;
  }
  const explore::PlanGrid& grid = std::get<explore::PlanGrid>(made);
  fuzz::check(grid.grid != nullptr && grid.xCount > 0, "a grid has x values", input);
  fuzz::check(!grid.seriesTexts.empty() && grid.seriesTexts.size() <= explore::kMaxSeries, "a grid's series", input);
  fuzz::check(grid.designs() <= explore::kMaxDesigns, "a grid within the designs a chart draws", input);
  fuzz::check(grid.grid->count() && *grid.grid->count() == grid.designs(), "the grid holds every design", input);
  if (plan.target) (void)explore::targetText(plan.y, *plan.target);
  if (grid.designs() > kMostEvaluated) {
    // The first and the last design still make their inputs.
    (void)explore::designInputs(grid, 0);
    (void)explore::designTexts(grid, grid.designs() - 1);
    return 0;
  }

  const explore::PlanResult result = explore::evaluatePlan(plan, grid, jobs);
  fuzz::check(!result.cancelled && result.designs == grid.designs(), "every design evaluated once", input);
  fuzz::check(result.failed <= result.designs && result.noted <= result.designs, "the counts", input);
  fuzz::check((result.failed == 0) == result.firstError.empty(), "a failed design says why", input);
  fuzz::check(result.series.size() == grid.seriesTexts.size(), "one line per series", input);
  std::uint64_t points = 0;
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    const explore::PlanSeries& series = result.series[k];
    fuzz::check(series.value == grid.seriesTexts[k], "a line's series value", input);
    for (std::size_t i = 0; i < series.points.size(); ++i) {
      const explore::PlanPoint& p = series.points[i];
      fuzz::check(std::isfinite(p.x) && std::isfinite(p.y), "a point is real", input);
      fuzz::check(p.ordinal / grid.xCount == k, "a point on its series' line", input);
      fuzz::check(i == 0 || series.points[i - 1].ordinal < p.ordinal, "a line's points in x order", input);
    }
    points += series.points.size();
  }
  fuzz::check(points + result.failed <= result.designs, "a design is a point at most once", input);
  fuzz::check(result.best.size() <= plan.bestCount && result.best.size() <= points, "the best designs' count", input);
  fuzz::check(result.bestY.size() == result.best.size(), "a y for every best design", input);
  for (std::size_t i = 0; i < result.best.size(); ++i) {
    const explore::RankedRow& row = result.best[i];
    fuzz::check(row.ordinal < grid.designs() && std::isfinite(row.key) && std::isfinite(result.bestY[i]),
                "a best design is a design of the grid with real figures", input);
    if (plan.target) {
      const double y = result.bestY[i];
      fuzz::check(explore::compares(plan.target->comparison, y, plan.target->value), "a best design meets the target",
                  input);
    }
    if (i > 0) {
      const explore::RankedRow& before = result.best[i - 1];
      const bool ranked = plan.order == explore::Order::Min ? before.key <= row.key : before.key >= row.key;
      fuzz::check(ranked && (before.key != row.key || before.ordinal < row.ordinal), "the best designs ranked", input);
    }
    const model::DataFileInputs inputs = explore::designInputs(grid, row.ordinal);
    fuzz::check(inputs.kind == plan.kind, "a best design keeps the strategy", input);
    (void)explore::designTexts(grid, row.ordinal);
  }
  return 0;
}
