/*
 * Tests the batch table's evaluation. Sweeps are run into strings and compared byte for byte:
 * where and top selection against a ranking done by hand, and the same output for any number of
 * jobs, including a file that stops at a malformed line. Also covered: rows written through
 * remembered texts against rows written afresh, the shared rule for reading count options, and the
 * rank key of a row whose extra cells failed.
 */
#include "table/evaluator.h"
#include "explore/rows.h"
#include "format/csv.h"
#include "format/numberforms.h"
#include "model/boxes.h"
#include "model/results.h"
#include "table/simcolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace veq;
using table::OutputMode;
using table::Sweep;

// A parse error is reported as a test failure; std::get then throws bad_variant_access, which ends
// the test rather than running on an empty sweep.
Sweep sweepOf(const std::string& kind, const std::vector<std::string>& sets, const std::vector<std::string>& sweeps) {
  auto parsed = Sweep::parse(kind, sets, sweeps);
  if (auto* error = std::get_if<format::Error>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<Sweep>(std::move(parsed));
}

// ---- Running sweeps and files: selection and threads.

std::string run(const Sweep& sweep, const table::RunOptions& options, table::BatchSummary* summary = nullptr) {
  // Writing into a string stream lets each test compare whole outputs; the summary is copied out
  // only when a caller passes somewhere to put it.
  std::ostringstream out;
  const auto s = table::runSweep(sweep, out, options);
  if (summary) *summary = s;
  return out.str();
}

// Keeps both the parsed cells, for checking conditions, and the raw line, for rebuilding the
// expected output by concatenation.
struct Row {
  std::vector<std::string> fields;
  std::string line;
};

std::vector<Row> csvRows(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  // The header is dropped here; callers that need it cut it from the text themselves.
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    Row row;
    // getline strips the newline, so it is put back: the reader then sees a whole record, and the
    // lines join into output that matches the tool's bytes.
    row.line = line + "\n";
    std::istringstream record(row.line);
    format::CsvReader reader(record);
    EXPECT_TRUE(std::holds_alternative<format::CsvRecord>(reader.next()));
    // Only the first fieldCount() entries belong to this record, so only those are copied.
    row.fields.assign(reader.fields().begin(),
                      reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
    rows.push_back(row);
  }
  return rows;
}

// Failed rows, and rows of both families, with many equal pickers counts.
Sweep mixedSweep() {
  // Three kinds, two S, four Nz, five Nch (1, 3, 5, 7, 9) and three Npick (4, 8, 12) give 3 × 2 ×
  // 4 × 5 × 3 = 360 rows, the size asserted below.
  return sweepOf("", {}, {"kind=swp-zoning,pas,sop", "S=11,2000", "Nz=1:4", "Nch=1:9:2", "Npick=4:12:4"});
}

TEST(Selection, TopAndWhereAgreeWithABruteForceRanking) {
  table::RunOptions all;
  const std::string everything = run(mixedSweep(), all);
  const auto rows = csvRows(everything);
  ASSERT_EQ(rows.size(), 3u * 2 * 4 * 5 * 3);
  // The header is everything up to and including the first newline; each expected output starts
  // with it.
  const std::string header = everything.substr(0, everything.find('\n') + 1);

  struct Case {
    const char* name;
    std::vector<std::string> where;
    std::size_t top;
    std::string by;
    table::Order order;
  };
  // The cases cover a ranking after a filter, ties, a column some rows leave empty, a top larger
  // than the rows that pass, and a filter with no ranking (top 0).
  const Case cases[] = {
      {"fewest pickers for 300 orders an hour", {"ordersPerHour>=300"}, 5, "Npick", table::Order::Min},
      {"most orders an hour", {}, 7, "ordersPerHour", table::Order::Max},
      {"ties in the zones, first rows win", {}, 10, "Nz", table::Order::Max},
      {"per picker: PAS rows have no value", {"Nch<9", "Nz!=3"}, 4, "ordersPerHourPerPicker", table::Order::Max},
      {"more than there are", {"kind==5"}, 1000, "travelTime", table::Order::Min},
      {"where alone", {"theta<1", "Npick>4"}, 0, "", table::Order::Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::RunOptions options;
    for (const std::string& w : c.where)
      options.selection.where.push_back(std::get<table::Condition>(table::parseCondition(w)));
    std::size_t column = 0;
    // A top of zero means no ranking, so the column index stays unused.
    if (c.top) {
      column = *table::findColumn(c.by);
      options.selection.top = table::Ranking{c.top, column, c.order};
    }

    // By hand: filter, drop rows without a key, stable sort, keep the first N.
    std::vector<const Row*> kept;
    for (const Row& row : rows) {
      bool ok = true;
      for (const auto& condition : options.selection.where) {
        const std::string& cell = row.fields[condition.column];
        // strtod reads an empty cell as 0, so the cell.empty() test below is what rejects it;
        // without it, an empty Nz would pass Nz!=3.
        const double x = std::strtod(cell.c_str(), nullptr);
        using C = table::Comparison;
        const bool h = condition.comparison == C::GreaterOrEqual ? x >= condition.value
                       : condition.comparison == C::Greater      ? x > condition.value
                       : condition.comparison == C::Less         ? x < condition.value
                       : condition.comparison == C::LessOrEqual  ? x <= condition.value
                       : condition.comparison == C::Equal        ? x == condition.value
                                                                 : x != condition.value;
        ok = ok && !cell.empty() && h;
      }
      // Rows with an error or a note never rank.
      const std::size_t error = row.fields.size() - 2, note = row.fields.size() - 1;
      // Only a ranking drops rows with an error, a note or an empty key; a filter alone keeps
      // them, as the "where alone" case shows.
      if (c.top) ok = ok && row.fields[error].empty() && row.fields[note].empty() && !row.fields[column].empty();
      if (ok) kept.push_back(&row);
    }
    if (c.top) {
      // A stable sort keeps output order among equal keys. For "ties in the zones", ten rows with
      // the largest Nz are taken in the order they were written.
      std::stable_sort(kept.begin(), kept.end(), [&](const Row* a, const Row* b) {
        const double x = std::strtod(a->fields[column].c_str(), nullptr);
        const double y = std::strtod(b->fields[column].c_str(), nullptr);
        return c.order == table::Order::Max ? x > y : x < y;
      });
      if (kept.size() > c.top) kept.resize(c.top);
    }
    std::string expected = header;
    for (const Row* row : kept) expected += row->line;
    // An empty selection would make the comparison say nothing about the ranking, so every case
    // must keep at least one row.
    ASSERT_GT(kept.size(), 0u);

    for (const unsigned jobs : {1u, 2u}) {
      options.jobs = jobs;
      table::BatchSummary summary;
      EXPECT_EQ(run(mixedSweep(), options, &summary), expected) << jobs << " jobs";
      // The summary counts every evaluated row (360), not only those written after selection.
      EXPECT_EQ(summary.rows, rows.size());
      EXPECT_GT(summary.failedRows, 0u);
    }
  }
}

TEST(Threads, OutputIsTheSameWhateverTheJobs) {
  // Enough rows for many blocks, with failed rows in between.
  const Sweep sweep = sweepOf("", {}, {"kind=1:6", "S=11,2000", "Nz=1:5", "Nch=1:20", "c=0.1:0.3:0.1"});
  // More than ten blocks lets two and three jobs each take several blocks, with failed rows among
  // them.
  ASSERT_GT(*sweep.count(), 10 * table::kBlockRows);
  for (const OutputMode mode : {OutputMode::Csv, OutputMode::Panes}) {
    table::RunOptions options;
    options.mode = mode;
    // The single-job output is the reference that the other job counts must match in each mode.
    const std::string one = run(sweep, options);
    for (const unsigned jobs : {2u, 3u}) {
      options.jobs = jobs;
      EXPECT_EQ(run(sweep, options), one) << jobs << " jobs";
    }
  }

  // A file whose malformed line lies in the fourth block: the rows before it are written.
  std::string csv = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";
  for (std::size_t i = 0; i < 3 * table::kBlockRows + 17; ++i)
    csv += std::to_string(1 + i % 6) + "," + std::to_string(1 + i % 120) + ",2000,100,10,250,1,1,0.1,2,5,1,10,200\n";
  csv += "sop,20\n" + csv.substr(csv.find('\n') + 1);
  std::string first;
  for (const unsigned jobs : {1u, 2u}) {
    std::istringstream in(csv);
    std::ostringstream out;
    table::RunOptions options;
    options.jobs = jobs;
    const auto summary = table::runBatch(in, out, options);
    ASSERT_TRUE(summary.fatal);
    EXPECT_EQ(*summary.fatal, "line " + std::to_string(3 * table::kBlockRows + 19) + ": expected 14 fields, found 2");
    // Only the rows before the malformed line are counted, including the 17 that share its block.
    EXPECT_EQ(summary.rows, 3 * table::kBlockRows + 17);
    if (jobs == 1) first = out.str();
    EXPECT_EQ(out.str(), first);
    // Every row before the malformed line is written out, whatever the number of jobs.
    EXPECT_EQ(csvRows(out.str()).size(), 3 * table::kBlockRows + 17);
  }
}

// A row's numbers written through the texts of the row before give the same
// bytes as written afresh, whatever changed in between.
TEST(Rows, RememberedTextsGiveTheSameRows) {
  // Kinds given by name and by number, a count written as 1e1, and several varying boxes make
  // neighbouring rows differ in many cells.
  const Sweep sweep = sweepOf("", {"c=0.15"}, {"kind=sop,pas-zoning,4", "Nz=0,1,3", "Npick=2,9,1e1", "d=50:150:50"});
  // One CsvTexts lives across all callbacks, so each row is written through what the previous row
  // left there.
  table::CsvTexts texts;
  explore::evaluateGrid(sweep, {}, [&](std::uint64_t, const explore::RowOutcome& row) {
    std::string fresh, remembered;
    table::appendCsvRow(fresh, row);
    // The same row is written twice, with and without the remembered texts; only the second writes
    // through them.
    table::appendCsvRow(remembered, row, texts);
    EXPECT_EQ(remembered, fresh);
  });
}

// ---- Counts and ranking with extra cells.

// Every count option reads its text by one rule: digits only, within range.
TEST(Counts, AreDigitsOnlyWithinTheirRange) {
  struct Case {
    const char* text;
    std::uint64_t least, most;
    std::optional<std::uint64_t> count;  // none: refused
  };
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  // Leading zeros are taken ("007" is 7) and the largest 64-bit value is accepted. One more than
  // it, signs, blanks, fractions, exponents, an empty text and values outside [least, most] are
  // refused.
  const Case cases[] = {
      {"0", 0, kMost, 0},
      {"1", 1, 10, 1},
      {"007", 1, 10, 7},
      {"18446744073709551615", 0, kMost, kMost},
      {"18446744073709551616", 0, kMost, std::nullopt},
      {"-1", 0, kMost, std::nullopt},
      {"+1", 0, kMost, std::nullopt},
      {" 1", 0, kMost, std::nullopt},
      {"1 ", 0, kMost, std::nullopt},
      {"1.5", 0, kMost, std::nullopt},
      {"1e3", 0, kMost, std::nullopt},
      {"", 0, kMost, std::nullopt},
      {"0", 1, 10, std::nullopt},
      {"11", 1, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The option name is passed in so that it leads the refusal message.
    const auto parsed = table::parseCount("--jobs", c.text, c.least, c.most);
    if (c.count) {
      ASSERT_TRUE(std::holds_alternative<std::uint64_t>(parsed));
      EXPECT_EQ(std::get<std::uint64_t>(parsed), *c.count);
    } else {
      ASSERT_TRUE(std::holds_alternative<format::Error>(parsed));
      // The bounds appear digit-grouped by format::groupedNumber in the message.
      EXPECT_EQ(std::get<format::Error>(parsed).message,
                "--jobs: \"" + std::string(c.text) + "\" is not a whole number from " + format::groupedNumber(c.least) +
                    " to " + format::groupedNumber(c.most));
    }
  }
}

// A row whose extra cells could not be made has an error, whichever column
// ranks; an empty extra cell and a note keep a row out as before.
TEST(Ranking, ARowWhoseExtraCellsFailedNeverRanks) {
  // SOP with zoning, four zones, the window's defaults otherwise.
  const std::array<std::string_view, model::kBoxCount> texts{"20",  "2000", "100", "10", "250", "4",  "4",
                                                             "0.1", "2",    "5",   "1",  "8",   "200"};
  // The thirteen texts follow the box order of the input header, after the kind.
  const table::RowOutcome outcome = explore::evaluateRow(model::StrategyKind::SopWithZoning, texts);
  ASSERT_FALSE(outcome.failed());
  // The first extra column comes right after the input columns and the result values.
  const std::size_t results = table::kInputColumns + model::resultValues().size();
  const auto p = table::findColumn("p", table::ExtraColumns{});
  ASSERT_TRUE(p.has_value());
  // The first extra cell holds 5.0. The second is NaN, which stands for an empty cell. There is no
  // error.
  table::ExtraCells ran{{5.0, std::nan("")}, {}, std::nullopt};
  // A refusal fills the error, so the whole row counts as failed for ranking.
  table::ExtraCells refused{{std::nan(""), std::nan("")}, {}, format::Error{"more zones than aisles", {}}};
  struct Case {
    const char* name;
    std::size_t column;
    const table::ExtraCells* extra;
    bool noted;
    std::optional<double> key;
  };
  // The key a result column should give when nothing keeps the row out.
  const double pValue = *explore::columnValue(outcome, *p);
  const Case cases[] = {
      {"a result column, the extra cells made", *p, &ran, false, pValue},
      {"a result column, the extra cells refused", *p, &refused, false, std::nullopt},
      {"an extra column", results, &ran, false, 5.0},
      {"an extra column, refused", results, &refused, false, std::nullopt},
      {"an empty extra cell", results + 1, &ran, false, std::nullopt},
      {"a noted row", *p, &ran, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table::RowOutcome row = outcome;
    if (c.noted) row.note = "Inconsistent";
    const table::Ranking ranking{3, c.column, table::Order::Max, false};
    // rankKey gives no key when the extra cells carry an error, when the row has a note, or when
    // the ranked cell is NaN. Otherwise it gives the column's value.
    EXPECT_EQ(table::rankKey(ranking, row, *c.extra), c.key);
  }
}

}  // namespace
