/*
 * Turns a plot plan into a grid of designs, runs it through the engine, and collects points per
 * series, counts of failed and noted designs, and the best designs by rank. makeGrid sweeps the
 * series box, when it differs from x, before the x box, so x varies fastest and a design's ordinal
 * / xCount is its series index; sizes and box rules are checked before anything runs.
 * evaluatePlanWith takes each outcome in row order and can read an extra figure for one column
 * from the caller's function. designTexts and designInputs rebuild one design from its ordinal.
 */
#include "explore/plan.h"

#include <cmath>

#include "explore/engine.h"
#include "explore/select.h"
#include "explore/simulated.h"
#include "format/numberforms.h"
#include "model/columns.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::explore {

namespace {

// Column layout: 0 is the kind, 1 up to kInputColumns - 1 the boxes in kAllBoxes order, then the
// result values; boxColumn follows the same layout.
std::string_view columnNameAt(std::size_t column) {
  if (column == 0) return "kind";
  if (column < kInputColumns) return columnName(model::kAllBoxes[column - 1]);
  return model::resultValues()[column - kInputColumns].name;
}

// Values::parse's refusal, prefixed with the column's plain name and ended with a full stop.
std::variant<Values, std::string> values(std::string_view what, const std::string& text) {
  auto parsed = Values::parse(text);
  if (auto* refusal = std::get_if<format::Error>(&parsed)) return std::string(what) + ": " + refusal->message + ".";
  return std::get<Values>(std::move(parsed));
}

// Whether the box takes the text as the window's lost-focus rule does; the
// refusal in the box's own words when not: "Pickers: TO "1000": Should be ...".
std::optional<format::Error> boxRefusal(model::Box box, const std::string& what, std::string_view text) {
  // A fresh state for each check: only whether the text is taken counts, and nothing read is kept.
  model::AnalysisState state;
  if (model::applyBoxText(state, box, text, model::Check::Strict)) return std::nullopt;
  return format::Error{what + "\"" + std::string(text) + "\": " + std::string(model::rule(box).message), {}};
}

}  // namespace

std::string_view plainName(std::size_t column) {
  if (column == allZonesColumn()) return kAllZonesName;
  // A column without a text entry falls back to its raw name.
  const auto text = model::columnText(columnNameAt(column));
  return text ? text->plainName : columnNameAt(column);
}

bool countsThings(std::size_t column) {
  if (column == 0 || column >= kInputColumns) return false;  // the kind is no axis; results are not counts
  const auto text = model::columnText(columnNameAt(column));
  return text && text->count;
}

std::size_t boxColumn(model::Box box) { return 1 + static_cast<std::size_t>(box); }

std::variant<PlanGrid, format::Error> makeGrid(const Plan& plan) {
  // x comes as separate FROM, TO and optional STEP texts, joined so Values::parse applies the same
  // rules as --sweep.
  std::string range = plan.xFrom + ":" + plan.xTo;
  if (!plan.xStep.empty()) range += ":" + plan.xStep;
  auto xValues = values(plainName(boxColumn(plan.x)), range);
  if (auto* refusal = std::get_if<std::string>(&xValues)) return format::Error{*refusal, {}};
  auto grid = std::make_shared<Grid>(plan.kind, plan.texts);
  PlanGrid out;
  out.xCount = std::get<Values>(xValues).count();
  // A series on the x box itself is ignored: one series with an empty value is made instead.
  if (plan.series && *plan.series != plan.x) {
    auto seriesValues = values(plainName(boxColumn(*plan.series)), plan.seriesValues);
    if (auto* refusal = std::get_if<std::string>(&seriesValues)) return format::Error{*refusal, {}};
    const Values& v = std::get<Values>(seriesValues);
    if (v.count() > kMaxSeries)
      return format::Error{"At most " + std::to_string(kMaxSeries) + " series can be told apart; " +
                               std::to_string(v.count()) + " values are given.",
                           {}};
    std::string scratch;
    for (std::uint64_t k = 0; k < v.count(); ++k) {
      const std::string_view text = v.text(k, scratch);
      // A listed value is a number as a range's ends are: "abc" is refused here, not design by design.
      if (!parseDecimal(text))
        return format::Error{std::string(plainName(boxColumn(*plan.series))) + ": value " + std::to_string(k + 1) +
                                 " \"" + std::string(text) + "\" is not a decimal number of at most 18 digits.",
                             {}};
      out.seriesTexts.emplace_back(text);
    }
    // The series is swept before x, so x varies fastest and ordinal / xCount picks the series.
    if (auto refused = grid->sweep({Field::Box, *plan.series}, v)) return *refused;
  } else {
    out.seriesTexts.emplace_back();
  }
  if (auto refused = grid->sweep({Field::Box, plan.x}, std::get<Values>(std::move(xValues)))) return *refused;
  if (out.designs() > kMaxDesigns)
    return format::Error{"The plan holds " + std::to_string(out.designs()) + " designs; at most " +
                             std::to_string(kMaxDesigns) + " can be drawn. Use a larger step or fewer values.",
                         {}};
  // One rule for every value a box will hold: the box's own, before any design runs.
  for (std::size_t k = 0; k < out.seriesTexts.size() && plan.series && *plan.series != plan.x; ++k)
    if (auto refused = boxRefusal(
            *plan.series, std::string(plainName(boxColumn(*plan.series))) + ": value " + std::to_string(k + 1) + " ",
            out.seriesTexts[k]))
      return *refused;
  const std::string xName(plainName(boxColumn(plan.x)));
  // Only the ends of the x range are checked against the box rule, not the values between them.
  if (auto refused = boxRefusal(plan.x, xName + ": FROM ", plan.xFrom)) return *refused;
  if (auto refused = boxRefusal(plan.x, xName + ": TO ", plan.xTo)) return *refused;
  // Each box the kind uses and no sweep replaces must pass the strict rule; boxes the kind does
  // not use are never checked.
  for (const model::BoxRule& r : model::boxRules()) {
    const bool swept = r.box == plan.x || (plan.series && r.box == *plan.series);
    if (swept || !model::boxUsed(r.box, plan.kind)) continue;
    if (auto refused = boxRefusal(r.box, std::string(r.plainName) + " ", plan.texts[static_cast<std::size_t>(r.box)]))
      return *refused;
  }
  // Simulated plans have their own limits: the kind must have zoning, and the count of designs a
  // separate cap.
  if (simulates(plan)) {
    if (!hasAllZones(plan.kind))
      return format::Error{std::string(kAllZonesName) + " is simulated for SOP and SWP with zoning only.", {}};
    if (out.designs() > kMaxSimulatedDesigns)
      return format::Error{"The plan holds " + std::to_string(out.designs()) + " designs; at most " +
                               std::to_string(kMaxSimulatedDesigns) +
                               " are simulated. Use a larger step or fewer values.",
                           {}};
  }
  out.grid = std::move(grid);
  return out;
}

PlanResult evaluatePlan(const Plan& plan, const PlanGrid& grid, unsigned jobs, const std::atomic<bool>* cancel) {
  // With no extra figure, a y or rank column equal to the all-zones column yields no value, so
  // such designs give no point or rank.
  return evaluatePlanWith(plan, grid, jobs, cancel, allZonesColumn(), {});
}

PlanResult evaluatePlanWith(const Plan& plan, const PlanGrid& grid, unsigned jobs, const std::atomic<bool>* cancel,
                            std::size_t extraColumn, const ExtraFigure& extra) {
  PlanResult result;
  result.series.resize(grid.seriesTexts.size());
  // One series per series text, each with room for every x point.
  for (std::size_t k = 0; k < grid.seriesTexts.size(); ++k) {
    result.series[k].value = grid.seriesTexts[k];
    result.series[k].points.reserve(static_cast<std::size_t>(grid.xCount));
  }
  const Ranking ranking{plan.bestCount, plan.rankColumn, plan.order, false};
  TopRows best(plan.bestCount, plan.order);
  // The extra figure is read only when y or the rank column needs it; figures holds one slot per
  // design, NaN until a figure arrives.
  const bool readsExtra = extra && (plan.y == extraColumn || plan.rankColumn == extraColumn);
  if (readsExtra) result.figures.assign(static_cast<std::size_t>(grid.designs()), std::nan(""));
  // A design's value in a column: the extra figure's column, or the run's.
  const auto value = [&](std::size_t column, const RowOutcome& outcome,
                         const std::optional<double>& figure) -> std::optional<double> {
    return column == extraColumn ? figure : columnValue(outcome, column);
  };

  EngineOptions options;
  options.jobs = jobs;
  options.cancel = cancel;
  // The callback runs one row at a time in row order, so the result is changed without locking.
  const EngineSummary summary =
      evaluateGrid(*grid.grid, options, [&](std::uint64_t ordinal, const RowOutcome& outcome) {
        ++result.designs;
        if (outcome.failed()) {
          ++result.failed;
          // Only the first failure's text is kept; later failures are only counted.
          if (result.firstError.empty()) {
            const auto& error = std::get<RowError>(outcome.result);
            result.firstError = std::string(error.title) + ": " + error.message;
          }
          return;
        }
        if (outcome.noted()) ++result.noted;
        const std::optional<double> figure = readsExtra ? extra(ordinal, outcome) : std::nullopt;
        if (figure) result.figures[static_cast<std::size_t>(ordinal)] = *figure;
        const auto y = value(plan.y, outcome, figure);
        // A design without a value in y is counted but gives no point.
        if (!y) return;
        PlanSeries& series = result.series[static_cast<std::size_t>(ordinal / grid.xCount)];
        series.points.push_back({model::fieldValue(outcome.inputs, plan.x), *y, ordinal, outcome.note});
        // With bestCount 0 nothing is ranked; with a target only designs whose y meets it are.
        if (plan.bestCount == 0 || (plan.target && !compares(plan.target->comparison, *y, plan.target->value))) return;
        // Ranked as rankKey ranks: never a design the model cannot stand behind.
        const auto key =
            plan.rankColumn == extraColumn ? (outcome.noted() ? std::nullopt : figure) : rankKey(ranking, outcome);
        // wouldKeep is asked first, so designOf runs only for rows that enter the ranking.
        if (key && best.wouldKeep(*key, ordinal)) best.add({*key, ordinal, ordinal + 1, designOf(outcome.inputs)});
      });
  result.cancelled = summary.cancelled;
  result.best = best.takeRanked();
  // For the extra column a best design's y comes from its point; otherwise the design is evaluated
  // once more with pane texts skipped, and a missing value gives 0.
  for (const RankedRow& row : result.best) {
    if (plan.y == extraColumn) {
      // Its point holds the figure already: the design is not simulated twice.
      double y = 0;
      // Linear scan of the design's series by ordinal; a ranked row passed the y check, so its
      // point is there.
      for (const PlanPoint& p : result.series[static_cast<std::size_t>(row.ordinal / grid.xCount)].points)
        if (p.ordinal == row.ordinal) y = p.y;
      result.bestY.push_back(y);
      continue;
    }
    const RowOutcome outcome = evaluateDesign(row.design, model::PaneTexts::Skipped);
    result.bestY.push_back(columnValue(outcome, plan.y).value_or(0));
  }
  return result;
}

std::array<std::string, model::kBoxCount> designTexts(const PlanGrid& grid, std::uint64_t ordinal) {
  // The row's views point into this local RowTexts and the grid, so they are copied into strings
  // before it goes.
  RowTexts row;
  grid.grid->row(ordinal, row);
  std::array<std::string, model::kBoxCount> texts;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) texts[i] = std::string(row.texts[i]);
  return texts;
}

model::DataFileInputs designInputs(const PlanGrid& grid, std::uint64_t ordinal) {
  RowTexts row;
  grid.grid->row(ordinal, row);
  model::DataFileInputs inputs;
  inputs.kind = row.kind;
  // Only the boxes the row's kind uses are written.
  for (const model::Box box : model::kAllBoxes) {
    if (!model::boxUsed(box, row.kind)) continue;
    inputs.values.push_back({box, std::string(row.texts[static_cast<std::size_t>(box)])});
  }
  return inputs;
}

std::string targetText(std::size_t column, const PlanTarget& target) {
  // Reads as name, sign and value, the value in general number form.
  return std::string(plainName(column)) + " " + std::string(comparisonRow(target.comparison).sign) + " " +
         format::generalNumber(target.value);
}

}  // namespace veq::explore
