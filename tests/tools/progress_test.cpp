/*
 * Checks the progress line batch::progressText builds from rows done, an optional total, elapsed
 * seconds and an optional done fraction.
 */
#include "progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace veq;

TEST(Progress, Lines) {
  struct Case {
    std::uint64_t rows;
    std::optional<std::uint64_t> total;
    double seconds;
    std::optional<double> fraction;
    std::string text;
  };
  // Time left comes from the rate: 810,000 rows left at 190,000 rows/s is 4.26 s, shown as 4 s;
  // without a total, a fraction of 0.25 after 2 s leaves 6 s.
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
