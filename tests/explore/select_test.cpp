/*
 * Checks the batch selection layer. parseCondition turns text such as "ordersPerHour >= 400" into
 * a Condition, or into a format::Error that quotes the condition and names the unknown column or
 * the bad number. compares and holds apply a comparison to bare numbers and to a RowOutcome's
 * columns. Rows come from evaluateRow on thirteen box texts, and rankKey gives a key only to rows
 * that ran and, unless keepImplausible is set, carry no note. TopRows keeps a bounded set of best
 * keys, and its result must not depend on the order rows are added or on merging partial sets.
 */
#include "explore/select.h"

#include <gtest/gtest.h>

#include "model/results.h"

#include <string>
#include <vector>

namespace {

using namespace veq;

// Each message quotes the condition as typed after --where and then gives one reason. The reason
// is a missing or unknown sign, an unknown column followed by the full column list, or a value
// that is not a number; an empty value counts as not a number.
TEST(Selection, BadConditionsAreNamed) {
  struct Case {
    const char* text;
    std::string error;
  };
  const Case cases[] = {
      {"ordersPerHour~400",
       "--where 'ordersPerHour~400': expected COLUMN, a comparison (>=, >, <=, <, ==, !=) and a number"},
      {"speed>=4",
       "--where 'speed>=4': no column \"speed\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, "
       "Npick, Nw, p, passes, aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, "
       "pickAisleTime, mainAisleTime, travelTime, retrievalTime, laborTimePerBatch, laborTimePerOrder, "
       "ordersPerHour, ordersPerHourPerPicker)"},
      {"error==1",
       "--where 'error==1': no column \"error\" (use kind, I, S, d, a, v, Nz, Nch, c, Np, n, Lff, "
       "Npick, Nw, p, passes, aislesPerZone, s, q, theta, alpha, skusPerWave, skusPerWaveZone, "
       "pickAisleTime, mainAisleTime, travelTime, retrievalTime, laborTimePerBatch, laborTimePerOrder, "
       "ordersPerHour, ordersPerHourPerPicker)"},
      {"Nz>=two", "--where 'Nz>=two': \"two\" is not a number"},
      {"Nz>=", "--where 'Nz>=': \"\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = explore::parseCondition(c.text);
    ASSERT_TRUE(std::holds_alternative<format::Error>(parsed));
    EXPECT_EQ(std::get<format::Error>(parsed).message, c.error);
  }
  // Blanks around the column, the sign and the number are accepted, and the value reads as 400.
  const auto blanks = explore::parseCondition(" ordersPerHour >= 400 ");
  ASSERT_TRUE(std::holds_alternative<explore::Condition>(blanks));
  EXPECT_EQ(std::get<explore::Condition>(blanks).value, 400);
}

TEST(Selection, NumbersAreReadInDecimalOnly) {
  // Each of these must be refused: hexadecimal, inf, nan, a number that overflows a double, a
  // decimal comma, a lone point, an exponent with no digits and two numbers separated by a blank.
  for (const char* text : {"I>=0x10", "I>=inf", "I>=nan", "I>=1e999", "I>=1,5", "I>=.", "I>=1e", "I>= 1 2"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::holds_alternative<format::Error>(explore::parseCondition(text)));
  }
  struct Case {
    const char* text;
    double value;
  };
  // A leading sign, a point with digits on only one side, and an exponent in either letter case
  // are all read, so "-.5" gives -0.5 and "25E-3" gives 0.025.
  for (const Case& c :
       {Case{"I>=16", 16}, Case{"I>=-.5", -0.5}, Case{"I>=+2.", 2}, Case{"I>=1.5e2", 150}, Case{"I>=25E-3", 0.025}}) {
    SCOPED_TRACE(c.text);
    const auto parsed = explore::parseCondition(c.text);
    ASSERT_TRUE(std::holds_alternative<explore::Condition>(parsed));
    EXPECT_EQ(std::get<explore::Condition>(parsed).value, c.value);
  }
}

// Each comparison as typed, as its sign means it and as a condition holds it
// on a row: one table behind the parser, the batch's extra columns and the window.
TEST(Selection, EveryComparisonReadsAndHoldsAsItsRowSays) {
  struct Case {
    const char* typed;
    explore::Comparison comparison;
    const char* sign;
    bool below, equal, above;  // holds for 399, 400, 401 against 400
  };
  // Both "=" and "==" read as Equal, but only "==" appears in comparisonTexts.
  const Case cases[] = {
      {">=", explore::Comparison::GreaterOrEqual, "≥", false, true, true},
      {">", explore::Comparison::Greater, ">", false, false, true},
      {"<=", explore::Comparison::LessOrEqual, "≤", true, true, false},
      {"<", explore::Comparison::Less, "<", true, false, false},
      {"==", explore::Comparison::Equal, "=", false, true, false},
      {"=", explore::Comparison::Equal, "=", false, true, false},
      {"!=", explore::Comparison::NotEqual, "≠", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto parsed = explore::parseCondition(std::string("I") + c.typed + "400");
    ASSERT_TRUE(std::holds_alternative<explore::Condition>(parsed));
    const explore::Condition condition = std::get<explore::Condition>(parsed);
    EXPECT_EQ(condition.comparison, c.comparison);
    EXPECT_EQ(condition.value, 400);
    EXPECT_EQ(explore::comparisonRow(c.comparison).sign, c.sign);
    EXPECT_EQ(explore::compares(c.comparison, 399, 400), c.below);
    EXPECT_EQ(explore::compares(c.comparison, 400, 400), c.equal);
    EXPECT_EQ(explore::compares(c.comparison, 401, 400), c.above);
    explore::RowOutcome row;
    for (const auto& [aisles, holds] : {std::pair{399, c.below}, std::pair{400, c.equal}, std::pair{401, c.above}}) {
      row.inputs.I = aisles;
      EXPECT_EQ(explore::holds(condition, row), holds) << aisles;
    }
  }
  // comparisonTexts lists the typed signs in table order, and its argument skips that many leading
  // entries, so 1 drops ">=".
  EXPECT_EQ(explore::comparisonTexts(), ">=, >, <=, <, ==, !=");
  EXPECT_EQ(explore::comparisonTexts(1), ">, <=, <, ==, !=");
}

// A design with 7 pickers over 4 zones and 3,000 SKUs runs, with a negative
// main-aisle time: it has a note, and ranks only when asked to.
TEST(Ranking, RowsWithANoteOrAnErrorDoNotRank) {
  // Box texts in box order. Index 5 is the zones and index 11 the pickers; rankKey on the Npick
  // column later gives 9 after texts[11] is set to "9".
  std::array<std::string_view, model::kBoxCount> texts{"20",  "3000", "100", "10", "250", "4",  "1",
                                                       "0.1", "2",    "5",   "1",  "7",   "200"};
  const auto noted = explore::evaluateRow(model::StrategyKind::SopWithZoning, texts);
  ASSERT_FALSE(noted.failed());
  ASSERT_TRUE(noted.noted());
  // Three zones and nine pickers, nine being a multiple of three, give a row with no note.
  texts[5] = "3";
  texts[11] = "9";
  const auto plausible = explore::evaluateRow(model::StrategyKind::SopWithZoning, texts);
  ASSERT_FALSE(plausible.noted());
  // Zero zones makes the run fail outright instead of carrying a note.
  texts[5] = "0";
  const auto failed = explore::evaluateRow(model::StrategyKind::SopWithZoning, texts);
  ASSERT_TRUE(failed.failed());

  // Ranked by the Npick column, fewest first, a row's key is its pickers, so the plausible row's
  // key is 9.
  explore::Ranking ranking{5, *explore::findColumn("Npick"), explore::Order::Min};
  EXPECT_EQ(explore::rankKey(ranking, plausible), 9);
  EXPECT_FALSE(explore::rankKey(ranking, noted));
  EXPECT_FALSE(explore::rankKey(ranking, failed));
  // With keepImplausible a noted row ranks by its own value, 7, but a failed row still has no key.
  ranking.keepImplausible = true;
  EXPECT_EQ(explore::rankKey(ranking, noted), 7);
  EXPECT_FALSE(explore::rankKey(ranking, failed));
}

TEST(Ranking, KeptRowsAreNumbersThatRunAgainToTheSameRow) {
  const std::array<std::string_view, model::kBoxCount> texts{"20",  "3000", "100", "10.5", "250", "3",  "1",
                                                             "0.1", "2",    "5",   "1.25", "9",   "200"};
  const auto row = explore::evaluateRow(model::StrategyKind::SopWithZoning, texts);
  ASSERT_FALSE(row.failed());
  // designOf turns the row's inputs back into a design. Running that design again must reproduce
  // every input column, every result column and the run's finals exactly, so a kept row needs only
  // its numbers.
  const auto again = explore::evaluateDesign(explore::designOf(row.inputs));
  for (std::size_t c = 0; c < explore::kInputColumns + model::resultValues().size(); ++c)
    EXPECT_EQ(explore::columnValue(again, c), explore::columnValue(row, c)) << c;
  EXPECT_EQ(std::get<model::RunResult>(again.result).finals, std::get<model::RunResult>(row.result).finals);
  EXPECT_LE(explore::topRowBytes(), 160u);
}

TEST(Ranking, TopRowsKeepsTheBestWhateverTheOrderOffered) {
  // The keys hold ties: 1 twice and 5 three times. For Min the kept ordinals 1, 3, 6, 9 have keys
  // 1, 1, 2, 3. For Max the kept ordinals 5, 7, 0, 4 have keys 9, 6, 5, 5, so among equal keys the
  // lower ordinal is kept and ordinal 8 is dropped. Only then do forward, backward and merged
  // feeding agree.
  const std::vector<double> keys{5, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  for (const explore::Order order : {explore::Order::Min, explore::Order::Max}) {
    explore::TopRows forward(4, order), backward(4, order), halves(4, order), other(4, order);
    for (std::size_t i = 0; i < keys.size(); ++i) forward.add({keys[i], i, i + 1, {}});
    for (std::size_t i = keys.size(); i-- > 0;) backward.add({keys[i], i, i + 1, {}});
    // Odd ordinals go to halves and even ones to other. merge must then leave halves exactly as if
    // one set had been fed every row.
    for (std::size_t i = 0; i < keys.size(); ++i) (i % 2 ? halves : other).add({keys[i], i, i + 1, {}});
    halves.merge(std::move(other));
    const auto ordinals = [](explore::TopRows& top) {
      std::vector<std::uint64_t> out;
      // takeRanked hands the kept rows back best first.
      for (const auto& row : top.takeRanked()) out.push_back(row.ordinal);
      return out;
    };
    const std::vector<std::uint64_t> expected =
        order == explore::Order::Min ? std::vector<std::uint64_t>{1, 3, 6, 9} : std::vector<std::uint64_t>{5, 7, 0, 4};
    EXPECT_EQ(ordinals(forward), expected);
    EXPECT_EQ(ordinals(backward), expected);
    EXPECT_EQ(ordinals(halves), expected);
  }
}

}  // namespace
