/*
 * Reads a CSV of design rows, each a strategy kind and one text per box, and writes one result per
 * design, either as a CSV row or as pipe-separated pane lines. runBatch checks the header line
 * itself, then hands evaluateAll a CsvSource that shares the same reader; the source yields rows
 * in blocks through fill and row. CSV rows of successful runs go through a fast writer that keeps
 * each column's last number text in CsvTexts, and every other row takes the general writer.
 * Warnings count box texts that are not wholly numbers, both in the rows and in the --set and
 * --sweep arguments.
 */
#include "table/batch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>

#include "explore/grid.h"
#include "format/csv.h"
#include "format/numberforms.h"
#include "model/acceptance.h"
#include "model/results.h"
#include "model/strategy.h"
#include "table/evaluator.h"

namespace veq::table {

namespace {

// The shortest text that reads back to the same double, as format::roundTrip
// writes it, except that whole numbers below 1e15 keep all their digits (counts
// read "100000", not "1e+05"). Appended without a temporary string: a batch
// writes millions.
void appendNumber(std::string& out, double x) {
  char buffer[32];
  char* end = nullptr;
  // Below 1e15 the cast to long long is exact. -0.0 also takes this branch and prints as 0, while
  // NaN and the infinities fail the first test and take the shortest form.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x)).ptr;
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
  }
  out.append(buffer, end);
}

void appendComma(std::string& out) { out += ','; }

// appendNumber through the column's remembered text, into a row's buffer.
char* writeNumber(char* at, double x, CsvTexts::Text& last) {
  // The cache is keyed on the bit pattern, not on ==, so 0.0 and -0.0 stay apart, and a NaN, which
  // is never equal to itself, still finds its cached text.
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (!last.known || last.bits != bits) {
    char* end = nullptr;
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
      end = std::to_chars(last.text, last.text + sizeof last.text, static_cast<long long>(x)).ptr;
    } else {
      end = std::to_chars(last.text, last.text + sizeof last.text, x).ptr;
    }
    last.length = static_cast<std::uint8_t>(end - last.text);
    last.bits = bits;
    last.known = true;
  }
  // The row buffer gives each column the full text size plus a comma, so the bytes copied past
  // length stay inside it, and the next write covers them.
  std::memcpy(at, last.text, sizeof last.text);  // whole, so the copy has a fixed size
  return at + last.length;
}

// The boxes' fields in screen order, each read from its row of the box table
// at compile time rather than through model::fieldValue's lookup.
template <std::size_t I>
double fieldAt(const model::AnalysisState& state) {
  // FieldRef holds one of several pointer-to-member types. Its index, fixed at compile time, picks
  // the std::get alternative, and the member read is converted to double.
  constexpr model::FieldRef field = model::kBoxRules[I].field;
  return static_cast<double>(state.*std::get<field.index()>(field));
}

template <std::size_t... I>
char* writeFields(char* at, const model::AnalysisState& state, CsvTexts& texts, std::index_sequence<I...>) {
  ((*at++ = ',', at = writeNumber(at, fieldAt<I>(state), texts.columns[1 + I])), ...);
  return at;
}

std::string fieldsText(std::size_t count) {
  return std::to_string(count) + " " + std::string(format::plural(count, "field", "fields"));
}

// The header's names, compared after trimming blanks around each.
bool isInputHeader(const std::vector<std::string>& fields, std::size_t count) {
  // The header must have exactly the input's column count. Each field is then matched against the
  // next comma-separated name of kInputHeader, and the last name runs to the end.
  if (count != kInputColumns) return false;
  std::string_view expected = kInputHeader;
  for (std::size_t i = 0; i < count; ++i) {
    const auto comma = expected.find(',');
    if (format::trimmed(fields[i]) != expected.substr(0, comma)) return false;
    expected.remove_prefix(comma == std::string_view::npos ? expected.size() : comma + 1);
  }
  return true;
}

}  // namespace

std::string csvNumber(double x) {
  std::string text;
  appendNumber(text, x);
  return text;
}

// The order is the input columns, every result value's name, any extra names, then error and note;
// the row writers below emit cells in the same order.
std::string outputHeader(const ExtraColumns* extra) {
  std::string header(kInputHeader);
  for (const model::ResultValue& column : model::resultValues()) header.append(",").append(column.name);
  if (extra)
    for (const std::string& name : extra->names) header.append(",").append(name);
  return header + ",error,note\n";
}

namespace {

// A field's text as a message quotes it.
std::string quoted(std::string_view text) { return "\"" + format::printableText(text) + "\""; }

}  // namespace

namespace {

// One warning line, the same for every place a box's text comes from.
void appendWarning(std::string& out, std::string_view prefix, std::string_view where, model::Box box,
                   std::string_view text, double read) {
  out += prefix;
  out += where;
  out += ", column ";
  out += explore::columnName(box);
  out += ": " + quoted(text) + " is not wholly a number; read as " + format::generalNumber(read) + "\n";
}

}  // namespace

// Counts a warning for each box the row's strategy kind uses whose text is not wholly a number,
// and writes it when out is given; the value quoted is the one the row was evaluated with.
std::uint64_t appendWarnings(std::string* out, std::string_view prefix, std::uint64_t line,
                             const std::array<std::string_view, model::kBoxCount>& texts, const RowOutcome& outcome) {
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) {
    const model::Box box = model::kAllBoxes[i];
    if (!model::boxUsed(box, outcome.inputs.strategyKind) || format::isWholeNumber(texts[i])) continue;
    ++count;
    if (out)
      appendWarning(*out, prefix, "line " + std::to_string(line), box, texts[i],
                    model::fieldValue(outcome.inputs, box));
  }
  return count;
}

std::uint64_t appendSweepWarnings(std::string& out, std::string_view prefix, const std::vector<std::string>& sets,
                                  const std::vector<std::string>& sweeps) {
  std::uint64_t count = 0;
  // Only target=values arguments aimed at a box are checked. A --set value is taken whole, and a
  // --sweep list is split at its commas.
  const auto check = [&](std::string_view option, std::string_view argument, bool list) {
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos) return;
    const auto target = explore::parseTarget(argument.substr(0, equals));
    if (!target || target->field != explore::Field::Box) return;
    std::string_view values = argument.substr(equals + 1);
    // A range's numbers are decimal by construction; a list's values are box texts.
    if (list && values.find(':') != std::string_view::npos) return;
    while (true) {
      const auto comma = list ? values.find(',') : std::string_view::npos;
      const std::string_view text = values.substr(0, comma);
      if (!format::isWholeNumber(text)) {
        model::AnalysisState state;
        model::applyBoxText(state, target->box, text, model::Check::Strict);
        appendWarning(out, prefix, std::string(option) + " " + std::string(argument), target->box, text,
                      model::fieldValue(state, target->box));
        ++count;
      }
      if (comma == std::string_view::npos) break;
      values.remove_prefix(comma + 1);
    }
  };
  for (const std::string& set : sets) check("--set", set, false);
  for (const std::string& sweep : sweeps) check("--sweep", sweep, true);
  return count;
}

void appendCsvRow(std::string& out, const RowOutcome& outcome, CsvTexts& texts) {
  const auto* run = std::get_if<model::RunResult>(&outcome.result);
  // Error rows, and rows with more columns than CsvTexts caches, take the general writer.
  if (!run || kInputColumns + model::resultValues().size() > CsvTexts::kColumns) {
    appendCsvRow(out, outcome);
    return;
  }
  // The numbers go to a buffer on the stack and into `out` at once: room for
  // every column's text and its comma.
  char row[CsvTexts::kColumns * (sizeof(CsvTexts::Text::text) + 1)];
  char* at = row;
  const model::AnalysisState& in = outcome.inputs;
  // column tracks the cache slot: 0 for the kind, 1 through kBoxCount for the boxes, then one per
  // result value, whether or not the family has that value.
  std::size_t column = 0;
  at = writeNumber(at, static_cast<double>(in.strategyKind), texts.columns[column++]);
  at = writeFields(at, in, texts, std::make_index_sequence<model::kBoxCount>());
  column += model::kBoxCount;
  *at++ = ',';
  const model::Family family = model::familyOf(in.strategyKind);
  for (const model::ResultValue& value : model::resultValues()) {
    if (value.belongsTo(family)) at = writeNumber(at, value.read(*run), texts.columns[column]);
    ++column;
    *at++ = ',';
  }
  out.append(row, at);
  // The comma after the last result and this one leave the error cell empty, which matches the
  // general writer's layout when there are no extra columns.
  appendComma(out);
  if (outcome.noted()) {
    // The quoted note is reused while the same note text, matched by address and length, comes
    // again; an equal note in another buffer is simply quoted anew.
    if (outcome.note.data() != texts.note.data() || outcome.note.size() != texts.note.size()) {
      texts.note = outcome.note;
      texts.noteField.clear();
      format::appendField(texts.noteField, outcome.note);
    }
    out += texts.noteField;
  }
}

void appendCsvRow(std::string& out, const RowOutcome& outcome) { appendCsvRow(out, outcome, ExtraCells{}); }

// Results the family lacks, and every result of an error row, stay empty cells. An extra cell
// prefers its text, then its number unless that is NaN, and otherwise stays empty.
void appendCsvRow(std::string& out, const RowOutcome& outcome, const ExtraCells& extra) {
  const model::AnalysisState& in = outcome.inputs;
  out += std::to_string(static_cast<int>(in.strategyKind));
  for (const model::Box box : model::kAllBoxes) {
    appendComma(out);
    appendNumber(out, model::fieldValue(in, box));
  }
  appendComma(out);
  const auto* run = std::get_if<model::RunResult>(&outcome.result);
  const model::Family family = model::familyOf(in.strategyKind);
  for (const model::ResultValue& column : model::resultValues()) {
    if (run && column.belongsTo(family)) appendNumber(out, column.read(*run));
    appendComma(out);
  }
  for (std::size_t i = 0; i < extra.values.size(); ++i) {
    if (i < extra.texts.size() && !extra.texts[i].empty())
      format::appendField(out, extra.texts[i]);
    else if (!std::isnan(extra.values[i]))
      appendNumber(out, extra.values[i]);
    appendComma(out);
  }
  // A run row may still carry an extra error, while a failed row's error cell reads "title:
  // message".
  if (run && extra.error) format::appendField(out, extra.error->message);
  if (!run) {
    const explore::RowError& error = std::get<explore::RowError>(outcome.result);
    std::string text;
    text.reserve(error.title.size() + 2 + error.message.size());
    text.append(error.title).append(": ").append(error.message);
    format::appendField(out, text);
  }
  appendComma(out);
  if (outcome.noted()) format::appendField(out, outcome.note);
}

// Writes one row line with the line number and kind, then a line per intermediate and final pane
// entry (with an empty value where the entry has none), then the note. A failed row gives one
// error line instead.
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
      if (line.value) out += *line.value;
      out += '\n';
    }
  };
  if (const auto* run = std::get_if<model::RunResult>(&outcome.result)) {
    pane("intermediate", run->intermediate);
    pane("final", run->finals);
    if (outcome.noted()) {
      out += "note|";
      out += outcome.note;
      out += '\n';
    }
  } else {
    const explore::RowError& error = std::get<explore::RowError>(outcome.result);
    out += "error|";
    out += error.title;
    out += '|';
    out += error.message;
    out += '\n';
  }
}

namespace {

// The rows of a CSV file, read in blocks; a malformed line ends the input
// after the rows before it.
class CsvSource : public RowSource {
 public:
  CsvSource(std::istream& in, format::CsvReader& reader, std::optional<std::uint64_t> inputBytes)
      : in_(in), reader_(reader), inputBytes_(inputBytes) {}

  bool fill(Block& block) override {
    // A block closes at kBlockRows rows, once its arena reaches kMaxRecordLength bytes, or at the
    // end of the input or its first bad line.
    while (!done_ && block.size < kBlockRows && block.arena.size() < format::kMaxRecordLength) {
      const format::CsvOutcome read = reader_.next();
      if (!std::holds_alternative<format::CsvRecord>(read)) {
        done_ = true;
        if (const auto* e = std::get_if<format::CsvError>(&read)) block.fatal = stop(e->sentence);
        break;
      }
      const auto& fields = reader_.fields();
      // A bad line sets fatal but keeps the rows already in the block, and those rows are still
      // handed on.
      if (reader_.fieldCount() != kInputColumns) {
        block.fatal = stop("expected " + fieldsText(kInputColumns) + ", found " + std::to_string(reader_.fieldCount()));
      } else if (const auto kind = explore::parseKind(fields[0])) {
        block.kinds.push_back(*kind);
        block.numbers.push_back(reader_.lineNumber());
        for (std::size_t i = 1; i <= model::kBoxCount; ++i) {
          // The box texts of all rows lie end to end in arena, and ends holds each text's end
          // offset, kBoxCount of them per row.
          block.arena += fields[i];
          block.ends.push_back(static_cast<std::uint32_t>(block.arena.size()));
        }
        ++block.size;
        continue;
      } else {
        block.fatal = stop(explore::unknownKind(fields[0]));
      }
      done_ = true;
    }
    // Progress is the stream position over the input's size. It is skipped when the size is
    // unknown or zero, or when tellg fails.
    if (inputBytes_ && *inputBytes_ > 0) {
      const auto at = in_.tellg();
      if (at >= 0) block.fraction = static_cast<double>(at) / static_cast<double>(*inputBytes_);
    }
    return block.size > 0 || block.fatal;
  }

  void row(const Block& block, std::size_t i, RowTexts& out) const override {
    out.kind = block.kinds[i];
    out.number = block.numbers[i];
    const std::string_view arena = block.arena;
    for (std::size_t j = 0; j < model::kBoxCount; ++j) {
      const std::size_t k = i * model::kBoxCount + j;
      // Text k starts where text k-1 ended. If kBoxCount were 3, row 1's first text would be k =
      // 3, running from ends[2] to ends[3].
      const std::size_t begin = k == 0 ? 0 : block.ends[k - 1];
      out.texts[j] = arena.substr(begin, block.ends[k] - begin);
    }
  }

  std::string stop(std::string reason) const {
    return "line " + std::to_string(reader_.lineNumber()) + ": " + std::move(reason);
  }

 private:
  std::istream& in_;
  format::CsvReader& reader_;
  std::optional<std::uint64_t> inputBytes_;
  bool done_ = false;
};

}  // namespace

BatchSummary runBatch(std::istream& in, std::ostream& out, OutputMode mode, const ReadOptions& read) {
  RunOptions options;
  options.mode = mode;
  options.read = read;
  return runBatch(in, out, options);
}

BatchSummary runBatch(std::istream& in, std::ostream& out, const RunOptions& options,
                      std::optional<std::uint64_t> inputBytes) {
  BatchSummary summary;
  format::CsvReader reader(in);
  CsvSource source(in, reader, inputBytes);

  // The first record is read here, before evaluateAll sees the source, so it must be the header;
  // nothing is written when the header is missing or wrong.
  const format::CsvOutcome read = reader.next();
  if (std::holds_alternative<format::CsvEnd>(read)) {
    summary.fatal = "line 1: no header; the first line must be " + std::string(kInputHeader);
    return summary;
  }
  if (const auto* e = std::get_if<format::CsvError>(&read))
    summary.fatal = source.stop(e->sentence);
  else if (!isInputHeader(reader.fields(), reader.fieldCount()))
    summary.fatal = source.stop("the header must be " + std::string(kInputHeader));
  if (summary.fatal) return summary;

  if (options.mode == OutputMode::Csv) out << outputHeader(options.extra);
  return evaluateAll(source, out, options);
}

// Returns 2 when the input could not be read through, 1 when any row failed, and 0 otherwise.
int exitCode(const BatchSummary& summary) {
  if (summary.fatal) return 2;
  return summary.failedRows > 0 ? 1 : 0;
}

}  // namespace veq::table
