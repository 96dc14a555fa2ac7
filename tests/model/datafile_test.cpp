/*
 * Checks that dataFileContent renders an AnalysisState as one fixed header line followed by
 * thirteen numbers, each number on its own line ending in CRLF. Each table row pairs a state with
 * the exact bytes expected, and SCOPED_TRACE names the row so that a failure points at its case.
 */
#include "model/datafile.h"
#include "model/boxes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using veq::model::AnalysisState;
using veq::model::defaultInputState;
using veq::model::StrategyKind;

TEST(DataFile, FourteenLinesOfBareNumbers) {
  AnalysisState zoned = defaultInputState(StrategyKind::SwpWithZoning);
  // The zoned case changes four fields so that each can be found in the output. The -3 is written
  // with no leading space, while positive values carry one space on each side, and .1 has no
  // leading zero.
  zoned.Nz = 4;
  zoned.Nch = 2.5;
  zoned.Npick = 12;
  zoned.d = -3;  // whatever the state holds is written
  // The fresh-state row expects 0 on all thirteen lines, so every field written starts at zero in
  // a default-constructed state.
  AnalysisState emptyState;
  struct Case {
    const char* name;
    AnalysisState state;
    std::string bytes;
  };
  // The last number is the picker count for the kinds without a strategy and for SOP/SWP (10, or
  // 12 in the zoned case). For both PAS kinds it is 200, the orders per wave named in the row.
  const Case cases[] = {
      {"no strategy chosen: the pickers are line 14", defaultInputState(StrategyKind::None),
       "Win VEQ Data File:\r\n 0 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n"
       " 1 \r\n 10 \r\n"},
      {"SOP", defaultInputState(StrategyKind::SopWithoutZoning),
       "Win VEQ Data File:\r\n 1 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n"
       " 1 \r\n 10 \r\n"},
      {"SWP with zoning", zoned,
       "Win VEQ Data File:\r\n 4 \r\n 20 \r\n 2000 \r\n-3 \r\n 10 \r\n 250 \r\n 4 \r\n 2.5 \r\n .1 \r\n 2 \r\n 5 \r\n"
       " 1 \r\n 12 \r\n"},
      {"PAS: the orders per wave are line 14", defaultInputState(StrategyKind::PasWithoutZoning),
       "Win VEQ Data File:\r\n 5 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n"
       " 1 \r\n 200 \r\n"},
      {"PAS with zoning", defaultInputState(StrategyKind::PasWithZoning),
       "Win VEQ Data File:\r\n 6 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n 2 \r\n 5 \r\n"
       " 1 \r\n 200 \r\n"},
      {"a fresh state", emptyState,
       "Win VEQ Data File:\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 "
       "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(veq::model::dataFileContent(c.state), c.bytes);
  }
}

}  // namespace
