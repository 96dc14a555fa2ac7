/*
 * Checks how Grid turns --kind, --set and --sweep texts into rows. Each row is flattened by
 * combinations() into the kind number and every box text. The expected rows start from the default
 * inputs and replace only the set and swept boxes. Further cases cover ranges, lists and swept
 * kinds, with the last sweep varying fastest. The other tests check exact decimal steps, the error
 * message for each bad argument, refusal of counts beyond 64 bits, and parseDecimal with
 * decimalText. The last test checks that a Grid built by sweep() calls equals one parsed from
 * text.
 */
#include "explore/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/engine.h"

namespace {

using namespace veq;
using explore::Grid;
using Sweep = explore::Grid;

// A parse error is reported as a non-fatal failure with its message, and then std::get throws.
Sweep sweepOf(const std::string& kind, const std::vector<std::string>& sets, const std::vector<std::string>& sweeps) {
  auto parsed = Sweep::parse(kind, sets, sweeps);
  if (auto* error = std::get_if<format::Error>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<Sweep>(std::move(parsed));
}

// Each combination as "kind|I|S|...|Nw", the texts the boxes would read.
std::vector<std::string> combinations(const Sweep& sweep) {
  std::vector<std::string> rows;
  explore::RowTexts row;
  // count() is optional; when it is empty the loop yields no rows.
  for (std::uint64_t i = 0; i < sweep.count().value_or(0); ++i) {
    sweep.row(i, row);
    // The kind is written as its number; in the cases below sop is 1, swp 3, swp-zoning 4, pas 5
    // and pas-zoning 6.
    std::string text = std::to_string(static_cast<int>(row.kind));
    for (const auto t : row.texts) text.append("|").append(t);
    rows.push_back(text);
  }
  return rows;
}

// The default texts with some boxes replaced, in the shape combinations() writes.
std::string texts(int kind, std::initializer_list<std::pair<model::Box, std::string>> changes) {
  std::array<std::string, model::kBoxCount> t;
  // Starts from every box's default text, then applies only the listed changes.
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
      {"decimal step, end on the step",
       "sop",
       {},
       {"c=0.1:0.5:0.1"},
       {texts(1, {{Box::c, "0.1"}}), texts(1, {{Box::c, "0.2"}}), texts(1, {{Box::c, "0.3"}}),
        texts(1, {{Box::c, "0.4"}}), texts(1, {{Box::c, "0.5"}})}},
      {"end off the step is left out",
       "swp",
       {},
       {"I=10:20:3"},
       {texts(3, {{Box::I, "10"}}), texts(3, {{Box::I, "13"}}), texts(3, {{Box::I, "16"}}),
        texts(3, {{Box::I, "19"}})}},
      {"step defaults to 1",
       "pas",
       {},
       {"Nw=198:200"},
       {texts(5, {{Box::Nw, "198"}}), texts(5, {{Box::Nw, "199"}}), texts(5, {{Box::Nw, "200"}})}},
      {"decimals of FROM and STEP differ",
       "1",
       {},
       {"c=0.05:0.2:0.05"},
       {texts(1, {{Box::c, "0.05"}}), texts(1, {{Box::c, "0.1"}}), texts(1, {{Box::c, "0.15"}}),
        texts(1, {{Box::c, "0.2"}})}},
      {"exponents and negative values",
       "sop",
       {},
       {"d=-0.5e2:1e2:.5E2"},
       {texts(1, {{Box::d, "-50"}}), texts(1, {{Box::d, "0"}}), texts(1, {{Box::d, "50"}}),
        texts(1, {{Box::d, "100"}})}},
      {"a list keeps its texts",
       "sop",
       {},
       {"Npick=10,12.50,2e1"},
       {texts(1, {{Box::Npick, "10"}}), texts(1, {{Box::Npick, "12.50"}}), texts(1, {{Box::Npick, "2e1"}})}},
      {"the last sweep varies fastest; sets stay",
       "swp-zoning",
       {"Lff=1.2", "a=8"},
       {"Nz=1:2", "Nch=1,5"},
       {texts(4, {{Box::Nz, "1"}, {Box::Nch, "1"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "1"}, {Box::Nch, "5"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "2"}, {Box::Nch, "1"}, {Box::Lff, "1.2"}, {Box::a, "8"}}),
        texts(4, {{Box::Nz, "2"}, {Box::Nch, "5"}, {Box::Lff, "1.2"}, {Box::a, "8"}})}},
      {"the kind swept",
       "",
       {},
       {"kind=sop,PAS-zoning", "I=20:21"},
       {texts(1, {}), texts(1, {{Box::I, "21"}}), texts(6, {}), texts(6, {{Box::I, "21"}})}},
      {"the kind set", "", {"kind=pas"}, {}, {texts(5, {})}},
      {"no sweep: one row", "sop", {}, {}, {texts(1, {})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sweep sweep = sweepOf(c.kind, c.sets, c.sweeps);
    // The reported count must match the number of rows the case lists.
    EXPECT_EQ(sweep.count(), c.rows.size());
    EXPECT_EQ(combinations(sweep), c.rows);
  }
}

// The expected texts are exact decimals even far into a range. For example, index 7001 of
// 0:100:0.01 must read 70.01, and the 1,000,001-step range must still give 0.3 at index 300000.
TEST(Sweep, DecimalStepsDoNotDrift) {
  struct Case {
    const char* range;
    std::uint64_t count;
    std::uint64_t index;
    const char* text;
  };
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
    // For 0:1:0.1 that is (1 − 0) / 0.1 + 1 = 11 values, both ends included.
    ASSERT_EQ(sweep.count(), c.count);
    explore::RowTexts row;
    sweep.row(c.index, row);
    // The swept name is the text before '='; its box selects which text to compare.
    const auto box = explore::parseTarget(std::string(c.range).substr(0, std::string(c.range).find('=')))->box;
    EXPECT_EQ(row.texts[static_cast<std::size_t>(box)], c.text);
  }
}

// Each message names the option and its argument, and the title stays empty. For "too many
// digits", 1e-20 needs 20 decimals, so the common scale exceeds 18 digits.
TEST(Sweep, BadSweepsAreNamed) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> sets;
    std::vector<std::string> sweeps;
    std::string error;
  };
  const Case cases[] = {
      {"unknown name",
       "sop",
       {},
       {"X=1:2"},
       "--sweep X=1:2: unknown name \"X\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw)"},
      {"names are case-sensitive",
       "sop",
       {"nz=2"},
       {},
       "--set nz=2: unknown name \"nz\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, Npick, Nw)"},
      {"no equals sign", "sop", {}, {"Nz"}, "--sweep Nz: expected NAME=VALUES"},
      {"empty", "sop", {}, {"Nz="}, "--sweep Nz=: no values given"},
      {"empty TO", "sop", {}, {"Nz=1:"}, "--sweep Nz=1:: TO is empty"},
      {"reversed",
       "sop",
       {},
       {"c=0.5:0.1:0.1"},
       "--sweep c=0.5:0.1:0.1: the range is reversed: TO \"0.1\" is below FROM \"0.5\""},
      {"zero step", "sop", {}, {"c=0.1:0.5:0"}, "--sweep c=0.1:0.5:0: the step \"0\" must be above zero"},
      {"negative step", "sop", {}, {"c=0.5:0.1:-0.1"}, "--sweep c=0.5:0.1:-0.1: the step \"-0.1\" must be above zero"},
      {"not a number",
       "sop",
       {},
       {"I=1:ten"},
       "--sweep I=1:ten: TO \"ten\" is not a decimal number of at most 18 digits"},
      {"too many parts", "sop", {}, {"I=1:2:3:4"}, "--sweep I=1:2:3:4: a range is FROM:TO or FROM:TO:STEP"},
      {"too many digits",
       "sop",
       {},
       {"c=1e-20:1:1"},
       "--sweep c=1e-20:1:1: FROM, TO and STEP need more than 18 digits with a common number of decimals"},
      {"empty list value", "sop", {}, {"Nz=1,,3"}, "--sweep Nz=1,,3: value 2 of the list is empty"},
      {"name twice", "sop", {"Nz=2"}, {"Nz=1:3"}, "--sweep Nz=1:3: \"Nz\" is given more than once"},
      {"kind twice", "sop", {"kind=pas"}, {}, "--set kind=pas: \"kind\" is given more than once"},
      {"no kind",
       "",
       {},
       {"Nz=1:3"},
       "--kind: a strategy kind is needed (sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)"},
      {"bad kind",
       "sopp",
       {},
       {},
       "--kind: unknown strategy kind \"sopp\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or pas-zoning)"},
      {"bad swept kind",
       "",
       {},
       {"kind=0:7"},
       "--sweep kind=0:7: unknown strategy kind \"7\" (use 0 to 6, sop, sop-zoning, swp, swp-zoning, pas or "
       "pas-zoning)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = Sweep::parse(c.kind, c.sets, c.sweeps);
    ASSERT_TRUE(std::holds_alternative<format::Error>(parsed));
    EXPECT_EQ(std::get<format::Error>(parsed).message, c.error);
    EXPECT_EQ(std::get<format::Error>(parsed).title, "");
  }
}

// Four ranges of a million values give 10^24 rows, beyond 2^64 (about 1.8 × 10^19), so there is no
// count; two give 10^12.
TEST(Sweep, CountsPastSixtyFourBitsAreRefused) {
  const Sweep sweep = sweepOf("sop", {}, {"I=1:1000000", "S=1:1000000", "d=1:1000000", "a=1:1000000"});
  EXPECT_FALSE(sweep.count());
  EXPECT_EQ(sweepOf("sop", {}, {"I=1:1000000", "S=1:1000000"}).count(), 1'000'000'000'000u);
}

// Accepted forms include a sign, a leading dot and an exponent, written back without trailing
// zeros, so "-0" becomes "0". A leading blank, a bare "." or "e", and 19 digits are refused.
TEST(Decimal, ReadAndWritten) {
  struct Case {
    const char* text;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"12", "12"},
      {"-0.25", "-0.25"},
      {"+.5", "0.5"},
      {"1.50", "1.5"},
      {"1.5e3", "1500"},
      {"25E-3", "0.025"},
      {"0.000", "0"},
      {"-0", "0"},
      {"007", "7"},
      {"1e+2", "100"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e", std::nullopt},
      {"12a", std::nullopt},
      {" 1", std::nullopt},
      {"1e+-2", std::nullopt},
      {"1234567890123456789", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = explore::parseDecimal(c.text);
    ASSERT_EQ(value.has_value(), c.written.has_value());
    if (value) {
      EXPECT_EQ(explore::decimalText(*value), *c.written);
    }
  }
}

TEST(Grid, BuiltFromPartsAsParsed) {
  std::array<std::string, model::kBoxCount> texts;
  for (const model::BoxText& d : model::defaultInputs()) texts[static_cast<std::size_t>(d.box)] = std::string(d.text);
  texts[static_cast<std::size_t>(model::Box::S)] = "3000";
  // SopWithZoning is the kind that "sop-zoning" parses to.
  Grid grid(model::StrategyKind::SopWithZoning, texts);
  // sweep() returns no error on success; a second sweep of Nz returns one and leaves the grid as
  // it was, so the count stays 3 × 2 = 6.
  EXPECT_FALSE(
      grid.sweep({explore::Field::Box, model::Box::Nz}, std::get<explore::Values>(explore::Values::parse("1:3"))));
  EXPECT_FALSE(
      grid.sweep({explore::Field::Box, model::Box::Npick}, std::get<explore::Values>(explore::Values::parse("2,4"))));
  const auto twice =
      grid.sweep({explore::Field::Box, model::Box::Nz}, std::get<explore::Values>(explore::Values::parse("5")));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->message, "\"Nz\" is swept more than once");
  const Grid parsed = sweepOf("sop-zoning", {"S=3000"}, {"Nz=1:3", "Npick=2,4"});
  ASSERT_EQ(grid.count(), 6u);
  EXPECT_EQ(combinations(grid), combinations(parsed));
}

}  // namespace
