/*
 * Tests table::runBatch, which reads a CSV of strategy inputs under a fixed 14-column header and
 * either writes one 33-column CSV row per input row or writes pane lines of the form
 * kind|label|value. runOn feeds a string through string streams and keeps the returned summary
 * (rows, failedRows, notedRows, warnings, fatal) next to the text written. outputRow parses that
 * text back with format::CsvReader so single cells can be checked. The tests cover the per-row
 * checks and their messages, how numbers are written back, cells left empty per strategy family,
 * fatal input errors that name a line, lenient and strict reading, exit codes and notes.
 */
#include "table/batch.h"
#include "format/csv.h"
#include "model/boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace veq;
using table::OutputMode;

const std::string kHeader = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";
// The 14 input columns, then the 17 results p through ordersPerHourPerPicker (indexes 14 to 30),
// then error (31) and note (32), which gives the 33 columns that kColumns expects.
const std::string kOutputHeader =
    "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw,p,passes,aislesPerZone,s,q,theta,alpha,skusPerWave,"
    "skusPerWaveZone,pickAisleTime,mainAisleTime,travelTime,retrievalTime,laborTimePerBatch,laborTimePerOrder,"
    "ordersPerHour,ordersPerHourPerPicker,error,note\n";

struct BatchRun {
  table::BatchSummary summary;
  std::string out;
};

// OutputMode defaults to Csv, so outputRow can parse the result; pane output is checked as plain
// text instead.
BatchRun runOn(const std::string& input, OutputMode mode = OutputMode::Csv) {
  std::istringstream in(input);
  std::ostringstream out;
  BatchRun r;
  r.summary = table::runBatch(in, out, mode);
  r.out = out.str();
  return r;
}

// One CSV output row split into its named columns.
std::vector<std::string> outputRow(const std::string& out, std::size_t row) {
  std::istringstream in(out);
  format::CsvReader reader(in);
  // Record 0 is the header, so row 1 is the first data row; if the output has too few records an
  // empty vector comes back, and the callers' size assertions fail instead of indexing past the
  // end.
  for (std::size_t i = 0; i <= row; ++i)
    if (!std::holds_alternative<format::CsvRecord>(reader.next())) return {};
  // Only the first fieldCount() entries of fields() are taken as this record's cells.
  return {reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount())};
}

// The error column starts with the message box's title; the note comes last.
constexpr std::size_t kColumns = 33;
constexpr std::size_t kError = 31;

TEST(Rows, ChecksAsTheWindowDoesAndNamesTheFirstFailure) {
  struct Case {
    const char* name;
    std::string row;
    std::string error;
  };
  // The two half cases show how a fractional count is read: 100.5 aisles passes as 100 while 101.5
  // fails as 102, so halves go to the even integer before the range check.
  const Case cases[] = {
      {"defaults run", "1,20,2000,100,10,250,1,1,0.1,2,5,1,10,200", ""},
      {"aisles out of range", "1,101,2000,100,10,250,1,1,0.1,2,5,1,10,200",
       "No. of aisles...: Should be an integer from 1 to 100."},
      {"first failing box in screen order", "1,20,0,0,10,250,1,1,0.1,2,5,1,10,200",
       "No. of SKUs in system...: Should be an iteger from 10 to 20,000."},
      {"100.5 aisles read as 100", "1,100.5,2000,100,10,250,1,1,0.1,2,5,1,10,200", ""},
      {"101.5 aisles read as 102", "1,101.5,2000,100,10,250,1,1,0.1,2,5,1,10,200",
       "No. of aisles...: Should be an integer from 1 to 100."},
      {"a value too large for its field", "1,20,2000,100,10,250,40000,1,0.1,2,5,1,10,200",
       "No. of zones...: Should be a real number from 0 to 100."},
      {"infinite value", "1,20,2000,1E400,10,250,1,1,0.1,2,5,1,10,200",
       "Lenght of aisle...: Should be a real number from 0 to 5000."},
      {"empty R/D time passes the box, then counts as missing", "1,20,2000,100,10,250,1,1,,2,5,1,10,200",
       "Input Validity...: One or more input values are missing."},
      {"S of 11 passes the box but is missing", "1,20,11,100,10,250,1,1,0.1,2,5,1,10,200",
       "Input Validity...: One or more input values are missing."},
      {"SOP ignores the orders per wave", "1,20,2000,100,10,250,1,1,0.1,2,5,1,10,5000", ""},
      {"PAS ignores the pickers", "5,20,2000,100,10,250,1,1,0.1,2,5,1,500,200", ""},
      {"PAS checks the orders per wave", "5,20,2000,100,10,250,1,1,0.1,2,5,1,10,1001",
       "No. of orders/wave...: Should be a real number from 0 to 1,000."},
      {"PAS with no orders per wave", "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,0",
       "Input Validity...: One or more input values are missing."},
      {"kind 0 checks the pickers", "0,20,2000,100,10,250,1,1,0.1,2,5,1,101,200",
       "No. of pickers...: Should be an integer from 0 to 100."},
      {"pickers are not adjusted to the zones", "2,20,2000,100,10,250,3,1,0.1,2,5,1,10,200", ""},
      {"letters after a number", "1,20 aisles,2000,100,10,250,1,1,0.1,2,5,1,10,200", ""},
      {"quoted value with a comma reads up to the comma", "1,20,\"2,000\",100,10,250,1,1,0.1,2,5,1,10,200",
       "Input Validity...: One or more input values are missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is a header plus one row, so the summary must report exactly one row, and one
    // failed row only when an error text is expected.
    const BatchRun r = runOn(kHeader + c.row + "\n");
    ASSERT_FALSE(r.summary.fatal) << *r.summary.fatal;
    EXPECT_EQ(r.summary.rows, 1u);
    EXPECT_EQ(r.summary.failedRows, c.error.empty() ? 0u : 1u);
    // A failed row is still written with all 33 columns, with its message in the error column.
    const auto row = outputRow(r.out, 1);
    ASSERT_EQ(row.size(), kColumns);
    EXPECT_EQ(row[kError], c.error);
  }
}

TEST(Rows, WritesTheFieldsAsTheBoxesReadThem) {
  // Worked example: "pas" is read as kind 5, " 20 " as 20, and "1 1" as 11 because the inner blank
  // is dropped; S of 11 then fails as missing, and the inputs are echoed in their read form.
  const BatchRun r = runOn(kHeader + "pas, 20 ,1 1,100.25,10,250,1,1,0.1,2,5,1,10,200\n");
  EXPECT_EQ(r.out, kOutputHeader +
                       "5,20,11,100.25,10,250,1,1,0.1,2,5,1,10,200,,,,,,,,,,,,,,,,,,"
                       "Input Validity...: One or more input values are missing.,\n");
}

TEST(Rows, NumbersReadBackExactlyAndCountsKeepTheirDigits) {
  const BatchRun r = runOn(kHeader +
                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                           "pas,20,20000,100,10,250,1,900,0.1,2,20,1,10,1000\n"
                           "sop,20,2000,1E-300,1.5e+200,250,1,1,0.1,2,5,1,10,200\n");
  const auto sop = outputRow(r.out, 1);
  ASSERT_EQ(sop.size(), kColumns);
  EXPECT_EQ(sop[14], "0.0024826683295901177");                           // p
  // Compared through strtod, so the written text must read back to the same double bit for bit
  // rather than match a fixed digit count.
  EXPECT_EQ(std::strtod(sop[29].c_str(), nullptr), 141.87544078231593);  // orders per hour, every bit
  const auto pas = outputRow(r.out, 2);
  ASSERT_EQ(pas.size(), kColumns);
  EXPECT_EQ(pas[2], "20000");
  // 900 orders per batch times 20 SKUs per order times 1000 orders per wave gives 18,000,000,
  // written as an integer and not in exponent form.
  EXPECT_EQ(pas[21], "18000000");  // SKUs per wave
  const auto failed = outputRow(r.out, 3);
  ASSERT_EQ(failed.size(), kColumns);
  // The third row fails the checks, yet its inputs are still echoed in the shortest form that
  // reads back.
  EXPECT_EQ(failed[3], "1e-300");
  EXPECT_EQ(failed[4], "1.5e+200");
}

TEST(Rows, LeavesTheOtherFamilysCellsEmpty) {
  const BatchRun r = runOn(kHeader +
                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                           "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const auto sop = outputRow(r.out, 1);
  const auto pas = outputRow(r.out, 2);
  ASSERT_EQ(sop.size(), kColumns);
  ASSERT_EQ(pas.size(), kColumns);
  // p .. ordersPerHourPerPicker: which ones each family leaves empty.
  const bool sopEmpty[17] = {false, false, false, false, false, false, false, true, true,
                             false, false, false, false, false, false, false, false};
  // Entry i stands for column 14 + i: SOP leaves only skusPerWave and skusPerWaveZone empty, while
  // PAS leaves s, q, theta, alpha, both aisle times, laborTimePerOrder and ordersPerHourPerPicker
  // empty.
  const bool pasEmpty[17] = {false, false, false, true,  true,  true, true,  false, false,
                             true,  true,  false, false, false, true, false, true};
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_EQ(sop[14 + i].empty(), sopEmpty[i]) << "column " << 14 + i;
    EXPECT_EQ(pas[14 + i].empty(), pasEmpty[i]) << "column " << 14 + i;
  }
}

TEST(Rows, ARunThatCannotGiveRealNumbersIsAnErrorRow) {
  // n x Nch above S: no positive-binomial parameter exists.
  const BatchRun r = runOn(kHeader + "swp,20,100,100,10,250,1,30,0.1,2,5,1,10,200\n");
  // Here 5 SKUs per order times 30 orders per batch is 150, above S of 100; the row counts as
  // failed and not as a note.
  EXPECT_EQ(r.summary.failedRows, 1u);
  const auto row = outputRow(r.out, 1);
  ASSERT_EQ(row.size(), kColumns);
  EXPECT_FALSE(row[kError].empty());
  // No result cells are filled when the model cannot produce real numbers; p is checked as the
  // first of them.
  EXPECT_TRUE(row[14].empty());
}

TEST(Input, MalformedLinesStopTheBatchNamingTheLine) {
  const std::string good = "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n";
  struct Case {
    const char* name;
    std::string input;
    std::string fatal;
    std::uint64_t rowsBefore;
  };
  const Case cases[] = {
      {"empty input", "", "line 1: no header; the first line must be kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw", 0},
      {"wrong header", "kind,I,S\n" + good, "line 1: the header must be kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw", 0},
      {"too few columns", kHeader + good + "sop,20,2000\n" + good, "line 3: expected 14 fields, found 3", 1},
      {"too many columns", kHeader + good + good.substr(0, good.size() - 1) + ",7\n",
       "line 3: expected 14 fields, found 15", 1},
      {"unknown kind", kHeader + "sopp,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n",
       "line 2: unknown strategy kind \"sopp\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)", 0},
      {"bad quoting", kHeader + good + good + "sop,2\"0,2000,100,10,250,1,1,0.1,2,5,1,10,200\n",
       "line 4: field 2 has a quote but does not start with one", 2},
      {"unclosed quote", kHeader + good + "sop,\"20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n" + good,
       "line 3: a quoted field is not closed", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun r = runOn(c.input);
    ASSERT_TRUE(r.summary.fatal);
    EXPECT_EQ(*r.summary.fatal, c.fatal);
    EXPECT_EQ(r.summary.rows, c.rowsBefore);
    // Any fatal input error gives exit code 2, whatever rows came before it.
    EXPECT_EQ(table::exitCode(r.summary), 2);
  }
}

TEST(Input, AcceptsCrLfABomBlankLinesQuotesAndAHeaderWithBlanks) {
  // Input with a byte-order mark, CRLF endings, blank lines, quoted cells, a header with blanks
  // and a line feed inside a quoted cell.
  const BatchRun r = runOn(
      "\xEF\xBB\xBFkind, I ,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,\"Nw\"\r\n"
      "\r\n"
      "\"sop\",\"20\",2000,100,10,250,1,1,0.1,2,5,1,10,200\r\n"
      "\n"
      "pas,20,\"20\n00\",100,10,250,1,1,0.1,2,5,1,10,200\r\n",
      OutputMode::Panes);
  ASSERT_FALSE(r.summary.fatal) << *r.summary.fatal;
  EXPECT_EQ(r.summary.rows, 2u);
  EXPECT_EQ(r.summary.failedRows, 0u);
  EXPECT_NE(r.out.find("row|3|1\n"), std::string::npos);
  EXPECT_NE(r.out.find("row|5|5\n"), std::string::npos);  // a line feed inside a box's text is ignored
}

// The window reads "1,5" as 1 on purpose and shows it; a batch says so on
// standard error, or with strict reading fails the row.
TEST(Input, FieldsThatAreNotWhollyANumber) {
  struct Case {
    const char* name;
    std::string row;
    std::string warnings;  // without strict
    std::string error;     // with strict
  };
  // warnings is the lenient-mode standard-error text, with one line per field that is not wholly a
  // number; error is the strict-mode error cell.
  const Case cases[] = {
      {"whole numbers and blanks", "sop, 20 ,2 000,100,10,250,1,1,0.1,2,5,1,10,200", "", ""},
      {"empty field", "sop,20,2000,100,10,250,1,1,,2,5,1,10,200", "",
       "Input Validity...: One or more input values are missing."},
      {"decimal comma", "sop,20,2000,100,10,250,1,\"1,5\",0.1,2,5,1,10,200",
       "x: line 2, column Nch: \"1,5\" is not wholly a number; read as 1\n",
       "No. of orders per batch...: Column Nch holds \"1,5\", which is not wholly a number (it reads as 1)."},
      {"letters after a number", "sop,20abc,2000,100,10,250,1,1,0.1,2,5,1,10,200",
       "x: line 2, column I: \"20abc\" is not wholly a number; read as 20\n",
       "No. of aisles...: Column I holds \"20abc\", which is not wholly a number (it reads as 20)."},
      {"a NUL ends a number", "sop,20,2000,100,10,250,1,1,0.1,2,\"1" + std::string(1, '\0') + " 00\",1,10,200",
       "x: line 2, column n: \"1\\x00 00\" is not wholly a number; read as 1\n",
       "Avg. no. of SKUs/order...: Column n holds \"1\\x00 00\", which is not wholly a number (it reads as 1)."},
      {"two fields", "pas,20,\"100,5\",100,10,250,1,1,0.1,2,5,1,10,2e",
       "x: line 2, column S: \"100,5\" is not wholly a number; read as 100\n"
       "x: line 2, column Nw: \"2e\" is not wholly a number; read as 2\n",
       "No. of SKUs in system...: Column S holds \"100,5\", which is not wholly a number (it reads as 100)."},
      {"a failing box comes first", "sop,200x,2000,100,10,250,1,1,0.1,2,5,1,10,200",
       "x: line 2, column I: \"200x\" is not wholly a number; read as 200\n",
       "No. of aisles...: Should be an integer from 1 to 100."},
      {"a hidden box is not read", "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,n/a", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case runs twice, once lenient and once strict, on fresh streams so that warnings from
    // one run do not reach the other.
    for (const bool strict : {false, true}) {
      std::istringstream in(kHeader + c.row + "\n");
      std::ostringstream out;
      std::ostringstream warnings;
      // The options are strict, the warning stream, and the prefix placed before each warning
      // line.
      const auto summary = table::runBatch(in, out, OutputMode::Csv, {strict, &warnings, "x: "});
      ASSERT_FALSE(summary.fatal) << *summary.fatal;
      const auto row = outputRow(out.str(), 1);
      ASSERT_EQ(row.size(), kColumns);
      if (strict) {
        EXPECT_EQ(warnings.str(), "");
        EXPECT_EQ(row[kError], c.error);
      } else {
        EXPECT_EQ(warnings.str(), c.warnings);
        // summary.warnings counts one per warning line written.
        EXPECT_EQ(summary.warnings, static_cast<std::uint64_t>(std::count(c.warnings.begin(), c.warnings.end(), '\n')));
        // In lenient mode a row fails only when its strict failure is something other than the
        // not-wholly-a-number message, for example a missing value or a range check.
        EXPECT_EQ(row[kError].empty(), c.error.find(": Column ") != std::string::npos || c.error.empty());
      }
    }
  }
}

// Exit code 0 when no row failed, including a header with no rows; 1 when any row failed; fatal
// input gives 2 and is checked elsewhere.
TEST(Input, ExitCodes) {
  const std::string good = "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n";
  const std::string bad = "sop,0,2000,100,10,250,1,1,0.1,2,5,1,10,200\n";
  EXPECT_EQ(table::exitCode(runOn(kHeader).summary), 0);
  EXPECT_EQ(table::exitCode(runOn(kHeader + good + good).summary), 0);
  // A bad row in the middle does not stop the batch: all three rows are processed and only one
  // counts as failed.
  EXPECT_EQ(table::exitCode(runOn(kHeader + good + bad + good).summary), 1);
  const BatchRun r = runOn(kHeader + good + bad + good);
  EXPECT_EQ(r.summary.rows, 3u);
  EXPECT_EQ(r.summary.failedRows, 1u);
}

TEST(Panes, TheTextsThePanesPrint) {
  const BatchRun r = runOn(kHeader +
                               "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                               "sop,0,2000,100,10,250,1,1,0.1,2,5,1,10,200\n",
                           OutputMode::Panes);
  // A failing row in pane mode prints a single error line with the box title and message, with no
  // intermediate or final lines.
  EXPECT_EQ(r.out,
            "row|2|5\n"
            "intermediate|Parameter p of positive binomial|0.002483\n"
            "intermediate|No. of aisles in one zone| 20 \n"
            "intermediate|No. of SKUs/wave|1000.0\n"
            "intermediate|No. of SKUs/wave/zone|1000.0\n"
            "final|Serpentine travel time (min)|8.78\n"
            "final|Total extract time (min)|200.0\n"
            "final|Total labor time per order (min)|208.78\n"
            "final|Orders processed per hour...|57.5\n"
            "row|3|1\n"
            "error|No. of aisles...|Should be an integer from 1 to 100.\n");
}

}  // namespace

// A row the model cannot stand behind: written as computed, with its note
// last, in both output modes, and counted.
TEST(Notes, TheNoteComesLastInBothModes) {
  // Four zones with 7 pickers give a negative main-aisle time, while the second row, with 3 zones
  // and 9 pickers, stays in range.
  const std::string row = "sop-zoning,20,3000,100,10,250,4,1,0.1,2,5,1,7,200\n";
  const std::string note =
      "Main-aisle travel time is negative: fewer than one aisle visit per zone tour is outside the model's range; "
      "use fewer zones or larger batches.";
  const BatchRun csv = runOn(kHeader + row + "sop-zoning,20,3000,100,10,250,3,1,0.1,2,5,1,9,200\n");
  EXPECT_EQ(csv.summary.failedRows, 0u);
  // A noted row is counted in notedRows and not in failedRows, so the exit code stays 0 and the
  // error cell stays empty.
  EXPECT_EQ(csv.summary.notedRows, 1u);
  EXPECT_EQ(table::exitCode(csv.summary), 0);
  const auto noted = outputRow(csv.out, 1);
  ASSERT_EQ(noted.size(), kColumns);
  EXPECT_EQ(noted[kError], "");
  EXPECT_EQ(noted[kColumns - 1], note);
  EXPECT_EQ(outputRow(csv.out, 2)[kColumns - 1], "");
  const BatchRun panes = runOn(kHeader + row, OutputMode::Panes);
  // In pane mode the note follows the last final line as a note| line.
  EXPECT_TRUE(panes.out.ends_with("final|Orders processed / hr / picker|49.8\nnote|" + note + "\n")) << panes.out;
}
