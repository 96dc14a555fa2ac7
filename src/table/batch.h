#pragma once
// The batch evaluation: each CSV row is typed into the boxes, checked and run
// as the window would, and written out as one CSV row or as the panes' texts.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "explore/rows.h"
#include "format/error.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::table {

// Input columns: the strategy kind, then every box's column name in screen
// order, made from the box table: "kind,I,S,d,...".
namespace input_header {
constexpr std::size_t length() {
  std::size_t n = std::string_view("kind").size();
  for (const model::BoxRule& rule : model::kBoxRules) n += 1 + rule.name.size();
  return n;
}
inline constexpr auto kText = [] {
  std::array<char, length()> text{};
  std::size_t at = 0;
  for (const char c : std::string_view("kind")) text[at++] = c;
  for (const model::BoxRule& rule : model::kBoxRules) {
    text[at++] = ',';
    for (const char c : rule.name) text[at++] = c;
  }
  return text;
}();
}  // namespace input_header
inline constexpr std::string_view kInputHeader{input_header::kText.data(), input_header::kText.size()};
using explore::kInputColumns;

// A row's evaluation and its columns are the design explorer's; the table
// writes rows in terms of them, and finds columns among its extra ones too.
using explore::findColumn;
using explore::RowOutcome;

// Cells written after the results and before error (--simulate): one value
// per column (not-a-number: an empty cell), and why they could not be made,
// for the error column.
struct ExtraCells {
  std::vector<double> values;
  // By column, where a column holds a sentence instead of a number; empty
  // when no column does. An empty text is an empty cell.
  std::vector<std::string> texts;
  std::optional<format::Error> error;
};
// The extra columns' names, and what fills them for a row, on any thread,
// given the row's ordinal in the whole run.
struct ExtraColumns {
  std::vector<std::string> names;
  std::vector<bool> holdsText;  // by column: a sentence, which --where and --by cannot name; empty: none
  std::function<ExtraCells(const RowOutcome&, std::uint64_t ordinal)> fill;
};

// A number as the output's columns write it: the shortest text that reads
// back to the same double, whole numbers below 1e15 with all their digits.
std::string csvNumber(double x);

// One output CSV row (no line end): the inputs as the fields hold them, the
// results the family produces, the error as the window's message box shows it
// ("No. of zones...: Should be ..."), and the note (model::implausibility).
void appendCsvRow(std::string& out, const RowOutcome& outcome);
// The same with extra cells after the results.
void appendCsvRow(std::string& out, const RowOutcome& outcome, const ExtraCells& extra);

// The texts of the last row written, column by column: neighbouring rows of a
// sweep share most of their inputs and many results, and a number's shortest
// text costs several times the model's arithmetic.
struct CsvTexts {
  static constexpr std::size_t kColumns = 64;
  struct Text {
    std::uint64_t bits = 0;
    bool known = false;
    std::uint8_t length = 0;
    char text[32];
  };
  std::array<Text, kColumns> columns{};
  std::string_view note;  // the note last written, and its CSV form
  std::string noteField;
};
// The same row, its numbers' texts taken from `texts` where they did not change.
void appendCsvRow(std::string& out, const RowOutcome& outcome, CsvTexts& texts);

// The panes of one row: "row|<line>|<kind>", then "intermediate|label|value"
// and "final|label|value" lines and for a noted row "note|<sentence>", or
// "error|<title>|<message>". Each line ends with "\n".
void appendPaneLines(std::string& out, std::size_t lineNumber, const RowOutcome& outcome);

enum class OutputMode { Csv, Panes };

// The CSV header of the output, with its line end.
std::string outputHeader(const ExtraColumns* extra = nullptr);

// How fields that are not wholly a number are treated. A box reads "1,5" as 1
// on purpose, and the window shows the planner what it read; a batch has nobody
// looking, so each such field of a shown box is reported.
struct ReadOptions {
  bool strict = false;               // the row fails with a message naming the column
  std::ostream* warnings = nullptr;  // otherwise one line per field here, if set
  std::string_view warningPrefix;    // put before each warning: "veq-batch: file: "
};

// The warnings of one row, one line each, for the fields of the boxes its kind
// uses that are not wholly a number; returns how many. Only counts when `out`
// is null.
std::uint64_t appendWarnings(std::string* out, std::string_view prefix, std::uint64_t line,
                             const std::array<std::string_view, model::kBoxCount>& texts, const RowOutcome& outcome);

// The same for the texts a sweep gives its boxes (--set NAME=TEXT, and the
// values of a list --sweep NAME=V1,V2), once each, before the rows run:
// "--set d=1,5, column d: ...". Returns how many.
std::uint64_t appendSweepWarnings(std::string& out, std::string_view prefix, const std::vector<std::string>& sets,
                                  const std::vector<std::string>& sweeps);

struct BatchSummary {
  std::uint64_t rows = 0;
  std::uint64_t failedRows = 0;
  std::uint64_t notedRows = 0;
  std::uint64_t warnings = 0;
  std::uint64_t remarkedRows = 0;  // rows with a sentence in an extra column
  // Set when the input stopped the batch: "line 7: expected 14 fields, found 13".
  std::optional<std::string> fatal;
};

struct RunOptions;

// Reads rows from `in` and writes one result per row to `out` in input order.
// Stops at the first malformed line, leaving the rows before it written.
BatchSummary runBatch(std::istream& in, std::ostream& out, OutputMode mode, const ReadOptions& options = {});
// The same with filters, ranking, threads and progress; `inputBytes`, when
// known, lets progress tell the time left.
BatchSummary runBatch(std::istream& in, std::ostream& out, const RunOptions& options,
                      std::optional<std::uint64_t> inputBytes = std::nullopt);

// 0 when every row ran, 1 when some row has an error, 2 when the input stopped the batch.
int exitCode(const BatchSummary& summary);

}  // namespace veq::table
