#pragma once
// Number forms shared by every layer: reading a box's text, the real-to-integer
// conversion, and the texts printed in panes, grids and files. The decimal
// point is always "." and the thousands separator always ",", whatever the
// locale, so results look the same on every machine.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veq::format {

// Value of the longest prefix that reads as a decimal number. Spaces, tabs and
// line feeds anywhere are ignored first; then an optional sign, digits with at
// most one ".", an optional exponent ("E" or "e", optional sign, digits; an
// "E" without digits is not read, so "1E+" gives 1). No radix prefixes, no
// other exponent letters. No such prefix gives 0. Too large a magnitude gives
// +-infinity, too small +-0. Correctly rounded for any number of digits.
double leadingNumberValue(std::string_view text);

// Whether nothing but blanks follows the number that leadingNumberValue reads:
// "12", " 1 2 " and "" are whole; "1,5", "20abc", "1E+" and "abc" are not.
bool isWholeNumber(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view trimmed(std::string_view text);

// nearest(x): to the nearest integer, exact halves to the even neighbour.
// Empty when x is not finite or the result does not fit the type.
std::optional<std::int16_t> nearestInt16(double x);
std::optional<std::int32_t> nearestInt32(double x);
std::optional<std::int64_t> nearestInt64(double x);

// General number form: rounded to 15 significant digits; fixed notation for a
// decimal exponent -4..14 (no trailing zeros, no point for whole numbers),
// otherwise "1E-05", "1.5E-07", "1E+15". Never a leading blank and no zero
// before the point (".5", "-.5"); zero and negative zero give "0". Values no
// accepted run produces are still written: "NaN", "Infinity", "-Infinity".
std::string generalNumber(double x);

// Number text: a blank in place of the sign for x >= 0 ("-" otherwise), the
// general number form, no zero before the point below 1 (" .5", "-.5").
// Negative zero gives " 0".
std::string numberText(double x);

// The longest number text there is: the sign position, 15 significant digits,
// the point and a three-digit exponent with its sign ("-1.23456789012345E-300").
inline constexpr std::size_t kLongestNumberText = 22;

// Bare number: the number text followed by one blank (" 2000 ", " .5 ").
std::string bareNumber(double x);

// Picture string such as "#,##0.0#": the value is rounded to 15 significant
// digits, then to the picture's decimals with halves away from zero (0.125
// with "0.0#" gives "0.13"). "0" is a digit position always written, "#" one
// written only where significant, "." the point (written even with no digit
// after it), a "," left of the point turns on grouping by thousands; other
// characters before the first and after the last of these are copied as they
// stand. A negative value that rounds to zero keeps its sign ("-0.0").
// Not-a-number and infinities are written as by generalNumber.
std::string picture(double x, std::string_view pictureString);

// Shortest text that reads back to exactly the same double ("0.1", "1e+300");
// "inf", "-inf" and "nan" for the values that have no number.
std::string roundTrip(double x);

// A count with its thousands separated: "1,000,000" for 1000000.
std::string groupedNumber(std::uint64_t n);

// The noun a count takes: `one` for exactly 1, `many` for any other count
// ("1 row", "0 rows", "3 rows"; "1 of 3 rows has").
constexpr std::string_view plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return n == 1 ? one : many;
}

// "1 row", "1,000 rows": the count grouped, then its noun.
std::string counted(std::uint64_t n, std::string_view one, std::string_view many);

// A simulated mean with the half-width of its 95% interval, in one form:
// the half-width to two significant digits, the mean to the place of the
// half-width's first one, since the digits after it do not hold
// ("146.3 ± 0.28", "0.000123 ± 0.000075"); thousands grouped, never a bare
// point or an exponent. A zero half-width (or one below the mean's 15th
// digit) shows the mean plainly; one that is not finite as "?". Empty for a
// mean that is not finite: there is nothing to show.
std::string meanAndHalfWidth(double mean, double halfWidth);

// The mean alone as meanAndHalfWidth shows it with a zero half-width: up to
// 15 significant digits, no trailing zeros, thousands grouped.
std::string plainMean(double mean);

// A long piece of work's time left, said once it has run long enough for
// its rate to mean something.
inline constexpr double kTimeLeftAfterSeconds = 3;

// The time left of work that did `done` of `total` steps in `elapsedSeconds`,
// at the same rate: "Less than a minute left", "About 2 min left", "About
// 1 h 20 min left". None before kTimeLeftAfterSeconds, before the first step,
// once every step is done, or for a time that is not finite.
std::optional<std::string> timeLeftText(double elapsedSeconds, std::uint64_t done, std::uint64_t total);

// A text as a message shows it: control characters (C1 included) and bytes
// that are not shortest UTF-8 as \xHH, a backslash as \\, so a name or a
// field from the input cannot garble a line or pass for an escape.
std::string printableText(std::string_view text);

}  // namespace veq::format
