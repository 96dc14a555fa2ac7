/*
 * Tests the batch sweep: how NAME=VALUES ranges and lists, --set values and the kind turn into
 * rows of box texts, how decimals are read and written without drift, and which messages bad input
 * gets. Whole runs are then checked: --where and --top selections against a ranking done by hand
 * on the full output, the same output for any number of jobs, a malformed file line that stops a
 * threaded run, and the reused row evaluator against fresh evaluation.
 */
#include "evaluator.h"
#include "progress.h"
#include "rank.h"
#include "sweep.h"
#include "csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace veq;
using batch::OutputMode;
using batch::Sweep;

// Sweep::parse returns either a Sweep or an error text; the text is reported as a test failure
// first, since std::get then throws bad_variant_access on the wrong alternative.
Sweep sweepOf(const std::string& kind, const std::vector<std::string>& sets, const std::vector<std::string>& sweeps) {
  auto parsed = Sweep::parse(kind, sets, sweeps);
  if (auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *error;
  return std::get<Sweep>(std::move(parsed));
}

// Each combination as "kind|I|S|...|Nw", the texts the boxes would read.
std::vector<std::string> combinations(const Sweep& sweep) {
  std::vector<std::string> rows;
  batch::RowTexts row;
  // count() is empty when the row count overflows 64 bits, so such a sweep yields no rows here;
  // row() refills the one reused RowTexts for index i.
  for (std::uint64_t i = 0; i < sweep.count().value_or(0); ++i) {
    sweep.row(i, row);
    // The kind is written as its number, e.g. 1 for sop, then each box text after a bar, in box
    // order.
    std::string text = std::to_string(static_cast<int>(row.kind));
    for (const auto t : row.texts) text.append("|").append(t);
    rows.push_back(text);
  }
  return rows;
}

// The default texts with some boxes replaced, in the shape combinations() writes.
std::string texts(int kind, std::initializer_list<std::pair<model::Box, std::string>> changes) {
  std::array<std::string, model::kBoxCount> t;
  // Boxes start from their default texts, so an expected row names only what a sweep or set
  // changes; a box with no default entry stays empty.
  for (const model::BoxText& d : model::defaultInputs()) t[static_cast<std::size_t>(d.box)] = std::string(d.text);
  for (const auto& [box, text] : changes) t[static_cast<std::size_t>(box)] = text;
  std::string row = std::to_string(kind);
  for (const auto& x : t) row.append("|").append(x);
  return row;
}

TEST(Sweep, RowsOfEachSweep) {
  using model::Box;
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> sets;
    std::vector<std::string> sweeps;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"decimal step, end on the step", "sop", {}, {"c=0.1:0.5:0.1"},
       {texts(1, {{Box::c, "0.1"}}), texts(1, {{Box::c, "0.2"}}), texts(1, {{Box::c, "0.3"}}),
        texts(1, {{Box::c, "0.4"}}), texts(1, {{Box::c, "0.5"}})}},
      {"end off the step is left out", "swp", {}, {"I=10:20:3"},
       {texts(3, {{Box::I, "10"}}), texts(3, {{Box::I, "13"}}), texts(3, {{Box::I, "16"}}),
        texts(3, {{Box::I, "19"}})}},
      {"step defaults to 1", "pas", {}, {"Nw=198:200"},
       {texts(5, {{Box::Nw, "198"}}), texts(5, {{Box::Nw, "199"}}), texts(5, {{Box::Nw, "200"}})}},
      {"decimals of FROM and STEP differ", "1", {}, {"c=0.05:0.2:0.05"},
       {texts(1, {{Box::c, "0.05"}}), texts(1, {{Box::c, "0.1"}}), texts(1, {{Box::c, "0.15"}}),
        texts(1, {{Box::c, "0.2"}})}},
      {"exponents and negative values", "sop", {}, {"d=-0.5e2:1e2:.5E2"},
       {texts(1, {{Box::d, "-50"}}), texts(1, {{Box::d, "0"}}), texts(1, {{Box::d, "50"}}),
        texts(1, {{Box::d, "100"}})}},
      {"a list keeps its texts", "sop", {}, {"Npick=10,12.50,2e1"},
       {texts(1, {{Box::Npick, "10"}}), texts(1, {{Box::Npick, "12.50"}}), texts(1, {{Box::Npick, "2e1"}})}},
      {"the last sweep varies fastest; sets stay", "swp-zoning", {"Lff=1.2", "a=8"}, {"Nz=1:2", "Nch=1,5"},
       {texts(4, {{Box::Nz, "1"}, {Box::Nch, "1"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "1"}, {Box::Nch, "5"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "2"}, {Box::Nch, "1"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "2"}, {Box::Nch, "5"}, {Box::Lff, "1.2"}, {Box::a, "8"}})}},
      {"the kind swept", "", {}, {"kind=sop,PAS-zoning", "I=20:21"},
       {texts(1, {}), texts(1, {{Box::I, "21"}}), texts(6, {}), texts(6, {{Box::I, "21"}})}},
      {"the kind set", "", {"kind=pas"}, {}, {texts(5, {})}},
      {"no sweep: one row", "sop", {}, {}, {texts(1, {})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sweep sweep = sweepOf(c.kind, c.sets, c.sweeps);
    EXPECT_EQ(sweep.count(), c.rows.size());
    EXPECT_EQ(combinations(sweep), c.rows);
  }
}

TEST(Sweep, DecimalStepsDoNotDrift) {
  struct Case {
    const char* range;
    std::uint64_t count;
    std::uint64_t index;
    const char* text;
  };
  // Values are checked far into a range, where adding a binary step again and again would drift:
  // index 7001 of 0:100:0.01 must read exactly 70.01.
  const Case cases[] = {
      {"c=0:1:0.1", 11, 3, "0.3"},
      {"c=0:1:0.1", 11, 10, "1"},
      {"c=0:100:0.01", 10001, 7001, "70.01"},
      {"c=0:1:0.000001", 1000001, 300000, "0.3"},
      {"c=0.000001:0.000003:0.000001", 3, 2, "0.000003"},
      {"S=1:1000000", 1000000, 999999, "1000000"},
      {"n=0.7:0.9:0.1", 3, 2, "0.9"},
      {"d=-1:-0.9:0.05", 3, 1, "-0.95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const Sweep sweep = sweepOf("sop", {}, {c.range});
    ASSERT_EQ(sweep.count(), c.count);
    batch::RowTexts row;
    sweep.row(c.index, row);
    // The box to read is looked up from the text before '=', e.g. c in c=0:1:0.1.
    const auto box = batch::parseSweepName(std::string(c.range).substr(0, std::string(c.range).find('=')))->box;
    EXPECT_EQ(row.texts[static_cast<std::size_t>(box)], c.text);
  }
}

TEST(Sweep, BadSweepsAreNamed) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> sets;
    std::vector<std::string> sweeps;
    std::string error;
  };
  // Each message starts with the option and its argument as given, then the reason. For
  // c=1e-20:1:1, FROM needs 20 decimals, so TO at the same scale is 1 followed by 20 zeros, 21
  // digits, past the limit of 18. A name in both --set and --sweep is reported at the --sweep; a
  // kind given by --kind and --set is reported at the --set.
  const Case cases[] = {
      {"unknown name", "sop", {}, {"X=1:2"},
       "--sweep X=1:2: unknown name \"X\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw)"},
      {"names are case-sensitive", "sop", {"nz=2"}, {},
       "--set nz=2: unknown name \"nz\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw)"},
      {"no equals sign", "sop", {}, {"Nz"}, "--sweep Nz: expected NAME=VALUES"},
      {"empty", "sop", {}, {"Nz="}, "--sweep Nz=: no values given"},
      {"empty TO", "sop", {}, {"Nz=1:"}, "--sweep Nz=1:: TO is empty"},
      {"reversed", "sop", {}, {"c=0.5:0.1:0.1"},
       "--sweep c=0.5:0.1:0.1: the range is reversed: TO \"0.1\" is below FROM \"0.5\""},
      {"zero step", "sop", {}, {"c=0.1:0.5:0"}, "--sweep c=0.1:0.5:0: the step \"0\" must be above zero"},
      {"negative step", "sop", {}, {"c=0.5:0.1:-0.1"},
       "--sweep c=0.5:0.1:-0.1: the step \"-0.1\" must be above zero"},
      {"not a number", "sop", {}, {"I=1:ten"},
       "--sweep I=1:ten: TO \"ten\" is not a decimal number of at most 18 digits"},
      {"too many parts", "sop", {}, {"I=1:2:3:4"}, "--sweep I=1:2:3:4: a range is FROM:TO or FROM:TO:STEP"},
      {"too many digits", "sop", {}, {"c=1e-20:1:1"},
       "--sweep c=1e-20:1:1: FROM, TO and STEP need more than 18 digits with a common number of decimals"},
      {"empty list value", "sop", {}, {"Nz=1,,3"}, "--sweep Nz=1,,3: value 2 of the list is empty"},
      {"name twice", "sop", {"Nz=2"}, {"Nz=1:3"}, "--sweep Nz=1:3: \"Nz\" is given more than once"},
      {"kind twice", "sop", {"kind=pas"}, {}, "--set kind=pas: \"kind\" is given more than once"},
      {"no kind", "", {}, {"Nz=1:3"},
       "--kind: a strategy kind is needed (sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)"},
      {"bad kind", "sopp", {}, {},
       "--kind: unknown strategy kind \"sopp\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)"},
      {"bad swept kind", "", {}, {"kind=0:7"},
       "--sweep kind=0:7: unknown strategy kind \"7\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or "
       "pas-zoning)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = Sweep::parse(c.kind, c.sets, c.sweeps);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(Sweep, CountsPastSixtyFourBitsAreRefused) {
  // Four ranges of 10^6 values would give 10^24 rows, past the roughly 1.8 × 10^19 a 64-bit count
  // holds, so count() is empty; two ranges give exactly 10^12.
  const Sweep sweep = sweepOf("sop", {}, {"I=1:1000000", "S=1:1000000", "d=1:1000000", "a=1:1000000"});
  EXPECT_FALSE(sweep.count());
  EXPECT_EQ(sweepOf("sop", {}, {"I=1:1000000", "S=1:1000000"}).count(), 1'000'000'000'000u);
}

TEST(Decimal, ReadAndWritten) {
  struct Case {
    const char* text;
    std::optional<std::string> written;
  };
  // Reading accepts a sign, a leading point and a signed exponent; writing drops leading and
  // trailing zeros and the sign of zero, so 1.5e3 becomes 1500 and -0 becomes 0. Blanks, a bare
  // exponent, a doubled sign and 19 digits are refused.
  const Case cases[] = {
      {"12", "12"},        {"-0.25", "-0.25"}, {"+.5", "0.5"},      {"1.50", "1.5"},   {"1.5e3", "1500"},
      {"25E-3", "0.025"}, {"0.000", "0"},     {"-0", "0"},         {"007", "7"},       {"1e+2", "100"},
      {"", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt}, {"1e", std::nullopt},
      {"12a", std::nullopt}, {" 1", std::nullopt}, {"1e+-2", std::nullopt},
      {"1234567890123456789", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = batch::parseDecimal(c.text);
    ASSERT_EQ(value.has_value(), c.written.has_value());
    if (value) {
      EXPECT_EQ(batch::decimalText(*value), *c.written);
    }
  }
}

// ---- Running sweeps and files: selection and threads.

std::string run(const Sweep& sweep, const batch::RunOptions& options, batch::BatchSummary* summary = nullptr) {
  std::ostringstream out;
  // runSweep writes the CSV, header first, to out and returns its summary, which is copied out
  // only when asked for.
  const auto s = batch::runSweep(sweep, out, options);
  if (summary) *summary = s;
  return out.str();
}

// A data row split into fields for filtering and sorting by hand, kept also as its raw line with
// the newline, so kept rows join into the exact expected output.
struct Row {
  std::vector<std::string> fields;
  std::string line;
};

std::vector<Row> csvRows(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  // Each later line is read as one record by its own CsvReader, which assumes no quoted field
  // spans two lines; only the first fieldCount() entries of fields() belong to it.
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    Row row;
    row.line = line + "\n";
    std::istringstream record(row.line);
    batch::CsvReader reader(record);
    EXPECT_EQ(reader.next(), batch::CsvReader::Result::Record);
    row.fields.assign(reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
    rows.push_back(row);
  }
  return rows;
}

// Failed rows, and rows of both families, with many equal pickers counts.
Sweep mixedSweep() {
  // 3 kinds × 2 S values × 4 zone counts × 5 Nch values (1, 3, 5, 7, 9) × 3 pickers counts (4, 8,
  // 12) make the 360 rows checked below.
  return sweepOf("", {}, {"kind=swp-zoning,pas,sop", "S=11,2000", "Nz=1:4", "Nch=1:9:2", "Npick=4:12:4"});
}

TEST(Selection, TopAndWhereAgreeWithABruteForceRanking) {
  batch::RunOptions all;
  const std::string everything = run(mixedSweep(), all);
  const auto rows = csvRows(everything);
  ASSERT_EQ(rows.size(), 3u * 2 * 4 * 5 * 3);
  const std::string header = everything.substr(0, everything.find('\n') + 1);

  struct Case {
    const char* name;
    std::vector<std::string> where;
    std::size_t top;
    std::string by;
    batch::Order order;
  };
  // A top of zero means where alone, so the kept rows stay in sweep order; a top of 1000, more
  // than the matching rows, keeps them all.
  const Case cases[] = {
      {"fewest pickers for 300 orders an hour", {"ordersPerHour>=300"}, 5, "Npick", batch::Order::Min},
      {"most orders an hour", {}, 7, "ordersPerHour", batch::Order::Max},
      {"ties in the zones, first rows win", {}, 10, "Nz", batch::Order::Max},
      {"per picker: PAS rows have no value", {"Nch<9", "Nz!=3"}, 4, "ordersPerHourPerPicker", batch::Order::Max},
      {"more than there are", {"kind==5"}, 1000, "travelTime", batch::Order::Min},
      {"where alone", {"theta<1", "Npick>4"}, 0, "", batch::Order::Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    batch::RunOptions options;
    for (const std::string& w : c.where) options.selection.where.push_back(std::get<batch::Condition>(batch::parseCondition(w)));
    std::size_t column = 0;
    if (c.top) {
      // findColumn is dereferenced unchecked, so every by column must exist, as each
      // parseCondition text must parse.
      column = *batch::findColumn(c.by);
      options.selection.top = batch::Ranking{c.top, column, c.order};
    }

    // By hand: filter, drop rows without a key, stable sort, keep the first N.
    std::vector<const Row*> kept;
    for (const Row& row : rows) {
      bool ok = true;
      for (const auto& condition : options.selection.where) {
        const std::string& cell = row.fields[condition.column];
        // An empty cell reads as 0 through strtod, so emptiness is tested on its own below.
        const double x = std::strtod(cell.c_str(), nullptr);
        using C = batch::Comparison;
        // The chain maps each Comparison to its operator; anything not among the first five is
        // treated as !=.
        const bool h = condition.comparison == C::GreaterOrEqual ? x >= condition.value
                       : condition.comparison == C::Greater       ? x > condition.value
                       : condition.comparison == C::Less          ? x < condition.value
                       : condition.comparison == C::LessOrEqual   ? x <= condition.value
                       : condition.comparison == C::Equal         ? x == condition.value
                                                                  : x != condition.value;
        // In the hand filter an empty cell fails every condition, even !=.
        ok = ok && !cell.empty() && h;
      }
      // A ranking also drops rows whose last field is filled and rows with an empty key, such as
      // the per-picker figure of PAS rows.
      if (c.top) ok = ok && row.fields.back().empty() && !row.fields[column].empty();
      if (ok) kept.push_back(&row);
    }
    if (c.top) {
      // stable_sort keeps sweep order among equal keys, so ties go to the earlier rows, as the
      // case with many equal zone counts expects.
      std::stable_sort(kept.begin(), kept.end(), [&](const Row* a, const Row* b) {
        const double x = std::strtod(a->fields[column].c_str(), nullptr);
        const double y = std::strtod(b->fields[column].c_str(), nullptr);
        return c.order == batch::Order::Max ? x > y : x < y;
      });
      if (kept.size() > c.top) kept.resize(c.top);
    }
    std::string expected = header;
    for (const Row* row : kept) expected += row->line;
    // Every case must keep some rows, so an output that wrongly selects nothing cannot match an
    // empty expectation.
    ASSERT_GT(kept.size(), 0u);

    // One and two jobs must print the same selection; summary.rows counts all 360 evaluated rows,
    // not only those kept, and some of them fail.
    for (const unsigned jobs : {1u, 2u}) {
      options.jobs = jobs;
      batch::BatchSummary summary;
      EXPECT_EQ(run(mixedSweep(), options, &summary), expected) << jobs << " jobs";
      EXPECT_EQ(summary.rows, rows.size());
      EXPECT_GT(summary.failedRows, 0u);
    }
  }
}

TEST(Selection, BadConditionsAreNamed) {
  struct Case {
    const char* text;
    std::string error;
  };
  // Errors quote the condition as given; an unknown column lists every input and output column
  // that may be compared, and an empty value is quoted as "".
  const Case cases[] = {
      {"ordersPerHour~400",
       "--where 'ordersPerHour~400': expected COLUMN, a comparison (>=, >, <=, <, ==, !=) and a number"},
      {"speed>=4", "--where 'speed>=4': no column \"speed\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, "
                   "Npick, Nw, p, passes, aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, "
                   "pickAisleTime, mainAisleTime, travelTime, retrievalTime, laborTimePerBatch, laborTimePerOrder, "
                   "ordersPerHour, ordersPerHourPerPicker)"},
      {"error==1", "--where 'error==1': no column \"error\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, "
                   "Npick, Nw, p, passes, aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, "
                   "pickAisleTime, mainAisleTime, travelTime, retrievalTime, laborTimePerBatch, laborTimePerOrder, "
                   "ordersPerHour, ordersPerHourPerPicker)"},
      {"Nz>=two", "--where 'Nz>=two': \"two\" is not a number"},
      {"Nz>=", "--where 'Nz>=': \"\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = batch::parseCondition(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
  // Blanks around the column, the comparison and the value are ignored.
  const auto blanks = batch::parseCondition(" ordersPerHour >= 400 ");
  ASSERT_TRUE(std::holds_alternative<batch::Condition>(blanks));
  EXPECT_EQ(std::get<batch::Condition>(blanks).value, 400);
}

TEST(Threads, OutputIsTheSameWhateverTheJobs) {
  // Enough rows for many blocks, with failed rows in between.
  const Sweep sweep = sweepOf("", {}, {"kind=1:6", "S=11,2000", "Nz=1:5", "Nch=1:20", "c=0.1:0.3:0.1"});
  ASSERT_GT(*sweep.count(), 10 * batch::kBlockRows);
  for (const OutputMode mode : {OutputMode::Csv, OutputMode::Panes}) {
    batch::RunOptions options;
    options.mode = mode;
    const std::string one = run(sweep, options);
    for (const unsigned jobs : {2u, 3u}) {
      options.jobs = jobs;
      EXPECT_EQ(run(sweep, options), one) << jobs << " jobs";
    }
  }

  // A file whose malformed line lies in the fourth block: the rows before it are written.
  std::string csv = "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw\n";
  for (std::size_t i = 0; i < 3 * batch::kBlockRows + 17; ++i)
    csv += std::to_string(1 + i % 6) + "," + std::to_string(1 + i % 120) + ",2000,100,10,250,1,1,0.1,2,5,1,10,200\n";
  csv += "sop,20\n" + csv.substr(csv.find('\n') + 1);
  std::string first;
  for (const unsigned jobs : {1u, 2u}) {
    std::istringstream in(csv);
    std::ostringstream out;
    batch::RunOptions options;
    options.jobs = jobs;
    // runBatch stops at the malformed line with a fatal message, having written and counted only
    // the rows before it, whatever the number of jobs.
    const auto summary = batch::runBatch(in, out, options);
    ASSERT_TRUE(summary.fatal);
    EXPECT_EQ(*summary.fatal, "line " + std::to_string(3 * batch::kBlockRows + 19) + ": expected 14 fields, found 2");
    EXPECT_EQ(summary.rows, 3 * batch::kBlockRows + 17);
    if (jobs == 1) first = out.str();
    EXPECT_EQ(out.str(), first);
    EXPECT_EQ(csvRows(out.str()).size(), 3 * batch::kBlockRows + 17);
  }
}

TEST(Threads, ReadingOnlyChangedTextsGivesTheSameRows) {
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
  // Each row is evaluated both from scratch and by one RowEvaluator reused across all rows, in
  // lenient and strict mode, and the two CSV lines must match; the rows include out-of-range Nz
  // and Npick, a non-number I, the overflowing 1e999 and an empty Npick.
  for (const bool strict : {false, true}) {
    batch::RowEvaluator evaluator;
    for (const auto& row : rows) {
      std::array<std::string_view, model::kBoxCount> texts;
      // Column 0 holds the kind and box i's text is column i + 1, viewed in place, so rows must
      // outlive these views.
      for (std::size_t i = 0; i < model::kBoxCount; ++i) texts[i] = row[i + 1];
      const auto kind = *batch::parseKind(row[0]);
      std::string fresh, cached;
      batch::appendCsvRow(fresh, batch::evaluateRow(kind, texts, strict));
      batch::appendCsvRow(cached, evaluator.evaluate(kind, texts, strict, model::PaneTexts::Skipped));
      EXPECT_EQ(cached, fresh);
    }
  }
}

TEST(Progress, Lines) {
  struct Case {
    std::uint64_t rows;
    std::optional<std::uint64_t> total;
    double seconds;
    std::optional<double> fraction;
    std::string text;
  };
  // The rate is rows over seconds: 1,234,567 rows in 6.5 s is 189,933 rows/s, and the 98,765,433
  // rows left take about 520 s, shown as 8 min 40 s. At zero seconds no rate or time is shown.
  const Case cases[] = {
      {190000, 1000000, 1, std::nullopt, "190,000 of 1,000,000 rows, 190,000 rows/s, 4 s left"},
      {1234567, 100000000, 6.5, std::nullopt, "1,234,567 of 100,000,000 rows, 189,933 rows/s, 8 min 40 s left"},
      {1000, 2000000000, 1, std::nullopt, "1,000 of 2,000,000,000 rows, 1,000 rows/s, 555 h 33 min left"},
      {999, std::nullopt, 1, std::nullopt, "999 rows, 999 rows/s"},
      {5000, std::nullopt, 2, 0.25, "5,000 rows, 2,500 rows/s, 6 s left"},
      {0, 10, 0, std::nullopt, "0 of 10 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(batch::progressText(c.rows, c.total, c.seconds, c.fraction), c.text);
  }
}

}  // namespace
