/*
 * Runs a CSV of strategy kinds and box texts through the same checks and analysis as the window,
 * writing one result per row. runBatch reads and checks the header, writes the output header in
 * CSV mode, then for each record checks the field count, parses the kind, points the box texts at
 * the record's fields and calls evaluateRow. Outside strict mode it counts, and optionally
 * reports, used boxes whose text is not wholly a number, then formats the outcome with
 * appendCsvRow or appendPaneLines into one reused string and writes it. The first malformed line
 * stops the batch with a fatal message, leaving earlier rows written. exitCode turns the summary
 * into 0, 1 or 2.
 */
#include "batch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ostream>

#include "csv.h"
#include "format/numberforms.h"
#include "model/acceptance.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::batch {

namespace {

// Strips only spaces and tabs at both ends: " sop\t" has first 1 and last 3, giving "sop"; an
// empty or all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Lengths are compared first, then each byte is folded through unsigned char so bytes above 0x7F
// do not reach tolower as negative values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The shortest text that reads back to the same double, as format::roundTrip
// writes it, except that whole numbers below 1e15 keep all their digits (counts
// read "100000", not "1e+05"). Appended without a temporary string: a batch
// writes millions.
void appendNumber(std::string& out, double x) {
  char buffer[32];
  char* end = nullptr;
  // Below 1e15 a whole double converts to long long exactly, so 100000.0 writes "100000" while 2.5
  // writes "2.5"; NaN and infinities fail the test and take the double path.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x)).ptr;
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
  }
  out.append(buffer, end);
}

void appendComma(std::string& out) { out += ','; }

// Gives "1 field" for one and "14 fields" for fourteen.
std::string fieldsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " field" : " fields");
}

// The header's names, compared after trimming blanks around each.
bool isInputHeader(const std::vector<std::string>& fields, std::size_t count) {
  // Any other count is rejected before fields is indexed; for the last name find returns npos, so
  // substr takes the rest and remove_prefix empties the expected text.
  if (count != kInputColumns) return false;
  std::string_view expected = kInputHeader;
  for (std::size_t i = 0; i < count; ++i) {
    const auto comma = expected.find(',');
    if (trimmed(fields[i]) != expected.substr(0, comma)) return false;
    expected.remove_prefix(comma == std::string_view::npos ? expected.size() : comma + 1);
  }
  return true;
}

}  // namespace

std::optional<model::StrategyKind> parseKind(std::string_view text) {
  text = trimmed(text);
  // A single digit 0 to 6 maps straight to the kind's value; anything else is matched, ignoring
  // case, against the table's non-empty batch names, so "7" or an empty text gives nullopt.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '6') return static_cast<model::StrategyKind>(text[0] - '0');
  for (const model::Strategy& s : model::kStrategies)
    if (!s.batchName.empty() && equalsIgnoringCase(text, s.batchName)) return s.kind;
  return std::nullopt;
}

// Drops the first three characters of the box name: "txtNch" gives "Nch".
std::string_view columnName(model::Box box) { return model::rule(box).boxName.substr(3); }

namespace {

// A field's text as a message quotes it: control characters as \xHH, so a
// NUL or a line break in a field shows up instead of breaking the line.
std::string quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and 0x7F become \x and two uppercase hex digits, a tab giving \x09; bytes
    // from 0x80 up are copied as they are.
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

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

}  // namespace

RowOutcome evaluateRow(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                       bool strict) {
  model::AnalysisState state;
  state.strategyKind = kind;
  std::optional<RowError> failed;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) {
    const model::Box box = model::kAllBoxes[i];
    // Every text is applied, even after a failure or to boxes the kind does not use, so the
    // returned inputs hold all fields; only used boxes can fail, and only the first failure is
    // kept.
    const bool holds = model::applyBoxText(state, box, texts[i], model::Check::Strict);
    if (failed || !model::boxUsed(box, kind)) continue;
    if (!holds) {
      failed = RowError{model::rule(box).title, std::string(model::rule(box).message)};
    } else if (strict && !format::isWholeNumber(texts[i])) {
      failed = RowError{model::rule(box).title, notWhollyANumber(box, texts[i], model::fieldValue(state, box))};
    }
  }
  if (failed) return {state, std::move(*failed)};
  // With all checks passed, the presence test comes before the run; a run error becomes a row
  // error under the run-failed title.
  if (!model::inputsPresent(state)) return {state, RowError{model::kMissingInputsTitle, std::string(model::kMissingInputsMessage)}};
  auto run = model::performAnalysis(state);
  if (auto* error = std::get_if<model::RunError>(&run)) return {state, RowError{model::kRunFailedTitle, std::move(error->message)}};
  return {state, std::move(std::get<model::RunResult>(run))};
}

void appendCsvRow(std::string& out, const RowOutcome& outcome) {
  const model::AnalysisState& in = outcome.inputs;
  out += std::to_string(static_cast<int>(in.strategyKind));
  for (const model::Box box : model::kAllBoxes) {
    appendComma(out);
    appendNumber(out, model::fieldValue(in, box));
  }
  appendComma(out);
  // Each result column is empty when the row failed or the column is not the kind's family; every
  // one is followed by a comma, so the error message, empty on success, is always the last field.
  const auto* run = std::get_if<model::RunResult>(&outcome.result);
  const model::Family family = model::familyOf(in.strategyKind);
  for (const model::ResultValue& column : model::resultValues()) {
    if (run && column.belongsTo(family)) appendNumber(out, column.read(*run));
    appendComma(out);
  }
  if (!run) appendField(out, std::get<RowError>(outcome.result).message);
}

void appendPaneLines(std::string& out, std::size_t lineNumber, const RowOutcome& outcome) {
  out += "row|";
  out += std::to_string(lineNumber);
  out += '|';
  out += std::to_string(static_cast<int>(outcome.inputs.strategyKind));
  out += '\n';
  const auto pane = [&out](std::string_view name, const std::vector<model::PaneLine>& lines) {
    for (const model::PaneLine& line : lines) {
      out += name;
      out += '|';
      out += line.label;
      out += '|';
      // A pane line without a value still ends with a "|" before its line end.
      if (line.value) out += *line.value;
      out += '\n';
    }
  };
  if (const auto* run = std::get_if<model::RunResult>(&outcome.result)) {
    pane("intermediate", run->intermediate);
    pane("final", run->finals);
  } else {
    const RowError& error = std::get<RowError>(outcome.result);
    out += "error|";
    out += error.title;
    out += '|';
    out += error.message;
    out += '\n';
  }
}

BatchSummary runBatch(std::istream& in, std::ostream& out, OutputMode mode, const ReadOptions& options) {
  BatchSummary summary;
  CsvReader reader(in);
  // Prefixes the reason with the reader's current line number and returns the summary, keeping the
  // counts of rows already written.
  const auto stop = [&summary, &reader](std::string reason) {
    summary.fatal = "line " + std::to_string(reader.lineNumber()) + ": " + std::move(reason);
    return summary;
  };

  CsvReader::Result read = reader.next();
  if (read == CsvReader::Result::End) {
    summary.fatal = "line 1: no header; the first line must be " + std::string(kInputHeader);
    return summary;
  }
  if (read != CsvReader::Result::Record) return stop(reader.reason());
  if (!isInputHeader(reader.fields(), reader.fieldCount()))
    return stop("the header must be " + std::string(kInputHeader));

  // One buffer serves the header and every row, cleared before each row.
  std::string text;
  if (mode == OutputMode::Csv) {
    text.append(kInputHeader);
    for (const model::ResultValue& column : model::resultValues()) text.append(",").append(column.name);
    text.append(",error\n");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  std::array<std::string_view, model::kBoxCount> texts;
  while ((read = reader.next()) == CsvReader::Result::Record) {
    const auto& fields = reader.fields();
    if (reader.fieldCount() != kInputColumns)
      return stop("expected " + fieldsText(kInputColumns) + ", found " + std::to_string(reader.fieldCount()));
    const auto kind = parseKind(fields[0]);
    if (!kind)
      return stop("unknown strategy kind \"" + fields[0] +
                  "\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)");
    // Field 0 is the kind, so box i reads field i + 1.
    for (std::size_t i = 0; i < model::kBoxCount; ++i) texts[i] = fields[i + 1];

    const RowOutcome outcome = evaluateRow(*kind, texts, options.strict);
    if (!options.strict) {
      for (std::size_t i = 0; i < model::kBoxCount; ++i) {
        const model::Box box = model::kAllBoxes[i];
        // Warnings are counted even when no stream is set; the message shows the value the box
        // actually read.
        if (!model::boxUsed(box, *kind) || format::isWholeNumber(texts[i])) continue;
        ++summary.warnings;
        if (!options.warnings) continue;
        *options.warnings << options.warningPrefix << "line " << reader.lineNumber() << ", column "
                          << columnName(box) << ": " << quoted(texts[i]) << " is not wholly a number; read as "
                          << format::generalNumber(model::fieldValue(outcome.inputs, box)) << '\n';
      }
    }
    ++summary.rows;
    // A failed row is still counted and written, with its error in the output.
    if (std::holds_alternative<RowError>(outcome.result)) ++summary.failedRows;

    text.clear();
    if (mode == OutputMode::Csv) {
      appendCsvRow(text, outcome);
      text += '\n';
    } else {
      appendPaneLines(text, reader.lineNumber(), outcome);
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // The loop ends on End or on a read failure; a failure stops the batch with the reader's reason.
  if (read != CsvReader::Result::End) return stop(reader.reason());
  return summary;
}

int exitCode(const BatchSummary& summary) {
  // A fatal stop outranks failed rows.
  if (summary.fatal) return 2;
  return summary.failedRows > 0 ? 1 : 0;
}

}  // namespace veq::batch
