// The batch tool's reader on arbitrary bytes, in both output modes: the output
// holds one result per row read, and a row that ran gives the same output row
// again when its inputs, as the output writes them, are read back.

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "fuzz_input.h"
#include "table/batch.h"

namespace {

using namespace veq;

// Reads records until the reader returns anything other than a record, either the end or an error,
// so output that does not parse shows up as too few rows. Only the first fieldCount() entries of
// fields() belong to the current record.
std::vector<std::vector<std::string>> records(const std::string& text) {
  std::istringstream in(text);
  format::CsvReader reader(in);
  std::vector<std::vector<std::string>> out;
  while (std::holds_alternative<format::CsvRecord>(reader.next()))
    out.emplace_back(reader.fields().begin(),
                     reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs over 64 KiB are skipped.
  if (size > 65536) return 0;
  // Every input starts with the header, so that the rows, not the header, are fuzzed.
  const std::string input =
      std::string(table::kInputHeader) + "\n" + std::string(reinterpret_cast<const char*>(data), size);
  std::istringstream csvIn(input);
  std::ostringstream csvOut;
  std::ostringstream warnings;
  // The first pass writes CSV, and its warnings go to a local stream. Its summary is the reference
  // that the later passes are compared against.
  const auto summary = table::runBatch(csvIn, csvOut, table::OutputMode::Csv, {false, &warnings, ""});
  fuzz::check(summary.failedRows <= summary.rows, "failed rows are rows");
  fuzz::check(!summary.fatal || summary.fatal->starts_with("line "), "a stop names its line", input);

  const auto out = records(csvOut.str());
  // The output repeats the header, so a run that reads 3 rows yields 4 records.
  fuzz::check(out.size() == summary.rows + 1, "one output row per row read, after the header", input);
  std::string again = std::string(table::kInputHeader) + "\n";
  std::vector<std::size_t> ran;
  for (std::size_t i = 1; i < out.size(); ++i) {
    fuzz::check(out[i].size() == 33, "every output row has every column", input);
    // A non-empty column 31 marks a row that did not run, and such a row is left out of the
    // read-back. Column 32 is the row's note, and columns 1 to 30 hold its numbers.
    if (!out[i][31].empty()) continue;
    fuzz::check(out[i][32].empty() || out[i][32].back() == '.', "a note is a sentence", out[i][32]);
    for (std::size_t c = 1; c < 31; ++c) fuzz::check(fuzz::showsRealNumber(out[i][c]), "numbers are real", out[i][c]);
    ran.push_back(i);
    // Columns 0 to 13 of a row that ran are its inputs as written, and they become one row of the
    // second input.
    format::appendRecord(again, std::vector<std::string>(out[i].begin(), out[i].begin() + 14));
    again += '\n';
  }
  std::istringstream againIn(again);
  std::ostringstream againOut;
  // The second pass differs from the first in its leading option and has no warning stream. It
  // must read every row back with no failure, warning or stop.
  const auto second = table::runBatch(againIn, againOut, table::OutputMode::Csv, {true, nullptr, ""});
  fuzz::check(!second.fatal && second.failedRows == 0 && second.warnings == 0, "rows that ran run again", again);
  const auto out2 = records(againOut.str());
  fuzz::check(out2.size() == ran.size() + 1, "every row ran again", again);
  // Row j of the second output must equal the j-th row that ran, so the order of `ran` has to
  // follow the order of the output.
  for (std::size_t j = 0; j < ran.size(); ++j)
    fuzz::check(out2[j + 1] == out[ran[j]], "a row read back gives the same row", again);

  std::istringstream panesIn(input);
  std::ostringstream panesOut;
  // The same input is run a third time in panes mode with the default options. It must count the
  // same rows, failures and stop as the first pass.
  const auto panes = table::runBatch(panesIn, panesOut, table::OutputMode::Panes);
  fuzz::check(panes.rows == summary.rows && panes.failedRows == summary.failedRows && panes.fatal == summary.fatal,
              "both modes read the same rows", input);
  std::size_t rowLines = 0;
  std::istringstream lines(panesOut.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("row|")) ++rowLines;
    if (line.starts_with("intermediate|") || line.starts_with("final|"))
      fuzz::check(fuzz::showsRealNumber(line.substr(line.rfind('|'))), "pane values are real", line);
  }
  fuzz::check(rowLines == summary.rows, "one row line per row", input);
  return 0;
}
