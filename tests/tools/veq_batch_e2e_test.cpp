// Runs the built veq-batch program as a user would and checks what it prints
// and how it exits.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "program.h"

namespace {

using veq::testing::tempPath;
using veq::testing::writeInput;
using Result = veq::testing::ProgramResult;

// The arguments are one string in shell syntax: the tests wrap paths in single quotes, redirect
// standard input with < and <&-, and build bytes with $(printf ...). So any path or value added
// here must be quoted the same way.
Result runBatch(const std::string& arguments) { return veq::testing::runProgram("veq-batch", arguments); }

const std::string kHeader = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";

// Output rows as maps from column name to text.
std::vector<std::map<std::string, std::string>> rows(const std::string& csv) {
  // Parses the tool's standard output back into named rows, so tests can check columns by name and
  // not by position.
  std::istringstream in(csv);
  veq::format::CsvReader reader(in);
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> result;
  // The loop reads until next() yields anything other than a record, so a reading error ends
  // parsing quietly. The row count checked by the caller then shows the problem.
  while (std::holds_alternative<veq::format::CsvRecord>(reader.next())) {
    // The first record with at least one field becomes the column names. A header with zero fields
    // leaves names empty, so the next record would be taken as the header.
    if (names.empty()) {
      // Only the first fieldCount() entries of fields() belong to the current record, so the copy
      // stops there.
      names.assign(reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
      continue;
    }
    std::map<std::string, std::string> row;
    // Fields beyond the header's width are dropped, and a short row simply lacks the trailing
    // keys. A later at() on such a key throws, which fails the test.
    for (std::size_t i = 0; i < reader.fieldCount() && i < names.size(); ++i) row[names[i]] = reader.fields()[i];
    result.push_back(row);
  }
  return result;
}

// One numeric check on a result column: the text is parsed and compared within tolerance. A
// tolerance of 0 demands an exact read-back.
struct Expected {
  const char* column;
  double value;
  double tolerance;  // half a unit of the last digit given
};

// Each expected column must be present and non-empty before its number is compared. An empty cell
// would otherwise parse as 0 and could pass a check near zero.
void expectValues(const std::map<std::string, std::string>& row, std::initializer_list<Expected> values) {
  for (const Expected& e : values) {
    SCOPED_TRACE(e.column);
    const auto it = row.find(e.column);
    ASSERT_NE(it, row.end());
    ASSERT_FALSE(it->second.empty());
    // strtod reads the leading number and ignores any trailing text, so "1." and "1" both read as
    // 1.
    EXPECT_NEAR(std::strtod(it->second.c_str(), nullptr), e.value, e.tolerance);
  }
}

// One row per strategy kind, all with the same inputs. Only the swp row has Nch = 10 where the
// other two have 1, which is why its per-order and per-batch times differ.
TEST(VeqBatch, WorkedExamplesComeOutAsGiven) {
  const std::string input = writeInput("examples.csv", kHeader +
                                                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                           "swp,20,2000,100,10,250,1,10,0.1,2,5,1,10,200\n"
                                                           "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  // A single file argument is given, so the program reads rows from the CSV path.
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 3u);

  // The expected values are consistent with one another. Pick-aisle 1.974400 plus main-aisle
  // 1.247680 gives travel 3.222081. Adding retrieval 1.006981 gives 4.229062 per batch, which is
  // also the per-order time because Nch is 1. Then 60 / 4.229062 = 14.1875 per picker, and with
  // Npick = 10 that makes 141.875 per hour.
  expectValues(out[0], {{"p", 0.0024827, 5e-8},
                        {"aislesPerZone", 20, 0},
                        {"s", 100, 0},
                        {"q", 0.997517, 5e-7},
                        {"theta", 0.993067, 5e-7},
                        {"alpha", 0.220089, 5e-7},
                        {"pickAisleTime", 1.974400, 5e-7},
                        {"mainAisleTime", 1.247680, 5e-7},
                        {"travelTime", 3.222081, 5e-7},
                        {"retrievalTime", 1.006981, 5e-7},
                        {"laborTimePerBatch", 4.229062, 5e-7},
                        {"laborTimePerOrder", 4.229062, 5e-7},
                        {"ordersPerHour", 141.875, 5e-4},
                        {"ordersPerHourPerPicker", 14.1875, 5e-5}});
  EXPECT_EQ(out[0].at("error"), "");

  // 7.563862 + 1.513089 + 10 = 19.076951 per batch. Dividing by Nch = 10 gives 1.907695 per order.
  // Then 60 / 1.907695 = 31.4516, times Npick = 10, gives 314.516.
  expectValues(out[1], {{"p", 0.025, 0},
                        {"passes", 1, 0},
                        {"theta", 1, 0},
                        {"alpha", 0.920483, 5e-7},
                        {"pickAisleTime", 7.563862, 5e-7},
                        {"mainAisleTime", 1.513089, 5e-7},
                        {"retrievalTime", 10, 1e-12},
                        {"laborTimePerBatch", 19.076951, 5e-7},
                        {"laborTimePerOrder", 1.907695, 5e-7},
                        {"ordersPerHour", 314.516, 5e-4},
                        {"ordersPerHourPerPicker", 31.4516, 5e-5}});

  // Travel 8.78 plus retrieval 200 gives 208.78, and 60 × 200 / 208.78 = 57.4768. Nothing from the
  // aisle-travel model is expected here.
  expectValues(out[2], {{"p", 0.0024827, 5e-8},
                        {"aislesPerZone", 20, 0},
                        {"skusPerWave", 1000, 0},
                        {"skusPerWaveZone", 1000, 0},
                        {"travelTime", 8.78, 1e-12},
                        {"retrievalTime", 200, 1e-12},
                        {"laborTimePerBatch", 208.78, 1e-12},
                        {"ordersPerHour", 57.4768, 5e-5}});
  // For this kind, some result columns are written as empty cells rather than numbers.
  EXPECT_EQ(out[2].at("theta"), "");
  EXPECT_EQ(out[2].at("ordersPerHourPerPicker"), "");
}

// Rows with an error are still written with the error in their own column, and processing goes on.
// Exit 1 signals that at least one row failed.
TEST(VeqBatch, BadRowsAreWrittenAndExitWithOne) {
  const std::string input = writeInput("bad_rows.csv", kHeader +
                                                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                           "sop,-20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                           "swp,20,5,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,,200\n"
                                                           "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  // The three bad rows are a negative I, a row that fails the input validity check, and a row with
  // an empty Npick. Together they give the "3 of 5".
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "veq-batch: 3 of 5 rows have an error\n");
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 5u);
  // The first and last rows are valid, and their error cell must be the empty string, not missing.
  const char* errors[] = {"", "No. of aisles...: Should be an integer from 1 to 100.",
                          "Input Validity...: One or more input values are missing.",
                          "Input Validity...: One or more input values are missing.", ""};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].at("error"), errors[i]) << "row " << i;
  // The message with a comma survives the round trip through CSV quoting.
  const Result comma =
      runBatch("'" + writeInput("comma.csv", kHeader + "sop,20,0,100,10,250,1,1,0.1,2,5,1,10,200\n") + "'");
  // The message contains a comma, so the writer must quote it. The search string includes the
  // quotes and the trailing empty column to prove the cell boundaries.
  EXPECT_NE(comma.out.find(",\"No. of SKUs in system...: Should be an iteger from 10 to 20,000.\",\n"),
            std::string::npos)
      << comma.out;
}

// A row with the wrong field count is not an error row but a fatal format error. Reading stops
// with exit 2 at that line.
TEST(VeqBatch, AMalformedLineStopsWithTwoAndNamesTheLine) {
  const std::string input = writeInput("malformed.csv", kHeader +
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10\n"
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "veq-batch: " + input + ": line 3: expected 14 fields, found 13\n");
  // The valid row before the malformed line was already written, so output is streamed row by row
  // rather than held back until the end.
  EXPECT_EQ(rows(r.out).size(), 1u);  // the rows before it are written
}

// "-" names standard input, and --panes switches the output from CSV to pipe-separated lines. Each
// line gives a section, a label and a value formatted as displayed.
TEST(VeqBatch, ReadsStandardInputAndPrintsPanes) {
  const std::string input = writeInput("stdin.csv", kHeader + "swp,20,2000,100,10,250,1,10,0.1,2,5,1,10,200\n");
  // The redirection feeds the file through standard input, so no path appears in the output.
  const Result r = runBatch("--panes - <'" + input + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "row|2|3\n"
            "intermediate|Parameter p of positive binomial|0.025\n"
            "intermediate|No. of aisles in one zone| 20 \n"
            "intermediate|Value of small s| 100 \n"
            "intermediate|Value of small q|0.975\n"
            "intermediate|theta - fr. of non-empty orders|1.\n"
            "intermediate|alpha|0.920483\n"
            "final|Pick-aisle travel time (min)|7.5639\n"
            "final|Main-aisle travel time (min)|1.5131\n"
            "final|Total travel time (min)|9.077\n"
            "final|Total retrieval time (min)|10.\n"
            "final|Total labor time per batch (min)|19.077\n"
            "final|Total labor time per order (min)|1.9077\n"
            "final|Orders processed per hour...|314.5\n"
            "final|Orders processed / hr / picker|31.5\n");
}

// Each case checks the exit code and a substring of each stream. An empty expected substring
// always matches, so it leaves that stream unchecked.
TEST(VeqBatch, CommandLine) {
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string outContains;
    std::string errContains;
  };
  // The missing-file and directory cases expect the system's error text after the path. The
  // closed-stdin case uses the shell's <&- to start the program with descriptor 0 closed.
  const Case cases[] = {
      {"help", "--help", 0, "--panes", ""},
      {"version", "--version", 0, "veq-batch 2.0.0", ""},
      {"no file", "", 2, "", "file"},
      {"unknown option", "--fast x.csv", 2, "", "--fast"},
      {"missing file", "'" + tempPath("does_not_exist.csv") + "'", 2, "",
       "cannot open " + tempPath("does_not_exist.csv") + ": No such file or directory"},
      {"empty file", "'" + writeInput("empty.csv", "") + "'", 2, "", "line 1: no header"},
      {"a directory", "'" + testing::TempDir() + "'", 2, "", ": Is a directory"},
      {"closed standard input", "- <&-", 2, "", "veq-batch: standard input is closed\n"},
      {"strict reading",
       "--strict '" + writeInput("strict.csv", kHeader + "sop,20,2000,100,10,250,1,\"1,5\",0.1,2,5,1,10,200\n") + "'",
       1,
       ",\"No. of orders per batch...: Column Nch holds \"\"1,5\"\", which is not wholly a number (it reads as "
       "1).\",\n",
       "1 of 1 row has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // find returns npos only if the substring is absent. An empty outContains matches at position
    // 0.
    EXPECT_NE(r.out.find(c.outContains), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
  }
}

// A field with trailing non-numeric text is read by its leading number with a warning on standard
// error. The row still succeeds and the exit code stays 0.
TEST(VeqBatch, WarnsOfFieldsThatAreNotWhollyANumber) {
  const std::string input = writeInput("warn.csv", kHeader + "sop,20abc,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 0);
  // The warning names the file, the line (2, the first data row), the column from the header, and
  // the value read.
  EXPECT_EQ(r.err, "veq-batch: " + input + ": line 2, column I: \"20abc\" is not wholly a number; read as 20\n");
}

// An endless line stops at the record limit with the right
// line, without the memory growing with the line.
TEST(VeqBatch, AnEndlessLineStopsWithinBoundedMemory) {
  // 3 << 20 is 3,145,728 NUL bytes with no line end, three times the limit of 1,048,576 named in
  // the expected message. The tool must stop before reading the whole line.
  const std::string zeros = writeInput("zeros.csv", kHeader + std::string(3 << 20, '\0'));
  struct Case {
    std::string arguments;
    std::string err;
  };
  // Both a named file and standard input must hit the same limit. The stdin case reports "standard
  // input" in place of a path.
  const Case cases[] = {
      {"'" + zeros + "'", "veq-batch: " + zeros + ": line 2: the record is longer than 1048576 characters\n"},
      {"- <'" + zeros + "'", "veq-batch: standard input: line 2: the record is longer than 1048576 characters\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
  }
  // The 3 MiB file is removed before the memory check so it does not linger in the temporary
  // directory.
  std::remove(zeros.c_str());
  rusage usage{};
  // RUSAGE_CHILDREN covers only terminated children that have been waited for, and ru_maxrss is
  // the largest of them. Children from earlier tests in this process count too, so the 100 MiB
  // bound holds for all of them.
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak of any child, in KiB";
}

// The scenarios file ships in the source tree, found through the VEQ_SOURCE_DIR environment
// variable. The test fails at once if that variable is unset.
TEST(VeqBatch, TheShippedExampleRuns) {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const Result r = runBatch("'" + std::string(source) + "/examples/scenarios.csv'");
  // Five valid rows and one deliberately bad last row give exit 1.
  EXPECT_EQ(r.exitCode, 1);  // it shows one bad row on purpose
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[5].at("error"), "No. of aisles...: Should be an integer from 1 to 100.");
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].at("error"), "") << "row " << i;
}

// A run of .dat files must print exactly what the same inputs typed as CSV rows print, in both
// output modes.
TEST(VeqBatch, InputDataFilesRunAsTheSameRowsTypedInCsv) {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string example = "'" + std::string(source) + "/examples/swp-zoning.dat'";
  // The data file has a heading line followed by one value per line in the fourteen-column order,
  // with CRLF line ends and padding spaces around each value. So pas.dat stands for the second CSV
  // row.
  const std::string pas = writeInput("pas.dat",
                                     "Win VEQ Data File:\r\n 6 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n"
                                     " 250 \r\n 3 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n 1 \r\n 150 \r\n");
  // Empty cells stand for inputs a kind does not use: Nw in the first row, Npick in the second.
  const std::string csv = writeInput("same.csv", kHeader +
                                                     "4,20,2000,100,10,250,4,10,.1,2,5,1,12,\n"
                                                     "6,20,2000,100,10,250,3,1,.1,2,5,1,,150\n");
  // The mode string is prepended directly, so "--panes " carries its own trailing space.
  for (const char* mode : {"", "--panes "}) {
    SCOPED_TRACE(mode);
    const Result files = runBatch(mode + example + " '" + pas + "'");
    const Result typed = runBatch(mode + ("'" + csv + "'"));
    EXPECT_EQ(files.exitCode, 0) << files.err;
    // Outputs are compared whole, covering the order of rows, numeric formatting and the pane
    // layout.
    EXPECT_EQ(files.out, typed.out);
    EXPECT_EQ(files.err, "");
  }
  // The example file alone gives one row, whose Nz reads back as the text "4".
  const Result one = runBatch(example);
  EXPECT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(rows(one.out).size(), 1u);
  EXPECT_EQ(rows(one.out)[0].at("Nz"), "4");
}

// All data files are checked before any row runs. One bad file means no output at all and exit 2.
TEST(VeqBatch, AWrongInputDataFileStopsBeforeAnyRunNamingFileAndLine) {
  const std::string good =
      writeInput("good.dat", "Win VEQ Data File:\n1\n20\n2000\n100\n10\n250\n1\n1\n.1\n2\n5\n1\n10\n");
  const std::string bad =
      writeInput("bad.dat", "Win VEQ Data File:\n1\n20\n2000\n9999\n10\n250\n1\n1\n.1\n2\n5\n1\n10\n");
  const Result r = runBatch("'" + good + "' '" + bad + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "veq-batch: " + bad +
                ": line 5: \"9999\" does not fit \"Length of aisle (ft)\": Should be a real number from 0 to 5000.\n");
  // A .csv name among .dat files is opened like any other input. It does not exist, so the open
  // fails and the run stops with exit 2.
  const Result csvAmongFiles = runBatch("'" + good + "' '" + good + ".csv'");
  EXPECT_EQ(csvAmongFiles.exitCode, 2);
  EXPECT_NE(csvAmongFiles.err.find("cannot open " + good + ".csv"), std::string::npos) << csvAmongFiles.err;
}

// A sweep generates rows from ranges instead of reading files. Nz 1:5 gives 5 values, Nch 2:20:2
// gives 10 and Npick 5:20:5 gives 4, so there are 5 × 10 × 4 = 200 combinations, matching the
// count on standard error.
TEST(VeqBatch, SweepsWriteTheBestRows) {
  const Result r = runBatch(
      "--kind swp-zoning --sweep Nz=1:5 --sweep Nch=2:20:2 --sweep Npick=5:20:5 "
      "--where 'ordersPerHour>=400' --top 3 --by Npick --min --jobs 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Not a terminal: no progress line; the rows the model cannot stand behind are counted.
  EXPECT_EQ(r.err,
            "veq-batch: 80 of 200 rows have a note: the model cannot stand behind their numbers; --top "
            "ranks none of them\n");
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 3u);
  // The top three by fewest Npick among rows with at least 400 orders an hour. Ties on Npick = 10
  // appear in ascending order of Nz, then Nch.
  const char* expected[3][3] = {{"1", "20", "10"}, {"2", "10", "10"}, {"2", "12", "10"}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The kind column reads back as the number "4" even though the sweep named swp-zoning.
    EXPECT_EQ(out[i].at("kind"), "4");
    EXPECT_EQ(out[i].at("Nz"), expected[i][0]);
    EXPECT_EQ(out[i].at("Nch"), expected[i][1]);
    EXPECT_EQ(out[i].at("Npick"), expected[i][2]);
    EXPECT_GE(std::strtod(out[i].at("ordersPerHour").c_str(), nullptr), 400);
  }
}

// Which design reaches 300 orders an hour with the fewest pickers: not 4
// zones with 7 pickers, whose main-aisle time is negative, but 3 zones with 9.
TEST(VeqBatch, TheBestDesignsAreOnesTheModelCanStandBehind) {
  // Nz 1:10 by Npick 1:30 gives 300 combinations. --set fixes S at 3000 for all of them.
  const std::string query =
      "--kind sop-zoning --set S=3000 --sweep Nz=1:10 --sweep Npick=1:30 "
      "--where 'ordersPerHour>=300' --top 5 --by Npick --min";
  const Result r = runBatch(query);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 5u);
  // Ranking skips rows with a note, so the best design is 3 zones with 9 pickers rather than the
  // implausible 4 with 7.
  EXPECT_EQ(out[0].at("Nz"), "3");
  EXPECT_EQ(out[0].at("Npick"), "9");
  EXPECT_EQ(out[0].at("ordersPerHour").substr(0, 5), "315.8");
  for (const auto& row : out) EXPECT_EQ(row.at("note"), "");
  EXPECT_NE(r.err.find("rows have a note: the model cannot stand behind their numbers; --top ranks none of them\n"),
            std::string::npos)
      << r.err;

  // --keep-implausible lets noted rows rank, so the 4-zone, 7-picker row with a negative
  // main-aisle time comes first and carries its note.
  const Result all = runBatch(query + " --keep-implausible");
  EXPECT_EQ(all.exitCode, 0) << all.err;
  const auto kept = rows(all.out);
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].at("Nz"), "4");
  EXPECT_EQ(kept[0].at("Npick"), "7");
  EXPECT_EQ(kept[0].at("ordersPerHour").substr(0, 5), "348.7");
  EXPECT_EQ(kept[0].at("note"),
            "Main-aisle travel time is negative: fewer than one aisle visit per zone tour is outside the model's "
            "range; use fewer zones or larger batches.");
  // When noted rows may rank, the warning that --top ranks none of them is not printed.
  EXPECT_EQ(all.err.find("--top ranks none"), std::string::npos) << all.err;
}

// Checks how --top and --jobs text is parsed. The sweep gives only two rows, so even the largest
// allowed --top is quick.
TEST(VeqBatch, TopIsBoundedAndJobsAreCapped) {
  const std::string sweep = "--kind sop --sweep Nz=1:2 --by Npick ";
  struct Case {
    std::string arguments;
    int exitCode;
    std::string err;
  };
  // Counts above 1,000,000 get this message. The two largest values exceed
  // 18,446,744,073,709,551,615, and they must still be echoed whole rather than wrapped or
  // saturated.
  const std::string limit = " rows would not fit the limit of 1,000,000 kept rows (";
  // Negative and exponent forms fail the whole-number rule. Zero passes parsing but is below the
  // minimum, so it gets its own sentence.
  const Case cases[] = {
      {"--top -1", 2, "veq-batch: --top: \"-1\" is not a whole number from 1 to 1,000,000\n"},
      {"--top 1e3", 2, "veq-batch: --top: \"1e3\" is not a whole number from 1 to 1,000,000\n"},
      {"--top 0", 2, "veq-batch: --top: the number of rows must be at least 1\n"},
      {"--top 18446744073709551616", 2, "veq-batch: --top: 18446744073709551616" + limit},
      {"--top 99999999999999999999999", 2, "veq-batch: --top: 99999999999999999999999" + limit},
      {"--top 1000001", 2, "veq-batch: --top: 1000001" + limit},
      {"--top 1000000", 0, ""},
      {"--top 2 --jobs 100000", 0, "veq-batch: --jobs 100000 is more than the "},
      {"--top 2 --jobs 0", 2, "--jobs"},
      {"--top 2 --keep-implausible", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = runBatch(sweep + c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // No message may mention TBB, in any of these cases.
    EXPECT_EQ(r.err.find("TBB"), std::string::npos) << r.err;
  }
  // An oversized --jobs is accepted with a warning that reports the cores available and the number
  // used instead.
  EXPECT_NE(runBatch(sweep + "--top 2 --jobs 100000").err.find("cores available; using "), std::string::npos);
  // --keep-implausible without --top and --by is refused.
  EXPECT_EQ(runBatch("--kind sop --keep-implausible").exitCode, 2);
}

// --set and a --sweep list read their texts as the CSV path does: the same
// warning, and with --strict the same error.
TEST(VeqBatch, SweepTextsAreReadAsFieldsAre) {
  // Text from --set and from a --sweep list goes through the same field reader as CSV cells, so
  // "1,5" reads as 1 and "20abc" as 20, each with one warning.
  const Result r = runBatch("--kind sop --set 'd=1,5' --sweep 'I=20abc,30'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err,
            "veq-batch: --set d=1,5, column d: \"1,5\" is not wholly a number; read as 1\n"
            "veq-batch: --sweep I=20abc,30, column I: \"20abc\" is not wholly a number; read as 20\n");
  const Result strict = runBatch("--kind sop --set 'd=1,5' --sweep 'I=20abc,30' --strict");
  EXPECT_EQ(strict.exitCode, 1);
  const auto out = rows(strict.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].at("error"),
            "No. of aisles...: Column I holds \"20abc\", which is not wholly a number (it reads as 20).");
  EXPECT_EQ(out[1].at("error"),
            "Lenght of aisle...: Column d holds \"1,5\", which is not wholly a number (it reads as 1).");
  // Ranges are decimal by construction: no warning.
  EXPECT_EQ(runBatch("--kind sop --sweep c=0.1:0.3:0.1").err, "");
}

// Pipes, devices and directories are refused by file type, all with exit 2.
TEST(VeqBatch, OnlyRegularFilesAreInputs) {
  const std::string fifo = tempPath("veq_batch.fifo");
  std::remove(fifo.c_str());
  // The FIFO is created fresh, after removing any left over from an earlier run, so mkfifo must
  // succeed.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string arguments;
    std::string err;
  };
  const std::string advice = "; give a file, or - to read standard input\n";
  // With several arguments the first bad one stops the run, so /dev/null is reported before the
  // FIFO is reached.
  const Case cases[] = {
      {"'" + fifo + "'", "veq-batch: cannot open " + fifo + ": not a regular file (a pipe)" + advice},
      {"/dev/zero", "veq-batch: cannot open /dev/zero: not a regular file (a device)" + advice},
      {"/dev/null '" + fifo + "'", "veq-batch: cannot open /dev/null: not a regular file (a device)" + advice},
      {"'" + testing::TempDir() + "'", ": Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // A pipe without a writer would block an open: the tool must not open it.
    const Result r = runBatch("--jobs 1 " + c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // The FIFO is removed once no case needs it, so later runs start clean.
  std::remove(fifo.c_str());
  // Standard input stays available.
  const Result piped =
      runBatch("- <'" + writeInput("stdin.csv", kHeader + "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n") + "'");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(rows(piped.out).size(), 1u);
}

// Bytes outside printable text appear in messages as \x with two uppercase hex digits. Valid UTF-8
// passes through unchanged.
TEST(VeqBatch, MessagesEscapeBytesThatAreNotPrintable) {
  // printf builds the bytes 0x01 and 0xFF. The message shows them as \x01 and \xFF inside both the
  // option echo and the quoted value.
  const Result where = runBatch("--kind sop --where \"$(printf 'I>=\\001\\377')\"");
  EXPECT_EQ(where.exitCode, 2);
  EXPECT_EQ(where.err, "veq-batch: --where 'I>=\\x01\\xFF': \"\\x01\\xFF\" is not a number\n");
  // --where accepts decimal numbers only, so a hex literal is refused.
  const Result hex = runBatch("--kind sop --where 'I>=0x10'");
  EXPECT_EQ(hex.exitCode, 2);
  EXPECT_EQ(hex.err, "veq-batch: --where 'I>=0x10': \"0x10\" is not a number\n");
  // A file name with an escape sequence must not reach the terminal raw. ESC appears as \x1B.
  const Result name = runBatch("\"$(printf 'x\\033[2J\\377.csv')\"");
  EXPECT_EQ(name.exitCode, 2);
  EXPECT_EQ(name.err, "veq-batch: cannot open x\\x1B[2J\\xFF.csv: No such file or directory\n");
  const Result utf8 = runBatch("--kind sop --by Größe --top 1");
  EXPECT_NE(utf8.err.find("no column \"Größe\""), std::string::npos) << utf8.err;
}

// Each case is a usage error caught before any row is written: exit 2 and no output at all.
TEST(VeqBatch, BadSweepsAndSelectionsStopBeforeAnyRow) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string err;
  };
  // A real CSV input, used to combine a file with sweep-only or ranking options.
  const std::string input =
      "'" + writeInput("sweep_bad.csv", kHeader + "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n") + "'";
  // 1000 × 1000 × 101 is 101,000,000, above the 100,000,000 allowed without --yes. Four ranges of
  // 1,000,000 values give 10^24 combinations, more than a 64-bit count holds, so even --yes is
  // refused.
  const Case cases[] = {
      {"unknown name", "--kind sop --sweep Speed=1:2",
       "veq-batch: --sweep Speed=1:2: unknown name \"Speed\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, "
       "Npick, Nw)\n"},
      {"empty range", "--kind sop --sweep c=", "veq-batch: --sweep c=: no values given\n"},
      {"reversed range", "--kind sop --sweep c=0.5:0.1",
       "veq-batch: --sweep c=0.5:0.1: the range is reversed: TO \"0.1\" is below FROM \"0.5\"\n"},
      {"zero step", "--kind sop --sweep c=0.1:0.5:0",
       "veq-batch: --sweep c=0.1:0.5:0: the step \"0\" must be above zero\n"},
      {"negative step", "--kind sop --sweep I=1:5:-1",
       "veq-batch: --sweep I=1:5:-1: the step \"-1\" must be above zero\n"},
      {"no kind", "--sweep Nz=1:3",
       "veq-batch: --kind: a strategy kind is needed (sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)\n"},
      {"too many combinations", "--kind sop --sweep I=1:1000 --sweep S=1:1000 --sweep d=1:101",
       "veq-batch: the sweep has 101,000,000 combinations; add --yes to run more than 100,000,000\n"},
      {"uncountable", "--kind sop --yes --sweep I=1:1e6 --sweep S=1:1e6 --sweep d=1:1e6 --sweep a=1:1e6",
       "veq-batch: the sweep has more combinations than can be counted\n"},
      {"column of --by", "--kind sop --top 3 --by speed",
       "veq-batch: --by: no column \"speed\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw, p, passes, "
       "aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, pickAisleTime, mainAisleTime, travelTime, "
       "retrievalTime, laborTimePerBatch, laborTimePerOrder, ordersPerHour, ordersPerHourPerPicker)\n"},
      {"column of --where", input + " --where 'speed>1'",
       "veq-batch: --where 'speed>1': no column \"speed\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw, "
       "p, passes, aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, pickAisleTime, mainAisleTime, "
       "travelTime, retrievalTime, laborTimePerBatch, laborTimePerOrder, ordersPerHour, ordersPerHourPerPicker)\n"},
      {"not a comparison", "--kind sop --where 'Nz~2'",
       "veq-batch: --where 'Nz~2': expected COLUMN, a comparison (>=, >, <=, <, ==, !=) and a number\n"},
      {"top without by", "--kind sop --top 3", "veq-batch: --top N and --by COLUMN go together\n"},
      {"top of none", "--kind sop --top 0 --by Nz", "veq-batch: --top: the number of rows must be at least 1\n"},
      {"min without top", input + " --min", "veq-batch: --min and --max go with --top and --by\n"},
      {"file and sweep", input + " --kind sop",
       "veq-batch: give either files or a sweep (--kind, --set, --sweep), not both\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // A --jobs of 0 is refused. Only the option name is checked in the message.
  const Result jobs = runBatch("--kind sop --jobs 0");
  EXPECT_EQ(jobs.exitCode, 2);
  EXPECT_EQ(jobs.out, "");
  EXPECT_NE(jobs.err.find("--jobs"), std::string::npos) << jobs.err;
}

// Every count option takes its text by one rule: a negative, partial or too
// large count stops with exit 2 and a sentence, never wraps.
TEST(VeqBatch, CountOptionsRefuseWhatIsNotACountInOneSentence) {
  // Each count option has its own range. --jobs and --seed allow up to 18,446,744,073,709,551,615,
  // --simulate up to 9,223,372,036,854,775,807, and --top up to 1,000,000.
  const std::string sweep = "--kind sop --sweep Nz=1:2 ";
  const std::string any = " is not a whole number from ";
  struct Case {
    std::string arguments;
    std::string err;
  };
  // For --simulate, any negative value, however large, gets the "at least 1" sentence, while a
  // fraction or a value past the maximum gets the range sentence. For --jobs, 0 and -1 both get
  // the range sentence.
  const Case cases[] = {
      {"--jobs -1", "veq-batch: --jobs: \"-1\"" + any + "1 to 18,446,744,073,709,551,615\n"},
      {"--jobs 0", "veq-batch: --jobs: \"0\"" + any + "1 to 18,446,744,073,709,551,615\n"},
      {"--jobs 2x", "veq-batch: --jobs: \"2x\"" + any + "1 to 18,446,744,073,709,551,615\n"},
      {"--jobs 18446744073709551616",
       "veq-batch: --jobs: \"18446744073709551616\"" + any + "1 to 18,446,744,073,709,551,615\n"},
      {"--simulate -1", "veq-batch: --simulate: the number of batches must be at least 1\n"},
      {"--simulate -18446744073709551617", "veq-batch: --simulate: the number of batches must be at least 1\n"},
      {"--simulate 0", "veq-batch: --simulate: the number of batches must be at least 1\n"},
      {"--simulate 1.5", "veq-batch: --simulate: \"1.5\"" + any + "1 to 9,223,372,036,854,775,807\n"},
      {"--simulate 18446744073709551615",
       "veq-batch: --simulate: \"18446744073709551615\"" + any + "1 to 9,223,372,036,854,775,807\n"},
      {"--simulate 2 --seed -1", "veq-batch: --seed: \"-1\"" + any + "0 to 18,446,744,073,709,551,615\n"},
      {"--top -1 --by p", "veq-batch: --top: \"-1\"" + any + "1 to 1,000,000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = runBatch(sweep + c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // The output must not depend on the number of worker threads, including row order.
  const Result one = runBatch(sweep + "--jobs 1");
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, runBatch(sweep + "--jobs 2").out);
}

// A row whose simulation was refused has an error and never ranks, whichever
// column ranks; the counts on standard error take their plural forms.
TEST(VeqBatch, ARowWhoseSimulationWasRefusedNeverRanks) {
  // Only Nz = 20 survives ranking, even though p is a column the simulation refusal does not
  // touch.
  const Result r = runBatch("--kind pas --sweep Nz=20,21 --simulate 1 --routing return --top 3 --by p");
  EXPECT_EQ(r.exitCode, 1);
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].at("Nz"), "20");
  EXPECT_EQ(out[0].at("error"), "");
  // With one erroneous row the verb is "has"; with several it is "have", as in "3 of 5 rows have".
  EXPECT_EQ(r.err, "veq-batch: 1 of 2 rows has an error\n");
  // Without --top both rows are written, and the refused one carries its error.
  const Result all = runBatch("--kind pas --sweep Nz=20,21 --simulate 1 --routing return");
  const auto both = rows(all.out);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[1].at("error"), "");
  // When the only row has an error, ranking yields nothing, and the error count still goes to
  // standard error.
  const Result none = runBatch("--kind pas --sweep Nz=21 --simulate 1 --top 3 --by simTravelTime");
  EXPECT_EQ(rows(none.out).size(), 0u);
  EXPECT_EQ(none.err, "veq-batch: 1 of 1 row has an error\n");
}

// --profile on the excerpt of a real order history: its figures as counted
// by hand from the file, the means as the quotients of its totals.
namespace orders_profile {

// EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A missing variable still builds a path, which then fails to open.
std::string excerpt() {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  return std::string(source ? source : "") + "/tests/data/orders/online-retail-excerpt.csv";
}

// The rows left out of the excerpt, as standard error reports them.
std::string leftOutLines(const std::string& shown) {
  // Every line carries the same prefix with the shown name: a path, or "standard input". Five
  // left-out rows are listed one by one, and the remaining four are summed, giving 9 in all.
  const std::string prefix = "veq-batch: " + shown + ": ";
  return prefix + "left out 9 rows: 9 with a quantity of zero or less (first at line 143)\n" + prefix +
         "line 143: left out, with a quantity of zero or less (\"-1\")\n" + prefix +
         "line 156: left out, with a quantity of zero or less (\"-1\")\n" + prefix +
         "line 237: left out, with a quantity of zero or less (\"-12\")\n" + prefix +
         "line 238: left out, with a quantity of zero or less (\"-24\")\n" + prefix +
         "line 239: left out, with a quantity of zero or less (\"-24\")\n" + prefix + "and 4 other rows left out\n";
}

// --csv writes one name,value pair per line after a header, in a fixed order that the figures
// array follows.
TEST(VeqBatchProfile, TheExcerptsFiguresAsNameValueRows) {
  const Result r = runBatch("--profile '" + excerpt() + "' --csv");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, leftOutLines(excerpt()));
  struct Figure {
    const char* name;
    double value;
  };
  // 288 lines in 30 orders; 6,615 pieces in 288 lines; the top SKUs carry
  // 46, 76, 119 and 187 of the 288 lines.
  const Figure figures[] = {
      {"orders", 30},
      {"lines", 288},
      {"skus", 203},
      {"linesPerOrderMean", 288.0 / 30},
      {"linesPerOrderMedian", 8.5},
      {"linesPerOrderP90", 19},
      {"linesPerOrderMax", 34},
      {"piecesPerLineMean", 6615.0 / 288},
      {"top5", 46.0 / 288},
      {"top10", 76.0 / 288},
      {"top20", 119.0 / 288},
      {"top50", 187.0 / 288},
      {"rowsLeftOut", 9},
      {"S", 203},
      {"n", 288.0 / 30},
      {"Np", 6615.0 / 288},
  };
  std::istringstream out(r.out);
  std::string line;
  ASSERT_TRUE(std::getline(out, line));
  EXPECT_EQ(line, "name,value");
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(std::getline(out, line));
    const auto comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    // The values are compared exactly, not within a tolerance: 288.0 / 30 must read back as 9.6,
    // and 6615.0 / 288 as 22.96875.
    EXPECT_EQ(line.substr(0, comma), f.name);
    // Written so that it reads back exactly.
    EXPECT_EQ(std::strtod(line.c_str() + comma + 1, nullptr), f.value) << line;
  }
  EXPECT_FALSE(std::getline(out, line)) << line;
  // Whole numbers keep their digits, the rest the shortest text.
  for (const char* text : {"\norders,30\n", "\nlinesPerOrderMean,9.6\n", "\nlinesPerOrderMedian,8.5\n",
                           "\npiecesPerLineMean,22.96875\n", "\nNp,22.96875\n", "\nS,203\n"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// The table mode rounds its values. 6615 / 288 = 22.96875 shows as 22.97, and the top-SKU shares
// 46, 76, 119 and 187 of 288 become 16.0%, 26.4%, 41.3% and 64.9%.
TEST(VeqBatchProfile, TheExcerptsFiguresAsATable) {
  const Result r = runBatch("--profile '" + excerpt() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Columns read: order \"InvoiceNo\", SKU \"StockCode\", quantity \"Quantity\"\n"
            "\n"
            "Orders                            30\n"
            "Lines                             288\n"
            "SKUs                              203\n"
            "Lines per order, mean             9.6\n"
            "Lines per order, median           8.5\n"
            "Lines per order, 90th percentile  19\n"
            "Lines per order, maximum          34\n"
            "Pieces per line, mean             22.97\n"
            "Lines on the top 5% of SKUs       16.0%\n"
            "Lines on the top 10% of SKUs      26.4%\n"
            "Lines on the top 20% of SKUs      41.3%\n"
            "Lines on the top 50% of SKUs      64.9%\n"
            "Rows left out                     9\n"
            "\n"
            "Suggested inputs:\n"
            "  S   SKUs            203    203 distinct SKUs in 288 lines\n"
            "  n   SKUs per order  9.6    288 lines in 30 orders: 9.6 lines per order on average\n"
            "  Np  Pieces per SKU  22.97  6,615 pieces in 288 lines: 22.97 pieces per line on average\n");
}

// Reading the excerpt from standard input must give the same CSV as reading it by name. Only the
// name in the messages changes.
TEST(VeqBatchProfile, ReadsStandardInputAndNamedColumns) {
  const Result piped = runBatch("--profile - --csv <'" + excerpt() + "'");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, runBatch("--profile '" + excerpt() + "' --csv").out);
  EXPECT_EQ(piped.err, leftOutLines("standard input"));

  // Headers no guess finds, named; without a quantity column a line is one piece.
  const std::string odd = writeInput("odd_orders.csv", "Ticket;Thing\nA;x\nA;y\nB;x\n");
  // The file is semicolon-separated and its headers are not found by guessing. The names given in
  // other letter case still match "Ticket" and "Thing".
  const Result named = runBatch("--profile '" + odd + "' --csv --order-column ticket --sku-column THING");
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(named.err, "");
  // Two tickets and three lines over two SKUs. With no quantity column each line counts as one
  // piece, so the mean pieces per line is 1.
  for (const char* text : {"\norders,2\n", "\nlines,3\n", "\nskus,2\n", "\npiecesPerLineMean,1\n"})
    EXPECT_NE(named.out.find(text), std::string::npos) << text;
  const Result table = runBatch("--profile '" + odd + "' --order-column ticket --sku-column THING");
  EXPECT_NE(table.out.find("quantity none (each line one piece)\n"), std::string::npos) << table.out;
}

TEST(VeqBatchProfile, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string err;
  };
  const std::string odd = writeInput("odd_headers.csv", "Ticket;Thing;Count\nA;x;1\n");
  const std::string excerptName = excerpt();
  // Each profile refusal exits 2 with no output. The cases cover columns not found, unreadable
  // inputs, and options that do not combine with --profile.
  const Case cases[] = {
      {"a column not found", "--profile '" + odd + "'",
       "veq-batch: " + odd +
           ": no order column among the headers \"Ticket\", \"Thing\", \"Count\" (name it with --order-column)\n"},
      {"a column named wrong", "--profile '" + odd + "' --order-column Ticket --sku-column Item",
       "veq-batch: " + odd +
           ": no SKU column \"Item\" among the headers \"Ticket\", \"Thing\", \"Count\" (name it with --sku-column)\n"},
      {"an empty file", "--profile '" + writeInput("empty_orders.csv", "") + "'",
       "veq-batch: " + tempPath("empty_orders.csv") + ": the file is empty: it has no header row naming the columns\n"},
      {"a header alone", "--profile - <'" + writeInput("header_orders.csv", "Order,SKU\n") + "'",
       "veq-batch: standard input: the file has no usable order line: it has a header but no rows\n"},
      {"strict reading", "--profile '" + excerptName + "' --strict --csv",
       "veq-batch: " + excerptName + ": line 143, column \"Quantity\": the quantity \"-1\" is zero or less\n"},
      {"a directory", "--profile '" + testing::TempDir() + "'", "Is a directory\n"},
      {"closed standard input", "--profile - <&-", "veq-batch: standard input is closed\n"},
      {"with a file", "--profile '" + excerptName + "' x.csv",
       "veq-batch: --profile FILE reads an order history; give no other file\n"},
      {"with a sweep's option", "--profile '" + excerptName + "' --kind sop",
       "veq-batch: --profile does not go with --kind\n"},
      {"with the simulation", "--profile '" + excerptName + "' --simulate 10",
       "veq-batch: --profile does not go with --simulate\n"},
      {"csv alone", "--kind sop --csv", "veq-batch: --csv goes with --profile FILE\n"},
      {"a column option alone", "--kind sop --qty-column Count",
       "veq-batch: --qty-column needs --profile FILE or --orders FILE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // Messages with the full prefix are compared whole. The directory case is matched only by its
    // ending.
    if (c.err.starts_with("veq-batch: "))
      EXPECT_EQ(r.err, c.err);
    else
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// The help text must name each profile option and the start of the CSV figure names.
TEST(VeqBatchProfile, TheHelpNamesTheFigures) {
  const Result r = runBatch("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* text :
       {"--profile", "--csv", "--order-column", "--sku-column", "--qty-column", "orders,lines,skus,linesPerOrderMean,"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace orders_profile

}  // namespace
