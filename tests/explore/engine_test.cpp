/*
 * Checks the exploration engine against plain single-row evaluation. Every outcome is flattened by
 * rowText into one string of columns, error and note, so two outcomes match only if they agree
 * everywhere. Rows from RowEvaluator (reused across similar rows) or from evaluateGrid with one or
 * two jobs must equal explore::evaluateRow on the same texts. The tests also check that callbacks
 * arrive in ordinal order whatever the thread count, that cancelling stops on a kBlockRows
 * boundary, and that cappedJobs keeps the job count between one and the core count.
 */
#include "explore/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "model/results.h"

namespace {

using namespace veq;

// Every column of a row, its error and its note, exactly.
std::string rowText(const explore::RowOutcome& outcome) {
  std::ostringstream text;
  // Seventeen significant digits tell apart any two doubles, so a last-bit difference between
  // cached and fresh values shows up.
  text.precision(17);
  // Runs over the input columns and then one column per model result; an empty column still writes
  // its '|', so positions stay aligned.
  for (std::size_t c = 0; c < explore::kInputColumns + model::resultValues().size(); ++c) {
    if (const auto value = explore::columnValue(outcome, c)) text << *value;
    text << '|';
  }
  // Only a RowError result adds text here; successful rows leave this field empty.
  if (const auto* error = std::get_if<explore::RowError>(&outcome.result))
    text << error->title << ": " << error->message;
  // The note comes last, so a row without a note ends in '|', which later checks rely on.
  text << '|' << outcome.note;
  return text.str();
}

TEST(Rows, ReadingOnlyChangedTextsGivesTheSameRows) {
  // Rows in a row share texts; some fail, some hold values that do not fit their field.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "20", "2000", "100", "10", "250", "1", "1", "0.1", "2", "5", "1", "10", "200"},
      {"1", "20", "2000", "100", "10", "250", "1", "1", "0.2", "2", "5", "1", "10", "200"},
      {"2", "20", "2000", "100", "10", "250", "40000", "1", "0.2", "2", "5", "1", "10", "200"},
      {"2", "20", "2000", "100", "10", "250", "40000", "1", "0.3", "2", "5", "1", "10", "200"},
      {"2", "20", "2000", "100", "10", "250", "2", "1", "0.3", "2", "5", "1", "10", "200"},
      {"5", "20", "2000", "100", "10", "250", "2", "1", "0.3", "2", "5", "1", "99999", "200"},
      {"5", "20", "2000", "100", "10", "250", "2", "1", "0.3", "2", "5", "1", "99999", "300"},
      {"5", "20", "11", "100", "10", "250", "2", "1", "0.3", "2", "5", "1", "10", "300"},
      {"3", "x", "2000", "1e999", "10", "250", "2", "5", "0.3", "2", "5", "1", "10", "300"},
      {"3", "20", "2000", "100", "10", "250", "2", "5", "0.3", "2", "5", "1", "10", "300"},
      {"4", "20", "2000", "100", "10", "250", "2", "5", "0.3", "2", "5", "1", "", "300"},
  };
  // Each strict mode gets a new evaluator, so nothing cached in one mode carries into the other.
  for (const bool strict : {false, true}) {
    explore::RowEvaluator evaluator;
    for (const auto& row : rows) {
      std::array<std::string_view, model::kBoxCount> texts;
      // Entry 0 of each row is the kind text; the box texts follow in box order.
      for (std::size_t i = 0; i < model::kBoxCount; ++i) texts[i] = row[i + 1];
      // Dereferenced without a check, so every kind text in the table must parse.
      const auto kind = *explore::parseKind(row[0]);
      const std::string fresh = rowText(explore::evaluateRow(kind, texts, strict));
      // The same evaluator sees every row in turn, so each result follows earlier rows that share
      // most of its texts.
      const std::string cached = rowText(evaluator.evaluate(kind, texts, strict, model::PaneTexts::Skipped));
      EXPECT_EQ(cached, fresh);
    }
  }
}

// If parsing returns an error, std::get throws and the test fails.
explore::Grid gridOf(const std::string& kind, const std::vector<std::string>& sets,
                     const std::vector<std::string>& sweeps) {
  return std::get<explore::Grid>(explore::Grid::parse(kind, sets, sweeps));
}

// The worked question: 300 orders an hour with the fewest pickers. Each row
// comes in order, whatever the threads, with the note the model gives it.
TEST(Engine, EveryRowInOrderWithItsNote) {
  // 10 zone counts times 30 picker counts gives 300 rows, with Npick varying fastest, so row
  // (Nz-1)*30 + (Npick-1).
  const explore::Grid grid = gridOf("sop-zoning", {"S=3000"}, {"Nz=1:10", "Npick=1:30"});
  std::vector<std::string> first;
  // The single-job run is the reference; the two-job run must give the identical list.
  for (const unsigned jobs : {1u, 2u}) {
    std::vector<std::string> rows;
    std::uint64_t expected = 0;
    explore::EngineOptions options;
    options.jobs = jobs;
    const auto summary =
        explore::evaluateGrid(grid, options, [&](std::uint64_t ordinal, const explore::RowOutcome& row) {
          // Ordinals must start at 0 and rise by one per callback, even when two threads produce
          // the rows.
          EXPECT_EQ(ordinal, expected++);
          rows.push_back(rowText(row));
        });
    EXPECT_EQ(summary.rows, 300u);
    EXPECT_FALSE(summary.cancelled);
    if (jobs == 1) first = rows;
    EXPECT_EQ(rows, first);
    // Row by row as evaluateRow gives it.
    explore::RowTexts texts;
    // Spot checks: 0 and 299 are the first and last rows, 96 is Nz=4, Npick=7, and 98 is Nz=4,
    // Npick=9.
    for (const std::uint64_t i : {0u, 96u, 98u, 299u}) {
      grid.row(i, texts);
      EXPECT_EQ(rows[i], rowText(explore::evaluateRow(texts.kind, texts.texts)));
    }
    // 4 zones, 7 pickers: a negative main-aisle time; 3 zones, 9 pickers: plausible.
    EXPECT_NE(rows[3 * 30 + 6].find("|Main-aisle travel time is negative: fewer than one aisle visit per zone tour is "
                                    "outside the model's range; use fewer zones or larger batches."),
              std::string::npos);
    // Nz=3, Npick=9 has no note, so its text ends in the separator.
    EXPECT_EQ(rows[2 * 30 + 8].back(), '|');
    // notedRows must equal the number of rows whose note is not empty.
    EXPECT_EQ(summary.notedRows, static_cast<std::uint64_t>(std::count_if(
                                     rows.begin(), rows.end(), [](const std::string& r) { return r.back() != '|'; })));
  }
}

// A grid's values are read into their fields once, ahead of the rows: every
// row still comes out as typing its texts gives it, failing values (out of
// range, too large for the field, not wholly a number) and fixed texts included.
TEST(Engine, ValuesReadAheadGiveTheRowsTheTextsGive) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> sets;
    std::vector<std::string> sweeps;
  };
  const Case cases[] = {
      {"mixed kinds and failures",
       "",
       {"c=0.15"},
       {"kind=sop,pas-zoning,4", "S=11,2000", "Nz=0,1,3,40000", "Npick=2,9,1e1,\"7\",20abc", "d=50:150:50",
        "Nw=0,200"}},
      {"a fixed value missing", "", {"Nw=0"}, {"kind=sop,pas", "Nz=1:2"}},
      {"a fixed text that fails", "swp", {"I=500"}, {"Nch=1:3"}},
      {"a fixed text not wholly a number", "swp", {"a=1,5"}, {"Nch=1:3", "Npick=4,5"}},
      {"a hidden box that fails", "sop", {"Nw=99999"}, {"Npick=1:4"}},
  };
  // Each case runs in both strict modes with two jobs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const explore::Grid grid = gridOf(c.kind, c.sets, c.sweeps);
    for (const bool strict : {false, true}) {
      explore::EngineOptions options;
      options.jobs = 2;
      options.strict = strict;
      explore::RowTexts texts;
      std::uint64_t rows = 0;
      explore::evaluateGrid(grid, options, [&](std::uint64_t ordinal, const explore::RowOutcome& row) {
        // The grid rebuilds row ordinal's texts into the reused RowTexts, and the engine's outcome
        // must match a fresh evaluation of them.
        grid.row(ordinal, texts);
        EXPECT_EQ(rowText(row), rowText(explore::evaluateRow(texts.kind, texts.texts, strict))) << ordinal;
        ++rows;
      });
      EXPECT_EQ(rows, grid.count());
    }
  }
}

TEST(Engine, CancellingStopsEarlyWithWholeBlocks) {
  // 100 × 100 × 5 = 50,000 rows.
  const explore::Grid grid = gridOf("swp", {}, {"I=1:100", "Nch=1:100", "c=0.1:0.5:0.1"});
  std::atomic<bool> cancel = false;
  explore::EngineOptions options;
  options.jobs = 2;
  options.cancel = &cancel;
  std::uint64_t seen = 0;
  const auto summary = explore::evaluateGrid(grid, options, [&](std::uint64_t ordinal, const explore::RowOutcome&) {
    EXPECT_EQ(ordinal, seen++);
    // Cancellation is raised from inside the callback after the 1000th row.
    if (seen == 1000) cancel = true;
  });
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.rows, seen);
  // The engine stops only between blocks, so the rows delivered are a whole multiple of
  // kBlockRows.
  EXPECT_EQ(seen % explore::kBlockRows, 0u);
  // Stopping must happen well before the end: fewer than 25,000 of the 50,000 rows.
  EXPECT_LT(seen, *grid.count() / 2);
}

TEST(Engine, JobsAreCappedToTheCores) {
  // A request for 0 jobs still gets one, and a very large request is cut to availableCores().
  EXPECT_EQ(explore::cappedJobs(0), 1u);
  EXPECT_EQ(explore::cappedJobs(1), 1u);
  EXPECT_EQ(explore::cappedJobs(1024), explore::availableCores());
}

}  // namespace
