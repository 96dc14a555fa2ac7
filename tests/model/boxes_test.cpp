/*
 * Tests the per-box rule table and applyBoxText. applyBoxText parses a box's text into its
 * AnalysisState field and then checks the stored value against the rule's loose or strict bounds.
 * The rule table holds captions, messages, titles, reset and double-click texts, and bounds. The
 * file also tests the text lists that fill every box (defaults, Clear All, clearing the data
 * inputs by strategy kind) and inputsAwayFromDefaults, which reports the used boxes whose values
 * differ from the defaults.
 */
#include "model/boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures.h"

namespace {

using namespace veq::model;

TEST(BoxRules, TextsAreShownAsWritten) {
  // The captions keep their runs of blanks; messages and titles keep their slips.
  struct Case {
    Box box;
    const char* caption;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {Box::I, "1.   No. of aisles:", "Should be an integer from 1 to 100.", "No. of aisles..."},
      {Box::S, "2.   No. of SKU in system:", "Should be an iteger from 10 to 20,000.", "No. of SKUs in system..."},
      {Box::d, "3.   Length of aisle (ft):", "Should be a real number from 0 to 5000.", "Lenght of aisle..."},
      {Box::n, "10. Avg. no. of SKUs/order:", "Should be a an integer from 0 to 2,000.", "Avg. no. of SKUs/order..."},
      {Box::Nw, "12. No. of orders/wave:", "Should be a real number from 0 to 1,000.", "No. of orders/wave..."},
  };
  for (const Case& c : cases) {
    const BoxRule& r = rule(c.box);
    SCOPED_TRACE(std::string(r.name));
    EXPECT_EQ(r.caption, c.caption);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.title, c.title);
  }
}

TEST(BoxRules, ResetAndDoubleClickTextsThatDiffer) {
  EXPECT_EQ(rule(Box::c).looseReset, "0.1");
  EXPECT_EQ(rule(Box::c).strictReset, "0.2");
  EXPECT_EQ(rule(Box::n).doubleClickText, "2");
  EXPECT_EQ(rule(Box::n).defaultText, "5");
  EXPECT_EQ(rule(Box::I).looseReset, "");
  EXPECT_EQ(rule(Box::S).looseReset, "");
  for (const BoxRule& r : boxRules()) {
    SCOPED_TRACE(std::string(r.name));
    EXPECT_EQ(r.failureClearsPanes, r.box != Box::Lff);
  }
}

// The parse rules as the cases show them: integer fields round half to even (100.5 gives 100,
// 101.5 gives 102, 0.5 gives 0). Reading stops at the first letter or comma, blanks are skipped,
// and an empty text gives 0. The parsed value is stored even when the check fails. A number too
// large for an integer field is not stored, which leaves the start value 7. A double field stores
// plus or minus infinity and fails the check.
TEST(ApplyBoxText, StoresThenChecks) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Box box;
    const char* text;
    Check check;
    bool holds;
    double field;  // the field afterwards; the start value is 7
  };
  // Empty txtS passes loose but fails strict, so 0 lies inside S's loose range only. Nz takes -1
  // loosely but not -2.
  const Case cases[] = {
      {"-20 in txtI fails loose but is stored", Box::I, "-20", Check::Loose, false, -20},
      {"100.5 rounds to 100 and passes strict", Box::I, "100.5", Check::Strict, true, 100},
      {"101.5 rounds to 102 and fails strict", Box::I, "101.5", Check::Strict, false, 102},
      {"0.5 rounds to 0 and fails strict", Box::I, "0.5", Check::Strict, false, 0},
      {"2.5 rounds to even 2", Box::S, "2.5", Check::Loose, true, 2},
      {"3.5 rounds to even 4", Box::S, "3.5", Check::Loose, true, 4},
      {"letters end the number", Box::S, "12abc", Check::Strict, true, 12},
      {"a comma ends the number", Box::S, "1,000", Check::Strict, true, 1},
      {"blanks are ignored", Box::S, "1 2", Check::Strict, true, 12},
      {"empty txtNp fails loose", Box::Np, "", Check::Loose, false, 0},
      {"empty txtS passes loose", Box::S, "", Check::Loose, true, 0},
      {"empty txtS fails strict", Box::S, "", Check::Strict, false, 0},
      {"empty txtNz fails strict", Box::Nz, "", Check::Strict, false, 0},
      {"0 passes strict for txtc", Box::c, "0", Check::Strict, true, 0},
      {"0 passes strict for txtLff", Box::Lff, "", Check::Strict, true, 0},
      {"0 passes strict for txtNpick", Box::Npick, "", Check::Strict, true, 0},
      {"0 passes strict for txtNw", Box::Nw, "", Check::Strict, true, 0},
      {"txtNz takes -1 loosely", Box::Nz, "-1", Check::Loose, true, -1},
      {"txtNz fails -2 loosely", Box::Nz, "-2", Check::Loose, false, -2},
      {"a double keeps its fraction", Box::c, "0.126", Check::Strict, true, 0.126},
      {"99999 does not fit txtNz", Box::Nz, "99999", Check::Loose, false, 7},
      {"40000 does not fit txtNpick", Box::Npick, "40000", Check::Loose, false, 7},
      {"3E9 does not fit txtI", Box::I, "3E9", Check::Loose, false, 7},
      {"1E400 does not fit txtNw", Box::Nw, "1E400", Check::Loose, false, 7},
      {"1E400 in a double is stored and fails", Box::d, "1E400", Check::Loose, false, inf},
      {"-1E400 in a double fails", Box::Nch, "-1E400", Check::Loose, false, -inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st;
    // Each field starts at 7, so a case that leaves the field untouched shows as 7 afterwards.
    st.I = st.S = st.Nw = 7;
    st.Nz = st.Npick = 7;
    st.d = st.Nch = st.c = st.Np = st.Lff = 7;
    EXPECT_EQ(applyBoxText(st, c.box, c.text, c.check), c.holds);
    EXPECT_EQ(fieldValue(st, c.box), c.field);
  }
}

TEST(ApplyBoxText, LooseBoundsAreInclusive) {
  // For every box the loose low and strict high bounds pass, and one step beyond each fails.
  // std::to_string of a double prints six decimals, which the parser reads back as the same
  // number.
  for (const BoxRule& r : boxRules()) {
    SCOPED_TRACE(std::string(r.name));
    AnalysisState st;
    const std::string low = std::to_string(static_cast<long long>(r.loose.low));
    EXPECT_TRUE(applyBoxText(st, r.box, low, Check::Loose));
    EXPECT_FALSE(applyBoxText(st, r.box, std::to_string(r.loose.low - 1), Check::Loose));
    const std::string high = std::to_string(static_cast<long long>(r.strict.high));
    EXPECT_TRUE(applyBoxText(st, r.box, high, Check::Strict));
    EXPECT_FALSE(applyBoxText(st, r.box, std::to_string(r.strict.high + 1), Check::Strict));
  }
}

TEST(ApplyBoxText, EveryResetTextPassesItsOwnCheck) {
  // A reset runs the change rule again; it must not fail a second time.
  for (const BoxRule& r : boxRules()) {
    SCOPED_TRACE(std::string(r.name));
    AnalysisState st;
    EXPECT_TRUE(applyBoxText(st, r.box, r.looseReset, Check::Loose));
    EXPECT_TRUE(applyBoxText(st, r.box, r.strictReset, Check::Strict));
    EXPECT_TRUE(applyBoxText(st, r.box, r.defaultText, Check::Strict));
    EXPECT_TRUE(applyBoxText(st, r.box, r.doubleClickText, Check::Strict));
  }
}

// Renders box texts as "txtName=text;" in sequence, so both the order and the texts compare as one
// string.
std::string joined(std::span<const BoxText> texts) {
  std::string out;
  for (const BoxText& t : texts) {
    out += "txt" + std::string(rule(t.box).name) + "=" + std::string(t.text) + ";";
  }
  return out;
}

TEST(FillProcedures, TextsInOrder) {
  EXPECT_EQ(joined(defaultInputs()),
            "txtI=20;txtS=2000;txtd=100;txta=10;txtv=250;txtNz=1;txtNch=1;txtc=0.1;txtNp=2;txtn=5;"
            "txtLff=1;txtNpick=10;txtNw=200;");
  // Clear All leaves "1" in txtI and empties every other box.
  EXPECT_EQ(joined(clearAllInputs()),
            "txtI=1;txtS=;txtd=;txta=;txtv=;txtNz=;txtNch=;txtc=;txtNp=;txtn=;txtLff=;txtNpick=;txtNw=;");
}

// Strategy kinds 0 to 6 are tried by number. Kinds 1 and 5 refill Nz with "1", and kinds 1 and 2
// refill Nch with "1". The order here differs from the defaults: Npick comes right after v, and Nw
// after Nch.
TEST(FillProcedures, ClearDataInputsByKind) {
  struct Case {
    int kind;
    const char* nz;
    const char* nch;
  };
  const Case cases[] = {{0, "", ""}, {1, "1", "1"}, {2, "", "1"}, {3, "1", ""}, {4, "", ""}, {5, "1", ""}, {6, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto texts = clearDataInputs(static_cast<StrategyKind>(c.kind));
    EXPECT_EQ(joined(texts), std::string("txtI=1;txtS=;txtd=;txta=;txtv=;txtNpick=;txtNz=") + c.nz +
                                 ";txtNch=" + c.nch + ";txtNw=;txtc=;txtNp=;txtn=;txtLff=;");
  }
}

TEST(FillProcedures, DefaultsFillEveryField) {
  // The fixture's default state, field by field, matching the texts of defaultInputs.
  const AnalysisState st = veq::model::testing::defaultState();
  EXPECT_EQ(st.I, 20);
  EXPECT_EQ(st.S, 2000);
  EXPECT_EQ(st.d, 100);
  EXPECT_EQ(st.a, 10);
  EXPECT_EQ(st.v, 250);
  EXPECT_EQ(st.Nz, 1);
  EXPECT_EQ(st.Nch, 1);
  EXPECT_EQ(st.c, 0.1);
  EXPECT_EQ(st.Np, 2);
  EXPECT_EQ(st.n, 5);
  EXPECT_EQ(st.Lff, 1);
  EXPECT_EQ(st.Npick, 10);
  EXPECT_EQ(st.Nw, 200);
}

TEST(InputsAwayFromDefaults, NamesTheBoxesOfTheStrategyThatDiffer) {
  struct Case {
    const char* name;
    StrategyKind kind;
    std::vector<BoxText> typed;
    std::vector<BoxValue> away;
  };
  // Boxes are listed in screen order. A box typed back to its default value is left out, and so is
  // a box the strategy does not use, such as Npick under PAS without zoning.
  const Case cases[] = {
      {"every input at its default", StrategyKind::SopWithoutZoning, {}, {}},
      {"the worked example",
       StrategyKind::SwpWithZoning,
       {{Box::Nz, "4"}, {Box::Nch, "14"}, {Box::Npick, "8"}},
       {{Box::Nz, 4}, {Box::Nch, 14}, {Box::Npick, 8}}},
      {"in screen order, a box typed back to its default left out",
       StrategyKind::SopWithoutZoning,
       {{Box::Npick, "12"}, {Box::d, "200"}, {Box::c, "0.1"}},
       {{Box::d, 200}, {Box::Npick, 12}}},
      {"a box the strategy does not use left out",
       StrategyKind::PasWithoutZoning,
       {{Box::Npick, "3"}, {Box::Nw, "350"}},
       {{Box::Nw, 350}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultInputState(c.kind);
    // The loose check is enough here, since only the stored values matter; the return value is
    // ignored.
    for (const BoxText& t : c.typed) applyBoxText(st, t.box, t.text, Check::Loose);
    EXPECT_EQ(inputsAwayFromDefaults(st), c.away);
  }
}

}  // namespace
