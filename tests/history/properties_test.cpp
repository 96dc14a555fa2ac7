// Properties of the run history, the grid cells and the data file over seeded
// random inputs: the seeds are fixed, so a failure replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/numberforms.h"
#include "history/history.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "model/strategy.h"

namespace {

using namespace veq;
using history::Family;

// Each draw is a mantissa from 1 to 10 times a power of ten from -8 to 15, so values span tiny
// fractions to about 1e16. Values of 0.1 and above must show the first six characters of their
// number text, or all of it when shorter. Every lower value, negatives included, must read
// "Small".
TEST(HistoryProperties, AGridCellIsAPrefixOfItsNumberText) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-8, 15);
  for (int i = 0; i < 20000; ++i) {
    // Every fifth draw (i = 0, 5, 10, …) is negated, so negative values reach the "Small" branch
    // too.
    const double v = mantissa(random) * std::pow(10.0, exponent(random)) * (i % 5 == 0 ? -1 : 1);
    const std::string cell = history::cellText(v);
    SCOPED_TRACE(format::roundTrip(v) + " gives " + cell);
    if (v >= 0.1) {
      EXPECT_TRUE(format::numberText(v).starts_with(cell));
      // A number text of nine characters gives a six-character cell, and one of four characters
      // gives a four-character cell.
      EXPECT_EQ(cell.size(), std::min<std::size_t>(6, format::numberText(v).size()));
    } else {
      EXPECT_EQ(cell, "Small");
    }
  }
  // Zero is checked apart from the loop because a mantissa of at least 1 never draws it, and zero
  // gives empty text rather than "Small".
  EXPECT_EQ(history::cellText(0), "");
}

TEST(HistoryProperties, HoldsTheFiveLatestRunsOfEachFamilyInOrder) {
  std::mt19937_64 random(5);
  history::History h;
  // Indexed by the bool pas, so made[0] is SopSwp and made[1] is Pas, matching the f ==
  // Family::Pas index below.
  std::vector<int> made[2];  // the aisles of every run made, per family
  for (int run = 1; run <= 3000; ++run) {
    const bool pas = random() % 3 == 0;
    model::AnalysisState st = model::defaultInputState(pas ? model::StrategyKind::PasWithZoning
                                                           : static_cast<model::StrategyKind>(random() % 5));
    st.I = run;
    model::RunResult result;
    result.state = st;
    history::recordRun(h, result);
    made[pas].push_back(run);
    for (const Family f : {Family::SopSwp, Family::Pas}) {
      const auto& runs = made[f == Family::Pas];
      ASSERT_EQ(h.runCount(f), static_cast<std::int64_t>(runs.size()));
      const std::size_t held = std::min<std::size_t>(5, runs.size());
      for (std::size_t slot = 1; slot <= 5; ++slot) {
        // With 7 runs held is 5, and slot 1 expects runs[7 - 5 + 1 - 1] = runs[2], the third run.
        // With 3 runs, slots 4 and 5 expect 0.
        const double expected = slot <= held ? runs[runs.size() - held + slot - 1] : 0;
        ASSERT_EQ(h.table(f).at(static_cast<int>(slot), 1), expected) << "run " << run << " slot " << slot;
      }
    }
  }
}

// A box text of random digits (at most 15 significant) within the box's strict
// bounds, as a planner types it.
std::string typedText(std::mt19937_64& random, const model::BoxRule& rule) {
  // The cap keeps the uniform range finite and keeps a value of at most 7 integer digits plus up
  // to 7 decimals within 15 significant digits.
  const double high = std::min(rule.strict.high, 1e6);
  std::uniform_real_distribution<double> value(rule.strict.low, high);
  // Only double fields get decimals, 0 to 7 of them; every other field kind gets a whole number.
  const int decimals =
      std::holds_alternative<double model::AnalysisState::*>(rule.field) ? static_cast<int>(random() % 8) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value(random));
  return text;
}

// Every box is filled through the strict reader, then the written data file is parsed line by
// line. Each line of a box used by the strategy kind, read into a fresh state, must give back the
// same field value.
TEST(DataFileProperties, ALineReadsBackThroughTheBoxReaderToTheFieldsValue) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 5000; ++i) {
    model::AnalysisState st;
    // The modulus draws from the first seven strategy kinds.
    st.strategyKind = static_cast<model::StrategyKind>(random() % 7);
    for (const model::Box box : model::kAllBoxes)
      model::applyBoxText(st, box, typedText(random, model::rule(box)), model::Check::Strict);
    std::istringstream lines(model::dataFileContent(st));
    std::string line;
    std::getline(lines, line);  // the heading
    std::getline(lines, line);  // the strategy kind
    // The second line's leading number must equal the strategy kind's enum value.
    EXPECT_EQ(format::leadingNumberValue(line), static_cast<double>(st.strategyKind));
    for (const model::Box box : model::kAllBoxes) {
      if (!model::boxUsed(box, st.strategyKind)) continue;  // the file holds the twelfth box shown
      ASSERT_TRUE(std::getline(lines, line));
      model::AnalysisState back;
      model::applyBoxText(back, box, line, model::Check::Strict);
      EXPECT_EQ(model::fieldValue(back, box), model::fieldValue(st, box))
          << model::rule(box).name << " line \"" << line << "\"";
    }
  }
}

}  // namespace
