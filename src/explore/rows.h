#pragma once
// One design evaluated as the window would: its texts typed into the boxes and
// checked, the acceptance's presence test, the run, and whether the model can
// stand behind the result. Also the columns a design is read by.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/analysis.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::explore {

// "0".."6" or sop, sop-zoning, swp, swp-zoning, pas, pas-zoning (any case,
// blanks around ignored).
std::optional<model::StrategyKind> parseKind(std::string_view text);
// "sop, sop-zoning, ... or pas-zoning", from the strategy table.
std::string kindNames();
// "unknown strategy kind "x" (use 0 to 6, sop, ... or pas-zoning)"
std::string unknownKind(std::string_view text);

// Why a design gives no results: the message box the window would show.
struct RowError {
  std::string_view title;
  std::string message;
};

struct RowOutcome {
  model::AnalysisState inputs;  // the fields as the boxes left them
  std::variant<model::RunResult, RowError> result;
  // For a run that gave results: why the model cannot stand behind them
  // (model::implausibility), empty when it can.
  std::string_view note;

  bool failed() const { return std::holds_alternative<RowError>(result); }
  bool noted() const { return !note.empty(); }
};

// The column name of a box: "Nch" for txtNch.
std::string_view columnName(model::Box box);

// Columns by position: 0 the kind, 1 to 13 the boxes in screen order, then the
// run's values in the order of model::resultValues().
inline constexpr std::size_t kInputColumns = 1 + model::kBoxCount;
std::optional<std::size_t> findColumn(std::string_view name);
std::string columnNames();  // "kind, I, S, ..." for messages
// A design's number in that column; nullopt for an empty cell (a failed run's
// results, the other family's values).
std::optional<double> columnValue(const RowOutcome& outcome, std::size_t column);

// Types each text into its box (strict check), stops at the first shown box
// whose check fails, then applies the acceptance's presence tests and runs the
// analysis. Pickers are not adjusted to the zones. With `strict`, a shown box
// whose text is not wholly a number (format::isWholeNumber) fails as well.
RowOutcome evaluateRow(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                       bool strict = false);
// The same once the texts are in the fields; `holds` says whose checks held.
// Without pane texts the run leaves its pane lines empty.
RowOutcome evaluateFields(const model::AnalysisState& state,
                          const std::array<std::string_view, model::kBoxCount>& texts,
                          const std::array<bool, model::kBoxCount>& holds, bool strict,
                          model::PaneTexts paneTexts = model::PaneTexts::Made);

// The run of a design whose shown boxes all hold and whose values are all
// present (model::inputsPresent): what evaluateFields does after its checks.
RowOutcome evaluateRun(const model::AnalysisState& state, model::PaneTexts paneTexts = model::PaneTexts::Made);

// Evaluates rows as evaluateRow does, reading a box's text only when it
// differs from that box's text in the row before: neighbouring rows of a grid
// or a file mostly share their texts. A check that fails reads every text
// afresh, so a value that did not fit its field never leaks from one row into
// the next.
class RowEvaluator {
 public:
  RowOutcome evaluate(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                      bool strict = false, model::PaneTexts paneTexts = model::PaneTexts::Made);

 private:
  model::AnalysisState state_;
  std::array<std::string, model::kBoxCount> texts_;
  std::array<bool, model::kBoxCount> holds_{};
  bool read_ = false;
};

// A design as numbers: the kind and the value each box's field holds. What a
// ranking keeps of a row, instead of its texts.
struct Design {
  model::StrategyKind kind = model::StrategyKind::None;
  std::array<double, model::kBoxCount> fields{};
};
Design designOf(const model::AnalysisState& inputs);
// Runs a design whose boxes all held again, as the row that held it ran.
RowOutcome evaluateDesign(const Design& design, model::PaneTexts paneTexts = model::PaneTexts::Made);

}  // namespace veq::explore
