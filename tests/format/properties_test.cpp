// Properties of the number forms over seeded random values: the seeds are
// fixed, so every run checks the same values and a failure replays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "format/numberforms.h"

namespace {

using namespace veq::format;

// A value of random sign, digits and magnitude (1e-6 to 1e12).
double randomValue(std::mt19937_64& random) {
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-6, 12);
  const double x = mantissa(random) * std::pow(10.0, exponent(random));
  return random() % 4 == 0 ? -x : x;
}

int decimalsOf(std::string_view pictureString) {
  const auto point = pictureString.find('.');
  if (point == std::string_view::npos) return 0;
  int count = 0;
  for (char c : pictureString.substr(point + 1))
    if (c == '0' || c == '#') ++count;
  return count;
}

TEST(NumberFormProperties, PicturesRoundToTheirDecimalsAndReadBackWithinHalfAUnit) {
  const std::string_view pictures[] = {"##0.0",      "##0.0##", "#,###   ", "#,###0.####", "#,###0.0", "#,###0.0###",
                                       "#,##0.####", "#,##0.0", "#,##0.0#", "#0.0#",       "0.######"};
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 20000; ++i) {
    const double x = randomValue(random);
    for (const std::string_view pictureString : pictures) {
      std::string text = picture(x, pictureString);
      SCOPED_TRACE(std::string(pictureString) + " of " + roundTrip(x) + " gives " + text);
      std::erase(text, ',');  // the thousands separator is not part of the number the reader reads
      const int decimals = decimalsOf(pictureString);
      const auto point = text.find('.');
      const std::size_t written = point == std::string::npos ? 0 : text.size() - point - 1;
      EXPECT_LE(written, static_cast<std::size_t>(decimals));
      // Half a unit of the last place, plus half a unit of the 15th significant
      // digit, to which the value is rounded first.
      const double halfUnit = 0.5 * std::pow(10.0, -decimals);
      EXPECT_NEAR(leadingNumberValue(text), x, halfUnit * (1 + 1e-9) + std::fabs(x) * 5e-15);
    }
  }
}

TEST(NumberFormProperties, RoundTripAndGeneralNumbersReadBack) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    double x = randomValue(random);
    if (i % 2 == 0) {
      const auto bits = random();
      std::memcpy(&x, &bits, sizeof x);
      if (!std::isnormal(x)) continue;
    }
    SCOPED_TRACE(roundTrip(x));
    EXPECT_EQ(leadingNumberValue(roundTrip(x)), x);
    EXPECT_NEAR(leadingNumberValue(generalNumber(x)), x, std::fabs(x) * 5e-15);
    EXPECT_EQ(numberText(x).substr(1), generalNumber(x).substr(x < 0 ? 1 : 0));
  }
}

}  // namespace
