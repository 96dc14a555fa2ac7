// Zoned throughput two ways: the sentence is said only where the figures part
// by more than a tenth, and says both figures and how far apart they lie.
#include "sim/throughput.h"

#include <gtest/gtest.h>

#include <limits>

namespace veq::sim {
namespace {

TEST(AllZonesNote, SaidOnlyWhereTheFiguresPartByMoreThanATenth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double closedForm, allZones;
    const char* want;  // null: no sentence
  } cases[] = {
      {"the worked example", 408.2, 283.1,
       "The closed form counts a batch as done when one zone's picker is done; with every zone's walk paid, the "
       "simulation gives 283.1 orders per hour, 31% fewer than the closed form's 408.2."},
      {"more, not fewer", 100, 125,
       "The closed form counts a batch as done when one zone's picker is done; with every zone's walk paid, the "
       "simulation gives 125.0 orders per hour, 25% more than the closed form's 100.0."},
      {"within a tenth", 408.2, 408.9, nullptr},
      {"exactly a tenth", 100, 90, nullptr},
      {"an implausible closed form", -3.37, 283.1, nullptr},
      {"no simulated figure", 408.2, nan, nullptr},
      {"a zero closed form", 0, 12, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto note = allZonesNote(c.closedForm, c.allZones);
    if (c.want)
      EXPECT_EQ(note.value_or("(none)"), c.want);
    else
      EXPECT_FALSE(note.has_value()) << *note;
  }
}

}  // namespace
}  // namespace veq::sim
