#pragma once
// The batch evaluation: each CSV row is typed into the boxes, checked and run
// as the window would, and written out as one CSV row or as the panes' texts.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/analysis.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::batch {

// Input columns: the strategy kind, then the thirteen boxes in screen order.
inline constexpr std::string_view kInputHeader = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw";
inline constexpr std::size_t kInputColumns = 1 + model::kBoxCount;

// "0".."6" or sop, sop-zoning, swp, swp-zoning, pas, pas-zoning (any case,
// blanks around ignored).
std::optional<model::StrategyKind> parseKind(std::string_view text);
// "sop, sop-zoning, ... or pas-zoning", from the strategy table.
std::string kindNames();
// "unknown strategy kind "x" (use 0 to 6, sop, ... or pas-zoning)"
std::string unknownKind(std::string_view text);

// Why a row gives no results: the message box the window would show.
struct RowError {
  std::string_view title;
  std::string message;
};

struct RowOutcome {
  model::AnalysisState inputs;  // the fields as the boxes left them
  std::variant<model::RunResult, RowError> result;
};

// The column name of a box in the CSV header: "Nch" for txtNch.
std::string_view columnName(model::Box box);

// Types each text into its box (strict check), stops at the first shown box
// whose check fails, then applies the acceptance's presence tests and runs the
// analysis. Pickers are not adjusted to the zones. With `strict`, a shown box
// whose text is not wholly a number (format::isWholeNumber) fails as well.
RowOutcome evaluateRow(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                       bool strict = false);
// The same once the texts are in the fields; `holds` says whose checks held.
// Without pane texts the run leaves its pane lines empty (for CSV output).
RowOutcome evaluateFields(const model::AnalysisState& state, const std::array<std::string_view, model::kBoxCount>& texts,
                          const std::array<bool, model::kBoxCount>& holds, bool strict,
                          model::PaneTexts paneTexts = model::PaneTexts::Made);

// One output CSV row (no line end): the inputs as the fields hold them, the
// results the family produces, the error message last.
void appendCsvRow(std::string& out, const RowOutcome& outcome);

// The panes of one row: "row|<line>|<kind>", then "intermediate|label|value"
// and "final|label|value" lines, or "error|<title>|<message>". Each line ends
// with "\n".
void appendPaneLines(std::string& out, std::size_t lineNumber, const RowOutcome& outcome);

enum class OutputMode { Csv, Panes };

// The output columns that hold numbers (kind, the inputs, the results; not
// error), by position in the output row.
std::optional<std::size_t> findColumn(std::string_view name);
std::string columnNames();  // "kind, I, S, ..." for messages
// A row's number in that column; nullopt for an empty cell.
std::optional<double> columnValue(const RowOutcome& outcome, std::size_t column);
// The CSV header of the output, with its line end.
std::string outputHeader();

// How fields that are not wholly a number are treated. A box reads "1,5" as 1
// on purpose, and the window shows the planner what it read; a batch has nobody
// looking, so each such field of a shown box is reported.
struct ReadOptions {
  bool strict = false;              // the row fails with a message naming the column
  std::ostream* warnings = nullptr; // otherwise one line per field here, if set
  std::string_view warningPrefix;   // put before each warning: "veq-batch: file: "
};

// The warnings of one row, one line each, for the fields of the boxes its kind
// uses that are not wholly a number; returns how many. Only counts when `out`
// is null.
std::uint64_t appendWarnings(std::string* out, std::string_view prefix, std::uint64_t line,
                             const std::array<std::string_view, model::kBoxCount>& texts, const RowOutcome& outcome);

struct BatchSummary {
  std::uint64_t rows = 0;
  std::uint64_t failedRows = 0;
  std::uint64_t warnings = 0;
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

}  // namespace veq::batch
