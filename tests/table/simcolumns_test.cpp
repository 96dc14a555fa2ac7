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
#include "sim/simulation.h"
#include "table/simcolumns.h"

namespace {

using Result = veq::testing::ProgramResult;

// Runs the built veq-batch with the argument text and returns its exit code, standard output and
// standard error.
Result runBatch(const std::string& arguments) { return veq::testing::runProgram("veq-batch", arguments); }

// The first record gives the column names and each later record becomes a map from name to cell.
// Cells beyond the header's width are dropped.
std::vector<std::map<std::string, std::string>> rows(const std::string& csv) {
  std::istringstream in(csv);
  veq::format::CsvReader reader(in);
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> result;
  // Reading stops at the first result that is not a record, at the end or on a malformed line.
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

// at() throws on a column the header lacks, and strtod reads an empty cell as 0.
double number(const std::map<std::string, std::string>& row, const std::string& column) {
  return std::strtod(row.at(column).c_str(), nullptr);
}

// 600 designs: more than two blocks of rows, so two threads share them.
const std::string kSweep =
    "--kind swp-zoning --sweep Nz=1:6 --sweep Nch=1:10 --sweep n=1:10 --simulate 20 --routing all";

TEST(VeqBatchSimulate, TheSameSeedGivesTheSameBytesForAnyNumberOfThreads) {
  // Six Nz values by ten Nch by ten n make the 600 designs.
  const Result one = runBatch(kSweep + " --jobs 1");
  const Result two = runBatch(kSweep + " --jobs 2");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(rows(one.out).size(), 600u);
  // With every routing, each simulated column is named after its policy, for example
  // simOptimalTravelTime.
  EXPECT_NE(one.out.find(",simOptimalTravelTime,simOptimalTravelTimeCi,"), std::string::npos);
}

TEST(VeqBatchSimulate, AnotherSeedGivesOtherDigitsWithinTheIntervals) {
  // One design with many batches, so the intervals are narrow.
  const std::string design = "--kind swp --set Nch=4 --sweep Nz=1 --simulate 4000";
  const auto a = rows(runBatch(design).out), b = rows(runBatch(design + " --seed 2").out);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  for (const std::string q : {"simTravelTime", "simPickAisleTime", "simMainAisleTime", "simOrdersPerHour"}) {
    SCOPED_TRACE(q);
    // A different seed must change the digits, yet the two estimates must lie within the sum of
    // their half-widths.
    EXPECT_NE(a[0].at(q), b[0].at(q));
    EXPECT_LE(std::abs(number(a[0], q) - number(b[0], q)), number(a[0], q + "Ci") + number(b[0], q + "Ci"));
  }
  // The tours column reports the batches asked for.
  EXPECT_EQ(a[0].at("simTours"), "4000");
}

TEST(VeqBatchSimulate, RanksAndFiltersOnTheSimulatedColumns) {
  const Result r = runBatch(
      "--kind sop-zoning --sweep Nz=1:4 --simulate 200 --routing optimal "
      "--where 'simTravelTime>0' --top 2 --by simTravelTime --min --keep-implausible");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 2u);
  // The two rows kept come in ascending simulated travel time because of --min.
  EXPECT_LE(number(out[0], "simTravelTime"), number(out[1], "simTravelTime"));
  EXPECT_EQ(out[0].at("Nz"), "4");
}

TEST(VeqBatchSimulate, SaysWhatItCannotSimulateAndRefusesBadOptions) {
  // Three aisles: Nz=3 can be simulated, while Nz=4 gives each zone less than an aisle.
  const Result r = runBatch("--kind sop-zoning --set I=3 --sweep Nz=3,4 --simulate 10");
  // Exit code 1 marks a run with a row in error whose table was still written.
  EXPECT_EQ(r.exitCode, 1);
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].at("error"), "");
  EXPECT_EQ(out[1].at("error"),
            "The simulation gives every zone at least one aisle, but there are 4 zones and only "
            "3 aisles; use at most 3 zones.");
  // The refused row loses only its simulated cells; the closed form's travel time is still
  // written.
  EXPECT_EQ(out[1].at("simTravelTime"), "");
  EXPECT_NE(out[1].at("travelTime"), "");

  // Each is refused as usage with exit code 2 and nothing on standard output. The cases are a
  // routing without --simulate, an unknown routing, zero batches, and --simulate with --panes.
  for (const std::string bad :
       {"--kind sop --sweep Nz=1 --routing optimal", "--kind sop --sweep Nz=1 --simulate 10 --routing fast",
        "--kind sop --sweep Nz=1 --simulate 0", "--kind sop --sweep Nz=1 --simulate 10 --panes"}) {
    SCOPED_TRACE(bad);
    const Result usage = runBatch(bad);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
  }
}

// Demand and storage: a history read once for every row and thread, a block
// per storage on the same orders, and an option without its companion.
namespace demand_and_storage {

std::string excerpt() {
  // When VEQ_SOURCE_DIR is unset, the failure is recorded and the path falls back to one rooted at
  // /.
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  return std::string(source ? source : "") + "/tests/data/orders/online-retail-excerpt.csv";
}

TEST(VeqBatchSimulate, HistoryDemandGivesTheSameBytesForAnyNumberOfThreads) {
  // Four Nz, ten Nch and two Npick give the 80 rows checked below.
  const std::string sweep =
      "--kind swp-zoning --sweep Nz=1:4 --sweep Nch=1:10 --sweep Npick=4:8:4 --simulate 20 "
      "--demand history --orders '" +
      excerpt() + "' --storage all --seed 7";
  const Result one = runBatch(sweep + " --jobs 1");
  const Result two = runBatch(sweep + " --jobs 2");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(one.err, two.err);
  // The history is read once: its rows left out are reported once.
  EXPECT_EQ(one.err.find("left out 9 rows"), one.err.rfind("left out 9 rows")) << one.err;
  const auto out = rows(one.out);
  ASSERT_EQ(out.size(), 80u);
  for (const auto& row : out) EXPECT_EQ(row.at("error"), "");
  // Another seed on the same orders must change the output.
  EXPECT_NE(one.out, runBatch(sweep + " --jobs 2 --seed 8").out);
}

// Across storage puts the popular SKUs by the depot: on the excerpt's real
// orders the walk is shorter than with random storage, beyond both intervals;
// the same holds for a skewed demand.
TEST(VeqBatchSimulate, StorageAllGivesABlockPerStorageAndAcrossWalksLess) {
  struct Case {
    const char* name;
    std::string demand;
  };
  const Case cases[] = {
      {"history", "--demand history --orders '" + excerpt() + "'"},
      {"skewed", "--demand skewed --skew 20/80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One design with 2000 batches per storage keeps the intervals narrow enough to compare.
    const Result r = runBatch("--kind sop --sweep Nz=1 --simulate 2000 --storage all " + c.demand);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = rows(r.out);
    ASSERT_EQ(out.size(), 1u);
    const auto& row = out[0];
    // Three blocks of the same columns, named by the storage.
    for (const std::string storage : {"Random", "Across", "Within"}) {
      SCOPED_TRACE(storage);
      for (const std::string column : {"PickAisleTime", "TravelTime", "TravelTimeCi", "LaborTimePerBatch", "Tours"})
        EXPECT_NE(row.at("sim" + storage + column), "");
      EXPECT_EQ(row.at("sim" + storage + "Tours"), "2000");
    }
    // With every storage, only the names that carry a storage exist, and the bare simTravelTime is
    // absent.
    EXPECT_EQ(row.count("simTravelTime"), 0u);
    // Across's upper bound lies below random's lower bound, so the intervals do not overlap.
    EXPECT_LT(number(row, "simAcrossTravelTime") + number(row, "simAcrossTravelTimeCi"),
              number(row, "simRandomTravelTime") - number(row, "simRandomTravelTimeCi"));
  }
}

TEST(VeqBatchSimulate, NamesABlockByPolicyThenStorage) {
  // Every routing and every storage together give one block for each pair.
  const Result both = runBatch("--kind sop --sweep Nz=1 --simulate 5 --routing all --storage all");
  ASSERT_EQ(both.exitCode, 0) << both.err;
  const std::string header = both.out.substr(0, both.out.find('\n'));
  // One block per (policy, storage), the storages inside each policy.
  EXPECT_NE(header.find(",simSShapeRandomPickAisleTime,"), std::string::npos) << header;
  // Within is the last storage of S-shape's block, so it comes before Return's first column.
  EXPECT_LT(header.find(",simSShapeWithinTours,"), header.find(",simReturnRandomPickAisleTime,"));
  // Each block's Diff and Note come after the last block, so the blocks keep their columns.
  EXPECT_NE(header.find(",simOptimalWithinTours,simSShapeRandomOrdersPerHourAllZonesDiff,"), std::string::npos)
      << header;
  EXPECT_NE(header.find(",simOptimalWithinOrdersPerHourAllZonesNote,error,note"), std::string::npos) << header;
  // One storage named alone keeps today's names; random is the default.
  const std::string skewed = "--kind sop --sweep Nz=1 --simulate 50 --demand skewed:20/80";
  const Result one = runBatch(skewed + " --storage across");
  const Result plain = runBatch(skewed);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // A single named storage keeps the unprefixed column names, so the header matches the default
  // run. The bytes differ because the placement differs.
  EXPECT_EQ(one.out.substr(0, one.out.find('\n')), plain.out.substr(0, plain.out.find('\n')));
  EXPECT_NE(one.out, plain.out);
  // Naming random gives exactly the default's output.
  EXPECT_EQ(runBatch(skewed + " --storage random").out, plain.out);
}

TEST(VeqBatchSimulate, AnOptionWithoutItsCompanionSaysWhichItNeeds) {
  struct Case {
    std::string arguments;
    std::string err;
  };
  const std::string orders = " --orders '" + excerpt() + "'";
  const Case cases[] = {
      {"--storage all", "veq-batch: --storage needs --simulate N\n"},
      {"--demand history" + orders, "veq-batch: --demand needs --simulate N\n"},
      {"--skew 20/80", "veq-batch: --skew needs --simulate N\n"},
      {"--simulate 5" + orders, "veq-batch: --orders needs --demand history\n"},
      {"--simulate 5 --demand history", "veq-batch: --demand history needs --orders FILE\n"},
      {"--simulate 5 --demand skewed", "veq-batch: --demand skewed needs --skew A/B (or --demand skewed:A/B)\n"},
      {"--simulate 5 --skew 20/80", "veq-batch: --skew needs --demand skewed\n"},
      {"--simulate 5 --demand uniform --skew 20/80", "veq-batch: --skew needs --demand skewed\n"},
      {"--simulate 5 --demand skewed:20/80 --skew 20/80",
       "veq-batch: --demand skewed:20/80 gives the skew already; leave out --skew\n"},
      {"--simulate 5 --demand skewed --skew 80/20",
       "veq-batch: --skew: In a skewed demand A/B the most popular A% of the SKUs carry B% of the lines, so B is "
       "at least A, but 20 is less than 80.\n"},
      {"--simulate 5 --demand often",
       "veq-batch: --demand: There is no demand \"often\"; use uniform, history or skewed A/B.\n"},
      {"--simulate 5 --storage fast",
       "veq-batch: --storage: no storage \"fast\" (use random, across, within, or all)\n"},
      {"--simulate -1", "veq-batch: --simulate: the number of batches must be at least 1\n"},
      // A seed is taken as text: a parser would wrap -1 into 2^64 - 1.
      {"--simulate 5 --seed -1",
       "veq-batch: --seed: \"-1\" is not a whole number from 0 to 18,446,744,073,709,551,615\n"},
      {"--simulate 5 --seed 18446744073709551616",
       "veq-batch: --seed: \"18446744073709551616\" is not a whole number from 0 to 18,446,744,073,709,551,615\n"},
      {"--simulate 5 --seed 7x",
       "veq-batch: --seed: \"7x\" is not a whole number from 0 to 18,446,744,073,709,551,615\n"},
      {"--simulate 5 --sku-column Item", "veq-batch: --sku-column needs --profile FILE or --orders FILE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Each case adds its options to a design that is otherwise valid, so the message comes only
    // from the option pairing.
    const Result r = runBatch("--kind sop --sweep Nz=1 " + c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // The input file - and --orders - would both read standard input.
  const Result both = runBatch("- --simulate 5 --demand history --orders - </dev/null");
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_EQ(both.err, "veq-batch: --orders - and the input - cannot both read standard input\n");
  // The history's own refusals name the file and the option that helps.
  const std::string odd = veq::testing::writeInput("sim_orders.csv", "Ticket,Thing\nA,x\n");
  const Result missing = runBatch("--kind sop --simulate 5 --demand history --orders '" + odd + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err,
            "veq-batch: " + odd +
                ": no order column among the headers \"Ticket\", \"Thing\" (name it with --order-column)\n");
  const Result named = runBatch("--kind sop --simulate 5 --demand history --orders '" + odd +
                                "' --order-column Ticket --sku-column Thing");
  EXPECT_EQ(named.exitCode, 0) << named.err;
}

// The settings a request gives, and their column names.
TEST(SimulationSettings, ARequestsDemandStorageAndNames) {
  using veq::table::SimulationRequest;
  // Skewed demand with every storage; no routing is given.
  SimulationRequest skewed;
  skewed.batches = 10;
  skewed.demand = "skewed";
  skewed.skew = "20/80";
  skewed.storage = "all";
  const auto parsed = veq::table::parseSimulation(skewed);
  ASSERT_TRUE(std::holds_alternative<veq::table::SimulationSettings>(parsed));
  const auto& settings = std::get<veq::table::SimulationSettings>(parsed);
  EXPECT_EQ(settings.demand, veq::sim::Demand::Skewed);
  EXPECT_EQ(settings.skew.a, 20);
  EXPECT_EQ(settings.skew.b, 80);
  // Every storage names the blocks by storage. No routing was set, so the blocks are not named by
  // policy.
  EXPECT_TRUE(settings.namedByStorage);
  EXPECT_FALSE(settings.namedByPolicy);
  ASSERT_EQ(settings.storages.size(), veq::sim::kStorages.size());
  const auto names = veq::table::simulationColumns(settings).names;
  // Each quantity and its Ci, the all-zones figure's Diff and Note, the tours;
  // every block's Diff and Note after the last block.
  ASSERT_EQ(names.size(), veq::sim::kStorages.size() * (2 * veq::sim::kQuantities.size() + 2 + 1));
  EXPECT_EQ(names.front(), "simRandomPickAisleTime");
  // After the last block's tours come each block's Diff and Note, 2 × storages names, so Within's
  // tours sit just before them.
  EXPECT_EQ(names[names.size() - 2 * veq::sim::kStorages.size() - 1], "simWithinTours");
  EXPECT_EQ(names.back(), "simWithinOrdersPerHourAllZonesNote");

  SimulationRequest plain;
  plain.batches = 10;
  plain.demand = "skewed:10/90";
  plain.storage = "within";
  const auto one = std::get<veq::table::SimulationSettings>(veq::table::parseSimulation(plain));
  EXPECT_EQ(one.skew.a, 10);
  EXPECT_EQ(one.storages, std::vector<veq::sim::Storage>{veq::sim::Storage::Within});
  // A single storage keeps names without a storage part.
  EXPECT_EQ(veq::table::simulationColumns(one).names.front(), "simPickAisleTime");

  SimulationRequest history;
  history.batches = 10;
  history.demand = "history";
  // History demand is accepted once orders are marked as given.
  history.orders = true;
  EXPECT_EQ(std::get<veq::table::SimulationSettings>(veq::table::parseSimulation(history)).demand,
            veq::sim::Demand::History);
}

TEST(VeqBatchSimulate, TheHelpListsDemandAndStorage) {
  const Result r = runBatch("--help");
  ASSERT_EQ(r.exitCode, 0);
  for (const char* text : {"--demand", "--orders", "--skew", "--storage", "simRandomTravelTime", "simWithinTours",
                           "simSShapeRandomTravelTime", "random (default), across, within or all"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace demand_and_storage

// Beside the zoned throughput with every zone's walk paid: its difference to
// the closed form's and, where they part by more than a tenth, the sentence.
namespace zoned_throughput {

TEST(VeqBatchSimulate, TheZonedThroughputStandsBesideTheClosedFormsWithItsDifferenceAndSentence) {
  // One zone against four zones, on the same aisles and pickers.
  const Result r = runBatch("--kind swp-zoning --set Nch=14 --set Npick=8 --sweep Nz=1,4 --simulate 2000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(",simOrdersPerHourAllZones,simOrdersPerHourAllZonesCi,simTours,simOrdersPerHourAllZonesDiff,"
                       "simOrdersPerHourAllZonesNote,"),
            std::string::npos);
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 2u);
  struct Case {
    std::size_t row;
    bool parts;  // the two figures part by more than a tenth
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(out[c.row].at("Nz"));
    const double closedForm = number(out[c.row], "ordersPerHour");
    const double allZones = number(out[c.row], "simOrdersPerHourAllZones");
    // Diff is the simulated all-zones throughput less the closed form's, checked to a relative
    // 1e-9.
    EXPECT_NEAR(number(out[c.row], "simOrdersPerHourAllZonesDiff"), allZones - closedForm, 1e-9 * closedForm);
    // Only the row whose figures part by more than a tenth has a sentence. The row's own note
    // stays empty in both.
    EXPECT_EQ(out[c.row].at("simOrdersPerHourAllZonesNote").empty(), !c.parts);
    EXPECT_EQ(out[c.row].at("note"), "");
  }
  // Four zones: about 283 against the closed form's 408.2.
  EXPECT_GT(number(out[1], "simOrdersPerHourAllZones"), 270);
  EXPECT_LT(number(out[1], "simOrdersPerHourAllZones"), 296);
  EXPECT_NE(out[1].at("simOrdersPerHourAllZonesNote").find("fewer than the closed form's 408.2."), std::string::npos);
  // The remark summary on standard error counts 1 of 2 rows.
  EXPECT_EQ(r.err, "veq-batch: " + veq::table::remarkedRowsSummary(1, 2) + "\n");
  EXPECT_TRUE(r.err.starts_with("veq-batch: 1 of 2 rows: the closed form's zoned throughput parts"));
}

// Without zoning the two figures part only where the simulated orders differ
// from the closed form's (a history's lines): no sentence about zones then.
TEST(VeqBatchSimulate, AStrategyWithoutZonesGetsNoSentenceAboutZones) {
  // A history's orders on a design without zones.
  const Result r = runBatch("--kind sop --set S=203 --set n=9.6 --simulate 500 --demand history --orders '" +
                            demand_and_storage::excerpt() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = rows(r.out);
  ASSERT_EQ(out.size(), 1u);
  const double part = number(out[0], "simOrdersPerHourAllZonesDiff") / number(out[0], "ordersPerHour");
  // The case must still make the two figures part by more than a tenth, or the empty note proves
  // nothing.
  EXPECT_GT(std::fabs(part), 0.1) << "the case no longer shows the fault";
  // Without zones, no sentence is written even though the figures part.
  EXPECT_EQ(out[0].at("simOrdersPerHourAllZonesNote"), "");
}

TEST(VeqBatchSimulate, TheDifferenceRanksButTheSentenceIsNoColumnToRankBy) {
  const std::string sweep = "--kind swp-zoning --set Nch=14 --set Npick=8 --sweep Nz=1,2,4 --simulate 500 ";
  const Result ranked = runBatch(sweep + "--top 1 --by simOrdersPerHourAllZonesDiff --min");
  ASSERT_EQ(ranked.exitCode, 0) << ranked.err;
  const auto out = rows(ranked.out);
  ASSERT_EQ(out.size(), 1u);
  // The smallest (most negative) difference comes with four zones.
  EXPECT_EQ(out[0].at("Nz"), "4");
  const Result sentence = runBatch(sweep + "--where 'simOrdersPerHourAllZonesNote>0'");
  EXPECT_EQ(sentence.exitCode, 2);
  // The Note column is text, so it is not known as a column for filters or rankings.
  EXPECT_NE(sentence.err.find("no column \"simOrdersPerHourAllZonesNote\""), std::string::npos) << sentence.err;
}

// A simulated column named without --simulate: the message says what to add.
TEST(VeqBatchSimulate, ASimulatedColumnWithoutTheSimulationSaysToAddIt) {
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {"--where 'simTravelTime<2'",
       "veq-batch: --where 'simTravelTime<2': the column \"simTravelTime\" comes with the simulation; add "
       "--simulate N\n"},
      {"--top 2 --by simOptimalAcrossOrdersPerHourAllZonesDiff",
       "veq-batch: --by: the column \"simOptimalAcrossOrdersPerHourAllZonesDiff\" comes with the simulation; add "
       "--simulate N\n"},
      {"--top 2 --by simTours",
       "veq-batch: --by: the column \"simTours\" comes with the simulation; add --simulate N\n"},
      {"--top 2 --by simNothing", "veq-batch: --by: no column \"simNothing\" (use "},
      {"--where 'simNothing<2'", "veq-batch: --where 'simNothing<2': no column \"simNothing\" (use "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Two designs without --simulate. Each message is compared by its start, since the list of
    // known columns that follows can grow.
    const Result r = runBatch("--kind sop --sweep Nz=1,2 " + c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
  }
}

// The simulation's columns by name, in plain words for a chart.
TEST(SimulationColumns, AreKnownByNameWithAnyPolicyAndStorage) {
  struct Case {
    const char* name;
    const char* plain;  // empty: not a column of the simulation
  };
  const Case cases[] = {
      {"simOrdersPerHourAllZones", "Orders per hour, every zone's walk paid (simulated)"},
      {"simOrdersPerHour", "Orders per hour (simulated)"},
      {"simTravelTimeCi", "Travel time (min), half-width of its 95% interval (simulated)"},
      {"simOptimalTravelTime", "Travel time (min) (simulated, Optimal routing)"},
      {"simReturnWithinTours", "Zone tours (simulated, Return routing, storage: By popularity within aisles)"},
      {"simOrdersPerHourAllZonesDiff", "Orders per hour, every zone's walk paid less the closed form's (simulated)"},
      {"simTours", "Zone tours (simulated)"},
      {"simTravel", ""},
      {"travelTime", ""},
      {"simOptimalOptimalTravelTime", ""},
      {"sim", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names are recognised with a policy, a storage or both, and a repeated policy is refused.
    // Bare sim and a partial quantity name give no plain name.
    const auto plain = veq::table::simulationPlainName(c.name);
    EXPECT_EQ(plain.value_or(""), c.plain);
    // A column counts as simulated exactly when it has a plain name.
    EXPECT_EQ(veq::table::isSimulationColumn(c.name), *c.plain != '\0');
  }
  const auto list = veq::table::simulationColumnList();
  ASSERT_EQ(list.size(), veq::sim::kQuantities.size() + 3);
  EXPECT_EQ(list.front(), "simPickAisleTime");
  // The list runs from the first quantity to the tours.
  EXPECT_EQ(list.back(), "simTours");
  for (const std::string& name : list) EXPECT_TRUE(veq::table::isSimulationColumn(name)) << name;
}

TEST(SimulationColumns, BatchesAreAWholeNumberFromOne) {
  struct Case {
    const char* text;
    std::uint64_t batches;  // 0: refused with `err`
    const char* err;
  };
  // The largest signed 64-bit value is the greatest accepted. Negative texts, even ones past 64
  // bits, get the "at least 1" message, while signs, exponents, empty text and values too large
  // are refused as not whole numbers in range.
  const Case cases[] = {
      {"1", 1, ""},
      {"10000", 10000, ""},
      {"9223372036854775807", 9223372036854775807u, ""},
      {"0", 0, "--simulate: the number of batches must be at least 1"},
      {"-1", 0, "--simulate: the number of batches must be at least 1"},
      {"-18446744073709551616", 0, "--simulate: the number of batches must be at least 1"},
      {"9223372036854775808", 0, "--simulate: \"9223372036854775808\" is not a whole number from 1 to "},
      {"1e3", 0, "--simulate: \"1e3\" is not a whole number from 1 to 9,223,372,036,854,775,807"},
      {"+5", 0, "--simulate: \"+5\" is not a whole number from 1 to "},
      {"", 0, "--simulate: \"\" is not a whole number from 1 to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = veq::table::parseBatches(c.text);
    if (c.batches) {
      ASSERT_TRUE(std::holds_alternative<std::uint64_t>(parsed));
      EXPECT_EQ(std::get<std::uint64_t>(parsed), c.batches);
    } else {
      ASSERT_TRUE(std::holds_alternative<veq::format::Error>(parsed));
      EXPECT_TRUE(std::get<veq::format::Error>(parsed).message.starts_with(c.err))
          << std::get<veq::format::Error>(parsed).message;
    }
  }
}

}  // namespace zoned_throughput

}  // namespace
