#pragma once
// Number forms shared by every layer: reading a box's text, the real-to-integer
// conversion, and the texts printed in panes, grids and files. The decimal
// point is always "." and the thousands separator always ",", whatever the
// locale, so results look the same on every machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veq::format {

// Value of the longest prefix that reads as a decimal number. Spaces, tabs and
// line feeds anywhere are ignored first; then an optional sign, digits with at
// most one ".", an optional exponent ("E" or "e", optional sign, digits).
// No such prefix gives 0. Too large a magnitude gives +-infinity.
double leadingNumberValue(std::string_view text);

// nearest(x): to the nearest integer, exact halves to the even neighbour.
// Empty when x is not finite or the result does not fit the type.
std::optional<std::int16_t> nearestInt16(double x);
std::optional<std::int32_t> nearestInt32(double x);
std::optional<std::int64_t> nearestInt64(double x);

// General number form: rounded to 15 significant digits; fixed notation for a
// decimal exponent -4..14 (no trailing zeros, no point for whole numbers),
// otherwise "1E-05", "1.5E-07", "1E+15". Never a leading blank.
std::string generalNumber(double x);

// Number text: a blank in place of the sign for x >= 0 ("-" otherwise), the
// general number form, no zero before the point below 1 (" .5", "-.5").
std::string numberText(double x);

// Bare number: the number text followed by one blank (" 2000 ", " .5 ").
std::string bareNumber(double x);

// Picture string such as "#,##0.0#": the value is rounded to 15 significant
// digits, then to the picture's decimals with halves away from zero.
std::string picture(double x, std::string_view pictureString);

// Shortest text that reads back to exactly the same double ("0.1", "1e+300").
std::string roundTrip(double x);

}  // namespace veq::format
