/*
 * Turns a design's box texts into an evaluated outcome and reads the outcome by column.
 * evaluateRow and RowEvaluator::evaluate type texts into an AnalysisState, then hand it to
 * evaluateFields, which checks each used box, runs the presence test and passes on to evaluateRun
 * for the analysis and its plausibility note. Columns are numbered kind, then boxes, then result
 * values; findColumn maps a name to that number and columnValue reads it back. designOf and
 * evaluateDesign keep a design as numbers and run it again without its texts.
 */
#include "explore/rows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "format/numberforms.h"
#include "model/acceptance.h"
#include "model/plausibility.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::explore {

namespace {

// Lengths are compared first so std::equal never reads past the end of b; each char goes through
// unsigned char because std::tolower is undefined for negative values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A field's text as a message quotes it.
std::string quoted(std::string_view text) { return "\"" + format::printableText(text) + "\""; }

// The strict-mode refusal: it quotes the typed text and also shows the number the field read from
// it, so the user sees what a partial read made of it.
std::string notWhollyANumber(model::Box box, std::string_view text, double read) {
  std::string out = "Column ";
  out += columnName(box);
  out += " holds ";
  out += quoted(text);
  out += ", which is not wholly a number (it reads as ";
  out += format::generalNumber(read);
  out += ").";
  return out;
}

// The rule's field is a variant of pointers to members; the visit casts the double to that
// member's own type, so an integral field keeps only the whole part, truncated toward zero.
void setField(model::AnalysisState& state, model::Box box, double x) {
  std::visit([&](auto member) { state.*member = static_cast<std::remove_reference_t<decltype(state.*member)>>(x); },
             model::rule(box).field);
}

}  // namespace

// Tries a number first, then a name; blanks around the text are trimmed, and an empty text matches
// nothing and gives nullopt.
std::optional<model::StrategyKind> parseKind(std::string_view text) {
  text = format::trimmed(text);
  // The kind's number: digits only, without a leading zero.
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars takes a leading '-' for int, so it is excluded here; a leading zero is allowed only
  // in "0" itself, so "03" is not a number and falls through to the names.
  const bool digits = !text.empty() && text.front() != '-' && (text.size() == 1 || text.front() != '0');
  // The whole text must be consumed and at most kLastKind: "3" gives kind 3, while "3a" or "99"
  // fall through to the names.
  if (digits && error == std::errc{} && end == text.data() + text.size() && number <= model::kLastKind)
    return static_cast<model::StrategyKind>(number);
  // Strategies with an empty batch name can be chosen only by number.
  for (const model::Strategy& s : model::kStrategies)
    if (!s.batchName.empty() && equalsIgnoringCase(text, s.batchName)) return s.kind;
  return std::nullopt;
}

// Joins the batch names with ", " and puts " or " before the last: a, b, c gives "a, b or c"; one
// name stands alone, and none gives an empty text.
std::string kindNames() {
  std::vector<std::string_view> names;
  for (const model::Strategy& s : model::kStrategies)
    if (!s.batchName.empty()) names.push_back(s.batchName);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text.append(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ").append(names[i]);
  return text;
}

std::string unknownKind(std::string_view text) {
  return "unknown strategy kind " + quoted(text) + " (use 0 to " + std::to_string(model::kLastKind) + ", " +
         kindNames() + ")";
}

std::string_view columnName(model::Box box) { return model::rule(box).name; }

// Matching is exact and case-sensitive; "kind" is 0, a box is its screen index plus one, and a
// result value is kInputColumns plus its index.
std::optional<std::size_t> findColumn(std::string_view name) {
  if (name == "kind") return 0;
  for (std::size_t i = 0; i < model::kBoxCount; ++i)
    if (columnName(model::kAllBoxes[i]) == name) return i + 1;
  const auto results = model::resultValues();
  for (std::size_t i = 0; i < results.size(); ++i)
    if (results[i].name == name) return kInputColumns + i;
  return std::nullopt;
}

std::string columnNames() {
  std::string names = "kind";
  for (const model::Box box : model::kAllBoxes) names.append(", ").append(columnName(box));
  for (const model::ResultValue& column : model::resultValues()) names.append(", ").append(column.name);
  return names;
}

// Input columns always have a number, whether or not the run succeeded; result columns need a
// successful run, an index inside resultValues() and a value of the kind's family.
std::optional<double> columnValue(const RowOutcome& outcome, std::size_t column) {
  if (column == 0) return static_cast<double>(outcome.inputs.strategyKind);
  if (column < kInputColumns) return model::fieldValue(outcome.inputs, model::kAllBoxes[column - 1]);
  const auto* run = std::get_if<model::RunResult>(&outcome.result);
  const auto results = model::resultValues();
  if (!run || column - kInputColumns >= results.size()) return std::nullopt;
  const model::ResultValue& result = results[column - kInputColumns];
  if (!result.belongsTo(model::familyOf(outcome.inputs.strategyKind))) return std::nullopt;
  return result.read(*run);
}

// Every box's text is applied, used or not; evaluateFields decides which failures count.
RowOutcome evaluateRow(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                       bool strict) {
  model::AnalysisState state;
  state.strategyKind = kind;
  std::array<bool, model::kBoxCount> holds{};
  for (std::size_t i = 0; i < model::kBoxCount; ++i)
    holds[i] = model::applyBoxText(state, model::kAllBoxes[i], texts[i], model::Check::Strict);
  return evaluateFields(state, texts, holds, strict);
}

RowOutcome evaluateFields(const model::AnalysisState& state,
                          const std::array<std::string_view, model::kBoxCount>& texts,
                          const std::array<bool, model::kBoxCount>& holds, bool strict, model::PaneTexts paneTexts) {
  // Boxes are checked in screen order and unused ones skipped, so the first failing shown box
  // names the error; the state goes back with it so the outcome still shows the fields.
  for (std::size_t i = 0; i < model::kBoxCount; ++i) {
    const model::Box box = model::kAllBoxes[i];
    if (!model::boxUsed(box, state.strategyKind)) continue;
    if (!holds[i]) return {state, RowError{model::rule(box).title, std::string(model::rule(box).message)}, {}};
    // texts are read only here, so a caller with strict off may pass empty views.
    if (strict && !format::isWholeNumber(texts[i]))
      return {
          state, RowError{model::rule(box).title, notWhollyANumber(box, texts[i], model::fieldValue(state, box))}, {}};
  }
  if (!model::inputsPresent(state))
    return {state, RowError{model::kMissingInputsTitle, std::string(model::kMissingInputsMessage)}, {}};
  return evaluateRun(state, paneTexts);
}

// A failed run becomes a RowError under the run-failed title; a successful one gets its note, an
// empty text when the model stands behind the result.
RowOutcome evaluateRun(const model::AnalysisState& state, model::PaneTexts paneTexts) {
  auto run = model::performAnalysis(state, paneTexts);
  if (auto* error = std::get_if<model::RunError>(&run))
    return {state, RowError{model::kRunFailedTitle, std::move(error->message)}, {}};
  RowOutcome outcome{state, std::move(std::get<model::RunResult>(run)), {}};
  outcome.note = model::implausibility(std::get<model::RunResult>(outcome.result)).value_or("");
  return outcome;
}

// Applies only the texts that changed since the previous call onto the kept state; the first call,
// or any check that fails, resets the state to defaults and applies every text again.
RowOutcome RowEvaluator::evaluate(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                                  bool strict, model::PaneTexts paneTexts) {
  bool afresh = !read_;
  for (std::size_t i = 0; i < model::kBoxCount && !afresh; ++i) {
    if (texts[i] == texts_[i]) continue;
    texts_[i].assign(texts[i]);
    holds_[i] = model::applyBoxText(state_, model::kAllBoxes[i], texts[i], model::Check::Strict);
    afresh = !holds_[i];
  }
  // A reset reapplies all texts so no partly read value from a failed box stays in the state;
  // holds_ keeps any failures, and a later row with the same text keeps them unread.
  if (afresh) {
    state_ = model::AnalysisState{};
    for (std::size_t i = 0; i < model::kBoxCount; ++i) {
      texts_[i].assign(texts[i]);
      holds_[i] = model::applyBoxText(state_, model::kAllBoxes[i], texts[i], model::Check::Strict);
    }
    read_ = true;
  }
  // The kind is set after the texts because a reset clears it and it is not part of what the cache
  // compares.
  state_.strategyKind = kind;
  return evaluateFields(state_, texts, holds_, strict, paneTexts);
}

// Reads every box's field, shown or not, so evaluateDesign can restore the whole state.
Design designOf(const model::AnalysisState& inputs) {
  Design design;
  design.kind = inputs.strategyKind;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) design.fields[i] = model::fieldValue(inputs, model::kAllBoxes[i]);
  return design;
}

// Writes the numbers straight into the fields, so no text is checked: every hold is true, texts
// are empty and strict is off, leaving only the presence test and the run.
RowOutcome evaluateDesign(const Design& design, model::PaneTexts paneTexts) {
  model::AnalysisState state;
  state.strategyKind = design.kind;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) setField(state, model::kAllBoxes[i], design.fields[i]);
  std::array<bool, model::kBoxCount> holds;
  holds.fill(true);
  return evaluateFields(state, {}, holds, false, paneTexts);
}

}  // namespace veq::explore
