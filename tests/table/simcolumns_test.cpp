// veq-batch --simulate, run as a user would: the same digits for any number
// of threads, other digits within the intervals for another seed, ranking on
// the simulation's columns, and refusals in the error column.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "program.h"

namespace {

using Result = veq::testing::ProgramResult;

Result runBatch(const std::string& arguments) { return veq::testing::runProgram("veq-batch", arguments); }

std::vector<std::map<std::string, std::string>> rows(const std::string& csv) {
  std::istringstream in(csv);
  veq::format::CsvReader reader(in);
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> result;
  while (std::holds_alternative<veq::format::CsvRecord>(reader.next())) {
    std::vector<std::string> fields(reader.fields().begin(),
                                    reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
    if (names.empty()) {
      names = fields;
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < fields.size() && i < names.size(); ++i) row[names[i]] = fields[i];
    result.push_back(row);
  }
  return result;
}

double number(const std::map<std::string, std::string>& row, const std::string& column) {
  return std::strtod(row.at(column).c_str(), nullptr);
}

// 600 designs: more than two blocks of rows, so two threads share them.
const std::string kSweep =
    "--kind swp-zoning --sweep Nz=1:6 --sweep Nch=1:10 --sweep n=1:10 --simulate 20 --routing all";

TEST(VeqBatchSimulate, TheSameSeedGivesTheSameBytesForAnyNumberOfThreads) {
  const Result one = runBatch(kSweep + " --jobs 1");
  const Result two = runBatch(kSweep + " --jobs 2");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(rows(one.out).size(), 600u);
  EXPECT_NE(one.out.find(",simOptimalTravelTime,simOptimalTravelTimeCi,"), std::string::npos);
}

TEST(VeqBatchSimulate, AnotherSeedGivesOtherDigitsWithinTheIntervals) {
  const std::string design = "--kind swp --set Nch=4 --sweep Nz=1 --simulate 4000";
  const auto a = rows(runBatch(design).out), b = rows(runBatch(design + " --seed 2").out);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  for (const std::string q : {"simTravelTime", "simPickAisleTime", "simMainAisleTime", "simOrdersPerHour"}) {
    SCOPED_TRACE(q);
    EXPECT_NE(a[0].at(q), b[0].at(q));
    EXPECT_LE(std::abs(number(a[0], q) - number(b[0], q)), number(a[0], q + "Ci") + number(b[0], q + "Ci"));
  }
  EXPECT_EQ(a[0].at("simTours"), "4000");
}

TEST(VeqBatchSimulate, RanksAndFiltersOnTheSimulatedColumns) {
  const Result r = runBatch(
      "--kind sop-zoning --sweep Nz=1:4 --simulate 200 --routing optimal "
      "--where 'simTravelTime>0' --top 2 --by simTravelTime --min --keep-implausible");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_LE(number(out[0], "simTravelTime"), number(out[1], "simTravelTime"));
  EXPECT_EQ(out[0].at("Nz"), "4");
}

TEST(VeqBatchSimulate, SaysWhatItCannotSimulateAndRefusesBadOptions) {
  const Result r = runBatch("--kind sop-zoning --set I=3 --sweep Nz=3,4 --simulate 10");
  EXPECT_EQ(r.exitCode, 1);
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].at("error"), "");
  EXPECT_EQ(out[1].at("error"),
            "The simulation gives every zone at least one aisle, but there are 4 zones and only "
            "3 aisles; use at most 3 zones.");
  EXPECT_EQ(out[1].at("simTravelTime"), "");
  EXPECT_NE(out[1].at("travelTime"), "");

  for (const std::string bad :
       {"--kind sop --sweep Nz=1 --routing optimal", "--kind sop --sweep Nz=1 --simulate 10 --routing fast",
        "--kind sop --sweep Nz=1 --simulate 0", "--kind sop --sweep Nz=1 --simulate 10 --panes"}) {
    SCOPED_TRACE(bad);
    const Result usage = runBatch(bad);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
  }
}

}  // namespace
