#include "explore/plan.h"

#include "explore/engine.h"
#include "format/numberforms.h"
#include "model/columns.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::explore {

namespace {

std::string_view columnNameAt(std::size_t column) {
  if (column == 0) return "kind";
  if (column < kInputColumns) return columnName(model::kAllBoxes[column - 1]);
  return model::resultValues()[column - kInputColumns].name;
}

std::variant<Values, std::string> values(std::string_view what, const std::string& text) {
  auto parsed = Values::parse(text);
  if (auto* refusal = std::get_if<format::Error>(&parsed)) return std::string(what) + ": " + refusal->message + ".";
  return std::get<Values>(std::move(parsed));
}

}  // namespace

std::string_view plainName(std::size_t column) {
  const auto text = model::columnText(columnNameAt(column));
  return text ? text->plainName : columnNameAt(column);
}

std::size_t boxColumn(model::Box box) { return 1 + static_cast<std::size_t>(box); }

std::variant<PlanGrid, format::Error> makeGrid(const Plan& plan) {
  std::string range = plan.xFrom + ":" + plan.xTo;
  if (!plan.xStep.empty()) range += ":" + plan.xStep;
  auto xValues = values(plainName(boxColumn(plan.x)), range);
  if (auto* refusal = std::get_if<std::string>(&xValues)) return format::Error{*refusal, {}};

  auto grid = std::make_shared<Grid>(plan.kind, plan.texts);
  PlanGrid out;
  out.xCount = std::get<Values>(xValues).count();
  if (plan.series && *plan.series != plan.x) {
    auto seriesValues = values(plainName(boxColumn(*plan.series)), plan.seriesValues);
    if (auto* refusal = std::get_if<std::string>(&seriesValues)) return format::Error{*refusal, {}};
    const Values& v = std::get<Values>(seriesValues);
    if (v.count() > kMaxSeries)
      return format::Error{"At most " + std::to_string(kMaxSeries) + " series can be told apart; " +
                               std::to_string(v.count()) + " values are given.",
                           {}};
    std::string scratch;
    for (std::uint64_t k = 0; k < v.count(); ++k) out.seriesTexts.emplace_back(v.text(k, scratch));
    if (auto refused = grid->sweep({Field::Box, *plan.series}, v)) return *refused;
  } else {
    out.seriesTexts.emplace_back();
  }
  if (auto refused = grid->sweep({Field::Box, plan.x}, std::get<Values>(std::move(xValues)))) return *refused;
  if (out.designs() > kMaxDesigns)
    return format::Error{"The plan holds " + std::to_string(out.designs()) + " designs; at most " +
                             std::to_string(kMaxDesigns) + " can be drawn. Use a larger step or fewer values.",
                         {}};
  out.grid = std::move(grid);
  return out;
}

PlanResult evaluatePlan(const Plan& plan, const PlanGrid& grid, unsigned jobs, const std::atomic<bool>* cancel) {
  PlanResult result;
  result.series.resize(grid.seriesTexts.size());
  for (std::size_t k = 0; k < grid.seriesTexts.size(); ++k) {
    result.series[k].value = grid.seriesTexts[k];
    result.series[k].points.reserve(static_cast<std::size_t>(grid.xCount));
  }
  const Ranking ranking{plan.bestCount, plan.rankColumn, plan.order, false};
  TopRows best(plan.bestCount, plan.order);
  const std::optional<Condition> target =
      plan.target ? std::optional(Condition{plan.y, plan.target->comparison, plan.target->value}) : std::nullopt;

  EngineOptions options;
  options.jobs = jobs;
  options.cancel = cancel;
  const EngineSummary summary =
      evaluateGrid(*grid.grid, options, [&](std::uint64_t ordinal, const RowOutcome& outcome) {
        ++result.designs;
        if (outcome.failed()) {
          ++result.failed;
          if (result.firstError.empty()) {
            const auto& error = std::get<RowError>(outcome.result);
            result.firstError = std::string(error.title) + ": " + error.message;
          }
          return;
        }
        if (outcome.noted()) ++result.noted;
        const auto y = columnValue(outcome, plan.y);
        if (!y) return;
        PlanSeries& series = result.series[static_cast<std::size_t>(ordinal / grid.xCount)];
        series.points.push_back({model::fieldValue(outcome.inputs, plan.x), *y, ordinal, outcome.note});
        if (plan.bestCount == 0 || (target && !holds(*target, outcome))) return;
        const auto key = rankKey(ranking, outcome);
        if (key && best.wouldKeep(*key, ordinal)) best.add({*key, ordinal, ordinal + 1, designOf(outcome.inputs)});
      });
  result.cancelled = summary.cancelled;
  result.best = best.takeRanked();
  for (const RankedRow& row : result.best) {
    const RowOutcome outcome = evaluateDesign(row.design, model::PaneTexts::Skipped);
    result.bestY.push_back(columnValue(outcome, plan.y).value_or(0));
  }
  return result;
}

std::array<std::string, model::kBoxCount> designTexts(const PlanGrid& grid, std::uint64_t ordinal) {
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
  for (const model::Box box : model::kAllBoxes) {
    if (!model::boxUsed(box, row.kind)) continue;
    inputs.values.push_back({box, std::string(row.texts[static_cast<std::size_t>(box)])});
  }
  return inputs;
}

std::string targetText(std::size_t column, const PlanTarget& target) {
  static constexpr std::array<std::string_view, 6> kSigns{"<", "≤", ">", "≥", "=", "≠"};
  return std::string(plainName(column)) + " " + std::string(kSigns[static_cast<std::size_t>(target.comparison)]) + " " +
         format::generalNumber(target.value);
}

}  // namespace veq::explore
