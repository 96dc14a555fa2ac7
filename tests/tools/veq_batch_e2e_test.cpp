// Runs the built veq-batch program as a user would and checks what it prints
// and how it exits.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string tempPath(const std::string& name) { return testing::TempDir() + "veq_batch_e2e_" + name; }

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string writeInput(const std::string& name, const std::string& content) {
  const std::string path = tempPath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Runs the program with a shell command line of arguments (already quoted).
Result runBatch(const std::string& arguments) {
  const char* dir = std::getenv("VEQ_BINARY_DIR");
  if (!dir) {
    ADD_FAILURE() << "VEQ_BINARY_DIR is not set (run through CTest)";
    return {};
  }
  // Tests run in parallel processes: each keeps its own capture files.
  const std::string pid = std::to_string(getpid());
  const std::string outPath = tempPath(pid + ".stdout");
  const std::string errPath = tempPath(pid + ".stderr");
  const std::string command =
      "'" + std::string(dir) + "/veq-batch' " + arguments + " >'" + outPath + "' 2>'" + errPath + "'";
  const int status = std::system(command.c_str());
  Result r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readAll(outPath);
  r.err = readAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return r;
}

const std::string kHeader = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";

// Output rows as maps from column name to text.
std::vector<std::map<std::string, std::string>> rows(const std::string& csv) {
  std::istringstream in(csv);
  veq::batch::CsvReader reader(in);
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> result;
  while (reader.next() == veq::batch::CsvReader::Result::Record) {
    if (names.empty()) {
      names.assign(reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < reader.fieldCount() && i < names.size(); ++i) row[names[i]] = reader.fields()[i];
    result.push_back(row);
  }
  return result;
}

struct Expected {
  const char* column;
  double value;
  double tolerance;  // half a unit of the last digit given
};

void expectValues(const std::map<std::string, std::string>& row, std::initializer_list<Expected> values) {
  for (const Expected& e : values) {
    SCOPED_TRACE(e.column);
    const auto it = row.find(e.column);
    ASSERT_NE(it, row.end());
    ASSERT_FALSE(it->second.empty());
    EXPECT_NEAR(std::strtod(it->second.c_str(), nullptr), e.value, e.tolerance);
  }
}

TEST(VeqBatch, WorkedExamplesComeOutAsGiven) {
  const std::string input = writeInput("examples.csv", kHeader +
                                                           "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                           "swp,20,2000,100,10,250,1,10,0.1,2,5,1,10,200\n"
                                                           "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 3u);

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

  expectValues(out[2], {{"p", 0.0024827, 5e-8},
                        {"aislesPerZone", 20, 0},
                        {"skusPerWave", 1000, 0},
                        {"skusPerWaveZone", 1000, 0},
                        {"travelTime", 8.78, 1e-12},
                        {"retrievalTime", 200, 1e-12},
                        {"laborTimePerBatch", 208.78, 1e-12},
                        {"ordersPerHour", 57.4768, 5e-5}});
  EXPECT_EQ(out[2].at("theta"), "");
  EXPECT_EQ(out[2].at("ordersPerHourPerPicker"), "");
}

TEST(VeqBatch, BadRowsAreWrittenAndExitWithOne) {
  const std::string input =
      writeInput("bad_rows.csv", kHeader +
                                     "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                     "sop,-20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                     "swp,20,5,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                     "sop,20,2000,100,10,250,1,1,0.1,2,5,1,,200\n"
                                     "pas,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "veq-batch: 3 of 5 rows have an error\n");
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 5u);
  const char* errors[] = {"", "Should be an integer from 1 to 100.", "One or more input values are missing.",
                          "One or more input values are missing.", ""};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].at("error"), errors[i]) << "row " << i;
  // The message with a comma survives the round trip through CSV quoting.
  const Result comma = runBatch("'" + writeInput("comma.csv", kHeader + "sop,20,0,100,10,250,1,1,0.1,2,5,1,10,200\n") + "'");
  EXPECT_NE(comma.out.find(",\"Should be an iteger from 10 to 20,000.\"\n"), std::string::npos) << comma.out;
}

TEST(VeqBatch, AMalformedLineStopsWithTwoAndNamesTheLine) {
  const std::string input = writeInput("malformed.csv", kHeader +
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n"
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10\n"
                                                            "sop,20,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "veq-batch: " + input + ": line 3: expected 14 fields, found 13\n");
  EXPECT_EQ(rows(r.out).size(), 1u);  // the rows before it are written
}

TEST(VeqBatch, ReadsStandardInputAndPrintsPanes) {
  const std::string input = writeInput("stdin.csv", kHeader + "swp,20,2000,100,10,250,1,10,0.1,2,5,1,10,200\n");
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

TEST(VeqBatch, CommandLine) {
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string outContains;
    std::string errContains;
  };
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
      {"strict reading", "--strict '" + writeInput("strict.csv", kHeader + "sop,20,2000,100,10,250,1,\"1,5\",0.1,2,5,1,10,200\n") + "'",
       1, ",\"Column Nch holds \"\"1,5\"\", which is not wholly a number (it reads as 1).\"\n", "1 of 1 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.out.find(c.outContains), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
  }
}

TEST(VeqBatch, WarnsOfFieldsThatAreNotWhollyANumber) {
  const std::string input = writeInput("warn.csv", kHeader + "sop,20abc,2000,100,10,250,1,1,0.1,2,5,1,10,200\n");
  const Result r = runBatch("'" + input + "'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "veq-batch: " + input + ": line 2, column I: \"20abc\" is not wholly a number; read as 20\n");
}

// An endless line (here /dev/zero) stops at the record limit with the right
// line, without the memory growing with the line.
TEST(VeqBatch, AnEndlessLineStopsWithinBoundedMemory) {
  const std::string zeros = writeInput("zeros.csv", kHeader + std::string(3 << 20, '\0'));
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {"/dev/zero", "veq-batch: /dev/zero: line 1: the record is longer than 1048576 characters\n"},
      {"- <'" + zeros + "'", "veq-batch: standard input: line 2: the record is longer than 1048576 characters\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = runBatch(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
  }
  std::remove(zeros.c_str());
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak of any child, in KiB";
}

TEST(VeqBatch, TheShippedExampleRuns) {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const Result r = runBatch("'" + std::string(source) + "/examples/scenarios.csv'");
  EXPECT_EQ(r.exitCode, 1);  // it shows one bad row on purpose
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[5].at("error"), "Should be an integer from 1 to 100.");
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].at("error"), "") << "row " << i;
}

TEST(VeqBatch, InputDataFilesRunAsTheSameRowsTypedInCsv) {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string example = "'" + std::string(source) + "/examples/swp-zoning.dat'";
  const std::string pas = writeInput("pas.dat", "Win VEQ Data File:\r\n 6 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n"
                                                " 250 \r\n 3 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n 1 \r\n 150 \r\n");
  const std::string csv = writeInput("same.csv", kHeader +
                                                     "4,20,2000,100,10,250,4,10,.1,2,5,1,12,\n"
                                                     "6,20,2000,100,10,250,3,1,.1,2,5,1,,150\n");
  for (const char* mode : {"", "--panes "}) {
    SCOPED_TRACE(mode);
    const Result files = runBatch(mode + example + " '" + pas + "'");
    const Result typed = runBatch(mode + ("'" + csv + "'"));
    EXPECT_EQ(files.exitCode, 0) << files.err;
    EXPECT_EQ(files.out, typed.out);
    EXPECT_EQ(files.err, "");
  }
  const Result one = runBatch(example);
  EXPECT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(rows(one.out).size(), 1u);
  EXPECT_EQ(rows(one.out)[0].at("Nz"), "4");
}

TEST(VeqBatch, AWrongInputDataFileStopsBeforeAnyRunNamingFileAndLine) {
  const std::string good = writeInput("good.dat", "Win VEQ Data File:\n1\n20\n2000\n100\n10\n250\n1\n1\n.1\n2\n5\n1\n10\n");
  const std::string bad = writeInput("bad.dat", "Win VEQ Data File:\n1\n20\n2000\n9999\n10\n250\n1\n1\n.1\n2\n5\n1\n10\n");
  const Result r = runBatch("'" + good + "' '" + bad + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "veq-batch: " + bad +
                       ": line 5: \"9999\" does not fit \"Length of aisle (ft)\": Should be a real number from 0 to 5000.\n");
  const Result csvAmongFiles = runBatch("'" + good + "' '" + good + ".csv'");
  EXPECT_EQ(csvAmongFiles.exitCode, 2);
  EXPECT_NE(csvAmongFiles.err.find("cannot open " + good + ".csv"), std::string::npos) << csvAmongFiles.err;
}

}  // namespace
