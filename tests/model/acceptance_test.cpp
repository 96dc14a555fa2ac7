/*
 * Tests decideAcceptance, which turns an AnalysisState into the acceptance pane: twelve
 * label/value lines, a completeness flag, a floor-plan flag and a check of pickers against zones.
 * Each test starts from a fixture state, edits a few fields, and compares the lines or flags that
 * come back. paneText flattens the lines so that a whole pane compares as one string.
 */
#include "model/acceptance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "fixtures.h"

namespace {

using namespace veq::model;
using veq::model::testing::defaultState;

// "label|value" per line, value empty when missing; one line per pane line.
std::string paneText(const Acceptance& acc) {
  std::string out;
  for (const PaneLine& l : acc.lines) out += l.label + "|" + (l.value ? *l.value : "<none>") + "\n";
  return out;
}

TEST(Acceptance, DefaultInputPaneSop) {
  const Acceptance acc = decideAcceptance(defaultState());
  // The blanks around each value are part of the formatting under test and must match exactly, so
  // widths can only change together with these strings.
  EXPECT_EQ(paneText(acc),
            "No. of aisles|  20   \n"
            "No. of SKUs in system| 2000 \n"
            "Length of aisle (ft)| 100.0\n"
            "C-C aisle distance|  10.0\n"
            "Picker travel speed (ft/min)| 250.0\n"
            "No. of zones|    1 \n"
            "No. of orders per batch|    1 \n"
            "R/D time (min/item)|   0.1\n"
            "Avg. no. of pieces per SKU|   2.0\n"
            "Average no. of SKU per order|   5.0\n"
            "Labor Fatigue Factor|   1.0\n"
            "No. of pickers|   10 \n");
  EXPECT_TRUE(acc.complete);
  EXPECT_TRUE(acc.drawFloorPlan);
  // The default state has 10 pickers and 1 zone, and 10 is a whole multiple of 1.
  EXPECT_EQ(acc.pickerCheck, PickerCheck::Whole);
}

TEST(Acceptance, PasPrintsOrdersPerWave) {
  AnalysisState st = defaultState(StrategyKind::PasWithZoning);
  st.Npick = 5;
  st.Nz = 6;  // no picker check for PAS
  const Acceptance acc = decideAcceptance(st);
  EXPECT_EQ(acc.lines[11].label, "No. of orders per wave");
  EXPECT_EQ(acc.lines[11].value, "  200 ");
  EXPECT_TRUE(acc.complete);
  EXPECT_EQ(acc.pickerCheck, PickerCheck::NotApplicable);
}

TEST(Acceptance, PadFollowsTheIntegerDigits) {
  AnalysisState st = defaultState();
  st.I = 2000;
  st.S = 20000;
  st.d = 1234.567;
  st.c = 12.345;
  st.Nch = 2.5;
  st.Lff = 0.5;
  const Acceptance acc = decideAcceptance(st);
  EXPECT_EQ(acc.lines[0].value, "2,000   ");
  EXPECT_EQ(acc.lines[1].value, " 20000 ");
  EXPECT_EQ(acc.lines[2].value, "1,234.57");
  EXPECT_EQ(acc.lines[6].value, "    2.5 ");
  EXPECT_EQ(acc.lines[7].value, "  12.35");
  EXPECT_EQ(acc.lines[10].value, "   0.5");
}

// Each case edits one field and names the only line that should lose its value. S of 11 missing
// and 12 present puts the lower bound for S at 12. Setting Nw to 0 under SOP leaves the pane
// complete.
TEST(Acceptance, Presence) {
  struct Case {
    const char* name;
    std::function<void(AnalysisState&)> edit;
    int missingLine;  // 0-based; -1 when complete
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"S of 11 is missing", [](AnalysisState& s) { s.S = 11; }, 1},
      {"S of 12 is present", [](AnalysisState& s) { s.S = 12; }, -1},
      {"I of 0 is missing", [](AnalysisState& s) { s.I = 0; }, 0},
      {"negative d is missing", [](AnalysisState& s) { s.d = -1; }, 2},
      {"not-a-number a is missing", [nan](AnalysisState& s) { s.a = nan; }, 3},
      {"Nz of 0 is missing", [](AnalysisState& s) { s.Nz = 0; }, 5},
      {"c of 0 is missing", [](AnalysisState& s) { s.c = 0; }, 7},
      {"Lff of 0 is missing", [](AnalysisState& s) { s.Lff = 0; }, 10},
      {"Npick of 0 is missing", [](AnalysisState& s) { s.Npick = 0; }, 11},
      {"Nw is not read for SOP", [](AnalysisState& s) { s.Nw = 0; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultState();
    c.edit(st);
    const Acceptance acc = decideAcceptance(st);
    // The pane is complete only when no line is missing.
    EXPECT_EQ(acc.complete, c.missingLine < 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(acc.lines[i].value.has_value(), i != c.missingLine) << i;
    EXPECT_EQ(acc.drawFloorPlan, c.missingLine != 0);
    if (c.missingLine >= 0) {
      EXPECT_EQ(acc.pickerCheck, PickerCheck::NotApplicable);
    }
  }
}

// For each pair of counts the picker check comes out Whole, TooFewPickers or NotWhole. For
// NotWhole it also gives the per-zone picker counts rounded up and down, the totals those give,
// and whether the rounded-up total fits. For example, 10 over 3 is 3.33, which gives up 4 and down
// 3 and totals 4x3=12 and 3x3=9. 10 over 4 is 2.5, which gives 3 and 2 and totals 12 and 8.
TEST(Acceptance, PickersAgainstZones) {
  struct Case {
    const char* name;
    std::int16_t Npick, Nz;
    PickerCheck check;
    float up, down;
    std::int16_t yes, no;
    bool yesFits;
  };
  const Case cases[] = {
      {"equal counts pass", 6, 6, PickerCheck::Whole, 0, 0, 0, 0, true},
      {"a multiple passes", 10, 5, PickerCheck::Whole, 0, 0, 0, 0, true},
      {"fewer pickers than zones", 5, 6, PickerCheck::TooFewPickers, 0, 0, 0, 0, true},
      {"10 over 3", 10, 3, PickerCheck::NotWhole, 4, 3, 12, 9, true},
      {"10 over 4", 10, 4, PickerCheck::NotWhole, 3, 2, 12, 8, true},
      {"round up does not fit", 32767, 2, PickerCheck::NotWhole, 16384, 16383, 32767, 32766, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState st = defaultState(StrategyKind::SopWithZoning);
    st.Npick = c.Npick;
    st.Nz = c.Nz;
    const Acceptance acc = decideAcceptance(st);
    EXPECT_TRUE(acc.complete);
    EXPECT_EQ(acc.pickerCheck, c.check);
    // Only NotWhole results carry the per-zone and total fields, so the other cases stop after the
    // check itself.
    if (c.check != PickerCheck::NotWhole) continue;
    EXPECT_EQ(acc.pickersPerZoneUp, c.up);
    EXPECT_EQ(acc.pickersPerZoneDown, c.down);
    EXPECT_EQ(acc.npickIfYes, c.yes);
    EXPECT_EQ(acc.npickIfNo, c.no);
    EXPECT_EQ(acc.yesFits, c.yesFits);
  }
}

}  // namespace
