/*
 * Checks the number and text forms of veq::format with table-driven cases. The forms covered are
 * reading the longest number prefix of a text and whether the whole text is a number, and rounding
 * halves to even into 16-, 32- and 64-bit integers. Also covered are the fifteen-digit general
 * form and its sign-blank variant, picture formats and shortest round-trip text, then trimming,
 * escaping of unprintable bytes, counted nouns, a mean with its half-width, and time-left
 * sentences. Each table row runs under SCOPED_TRACE, so a failure names its case. One test
 * switches the C locale to a comma-decimal one and restores it before checking, to show that none
 * of the forms depends on the locale.
 */
#include "format/numberforms.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace veq::format;

// Infinity and NaN serve both as inputs to the formatters and as expected results of the reader.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Same double, bit for bit where it matters: the sign of zero included.
void expectSameDouble(double expected, double actual) {
  // NaN never compares equal to itself, so a NaN expectation is checked with isnan alone and its
  // sign is not compared.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
    return;
  }
  // EXPECT_EQ treats 0.0 and -0.0 as equal. The signbit check that follows is what tells the "-0"
  // and negative-underflow cases apart from plain zero.
  EXPECT_EQ(expected, actual);
  EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << actual;
}

TEST(LeadingNumberValue, ReadsTheLongestNumberPrefix) {
  struct Case {
    const char* name;
    std::string text;
    double value;
  };
  // Blanks, tabs and line feeds are skipped anywhere, even inside the exponent, while a carriage
  // return ends the number. A text with no digits gives 0, overflow gives a signed infinity and
  // underflow a signed zero. The result is correctly rounded even when the deciding digit lies far
  // out. For example, 9007199254740993 is 2^53+1, exactly halfway between 2^53 and 2^53+2, so
  // ties-to-even gives 2^53. A 1 after 500 more zeros puts the value just past the tie, so it
  // rounds up to 2^53+2. In "long leading zeros", 400 zeros after the point are offset by E400
  // without underflowing first.
  const Case cases[] = {
      {"empty", "", 0.0},
      {"integer", "20", 20.0},
      {"decimal", "0.1", 0.1},
      {"no integer digits", ".5", 0.5},
      {"trailing point", "5.", 5.0},
      {"point alone", ".", 0.0},
      {"sign alone", "-", 0.0},
      {"plus sign", "+7", 7.0},
      {"negative", "-20", -20.0},
      {"negative zero keeps its sign", "-0", -0.0},
      {"letters end it", "12abc", 12.0},
      {"comma ends it", "1,000", 1.0},
      {"second point ends it", "1.2.3", 1.2},
      {"blanks inside are ignored", "1 2", 12.0},
      {"tabs and line feeds too", " \t-1\n2.\t5 ", -12.5},
      {"carriage return ends it", "1\r2", 1.0},
      {"exponent", "1.5E3", 1500.0},
      {"lower-case exponent", "1.5e-3", 0.0015},
      {"exponent with plus", "2E+2", 200.0},
      {"E without digits", "1E", 1.0},
      {"E and sign without digits", "1E+", 1.0},
      {"E after no digits", "E5", 0.0},
      {"blank inside exponent", "1E 2", 100.0},
      {"no hexadecimal prefix", "0x1A", 0.0},
      {"no D exponent", "1D2", 1.0},
      {"no words", "inf", 0.0},
      {"overflow", "1E400", inf},
      {"negative overflow", "-1E400", -inf},
      {"underflow", "1E-400", 0.0},
      {"negative underflow", "-1E-400", -0.0},
      {"huge exponent", "1E99999999999999999999999", inf},
      {"huge negative exponent", "1E-99999999999999999999999", 0.0},
      {"zero with huge exponent", "0E99999", 0.0},
      {"largest double", "1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"just above the largest double", "1.7976931348623159E308", inf},
      {"smallest subnormal", "4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
      {"tie rounds to even", "9007199254740993", 9007199254740992.0},
      {"digits far beyond the tie decide", "9007199254740993." + std::string(500, '0') + "1", 9007199254740994.0},
      {"400 digits", "1" + std::string(399, '0'), inf},
      {"301 digits", "1" + std::string(300, '0'), 1e300},
      {"long leading zeros", "0." + std::string(400, '0') + "1E400", 0.1},
      {"long integer zeros", std::string(100000, '0') + "3", 3.0},
  };
  // Each case is traced by its name, so a failing row is identified in the output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameDouble(c.value, leadingNumberValue(c.text));
  }
}

TEST(LeadingNumberValue, LongInputsStayCorrect) {
  // 200000 digits of ones after the point: the value is 1/9 to the last bit.
  const std::string text = "0." + std::string(200000, '1') + "xyz";
  // The prefix stops at "xyz"; the 200000 ones must round to the same double as 1.0/9.0, so an
  // accumulation that drifts over long inputs would fail here.
  EXPECT_EQ(1.0 / 9.0, leadingNumberValue(text));
  // A text of blanks only has no digits, so it reads as zero.
  EXPECT_EQ(0.0, leadingNumberValue(std::string(100000, ' ')));
}

TEST(LeadingNumberValue, TellsWhetherTheTextIsWhollyANumber) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool whole;
  };
  // An empty or blank-only text counts as wholly a number, yet a lone sign or a lone point does
  // not. "1E+" is not whole, although leadingNumberValue reads 1 from it. A NUL, a carriage return
  // or a comma leaves text behind the number, so the text is not whole.
  const Case cases[] = {
      {"12", true},     {" 1 2 ", true},    {"", true},     {" \t\n", true}, {"-1.5E+3", true},
      {"1.", true},     {"1E 3 ", true},    {".5", true},   {"1,5", false},  {"100,5", false},
      {"20abc", false}, {"1\0 00"s, false}, {"1E+", false}, {"abc", false},  {"+", false},
      {".", false},     {"1..2", false},    {"1\r", false}, {"--1", false},  {"0x10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isWholeNumber(c.text), c.whole);
  }
}

TEST(Nearest, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* name;
    double x;
    std::optional<std::int16_t> i16;
    std::optional<std::int32_t> i32;
    std::optional<std::int64_t> i64;
  };
  // std::nullopt marks a value the type cannot hold after rounding. 32767.5 rounds to the even
  // 32768, which is past int16, while -32768.5 rounds to the even -32768, which fits.
  // 0.49999999999999994 is the largest double below one half and goes to 0. 4503599627370495.5 is
  // 2^52 - 0.5, halfway between the odd 2^52-1 and the even 2^52. 2^63 does not fit int64, but
  // -2^63 is exactly INT64_MIN. Infinity and NaN fit no type.
  const Case cases[] = {
      {"half down to even", 0.5, 0, 0, 0},
      {"half up to even", 1.5, 2, 2, 2},
      {"2.5 to even", 2.5, 2, 2, 2},
      {"3.5 to even", 3.5, 4, 4, 4},
      {"negative half to even", -2.5, -2, -2, -2},
      {"negative half to zero", -0.5, 0, 0, 0},
      {"below a half", 0.49999999999999994, 0, 0, 0},
      {"above a half", 100.50000000000001, 101, 101, 101},
      {"100.5", 100.5, 100, 100, 100},
      {"101.5", 101.5, 102, 102, 102},
      {"int16 top", 32767.4, 32767, 32767, 32767},
      {"int16 top half goes over", 32767.5, std::nullopt, 32768, 32768},
      {"int16 bottom half stays", -32768.5, -32768, -32768, -32768},
      {"below int16", -32769.0, std::nullopt, -32769, -32769},
      {"int32 top half goes over", 2147483647.5, std::nullopt, std::nullopt, 2147483648LL},
      {"int32 below top", 2147483646.5, std::nullopt, 2147483646, 2147483646},
      {"int32 bottom half stays", -2147483648.5, std::nullopt, INT32_MIN, -2147483648LL},
      {"two to the 52 plus one half", 4503599627370495.5, std::nullopt, std::nullopt, 4503599627370496LL},
      {"two to the 63", 9223372036854775808.0, std::nullopt, std::nullopt, std::nullopt},
      {"minus two to the 63", -9223372036854775808.0, std::nullopt, std::nullopt, INT64_MIN},
      {"infinity", inf, std::nullopt, std::nullopt, std::nullopt},
      {"not a number", nan, std::nullopt, std::nullopt, std::nullopt},
  };
  // Every case is checked against all three widths at once, so each row also shows where one width
  // fails and the next one holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.i16, nearestInt16(c.x));
    EXPECT_EQ(c.i32, nearestInt32(c.x));
    EXPECT_EQ(c.i64, nearestInt64(c.x));
  }
}

TEST(GeneralNumber, FifteenDigitsFixedOrExponent) {
  struct Case {
    const char* name;
    double x;
    const char* general;
    const char* text;  // numberText
  };
  // generalNumber rounds to fifteen significant digits and drops the zero before the point.
  // numberText puts a blank where a non-negative value would carry a minus sign, and negative zero
  // prints as a plain 0. The fixed form holds from .0001 up to below 1E+15. 0.00001 is the first
  // value written with an exponent, and 999999999999999.9 rounds to a sixteenth digit and so moves
  // to 1E+15. Exponents carry a sign and at least two digits, three when needed.
  const Case cases[] = {
      {"zero", 0.0, "0", " 0"},
      {"negative zero", -0.0, "0", " 0"},
      {"whole", 20.0, "20", " 20"},
      {"thousands", 2000.0, "2000", " 2000"},
      {"negative whole", -3.0, "-3", "-3"},
      {"below one", 0.5, ".5", " .5"},
      {"negative below one", -0.5, "-.5", "-.5"},
      {"binary noise rounded away", 0.1 + 0.2, ".3", " .3"},
      {"fifteen digits", 2.0 / 3.0, ".666666666666667", " .666666666666667"},
      {"pi", 3.14159265358979323, "3.14159265358979", " 3.14159265358979"},
      {"small fixed", 0.0024827, ".0024827", " .0024827"},
      {"smallest fixed", 1e-4, ".0001", " .0001"},
      {"largest exponent -4", 0.00099999999999999, ".00099999999999999", " .00099999999999999"},
      {"first exponent form", 0.00001, "1E-05", " 1E-05"},
      {"exponent with mantissa", 1.5e-7, "1.5E-07", " 1.5E-07"},
      {"rounds up into fixed", 0.00009999999999999999, ".0001", " .0001"},
      {"largest fixed", 999999999999999.0, "999999999999999", " 999999999999999"},
      {"fraction in fixed", 99999999999999.9, "99999999999999.9", " 99999999999999.9"},
      {"rounds up into exponent", 999999999999999.9, "1E+15", " 1E+15"},
      {"1E+15", 1e15, "1E+15", " 1E+15"},
      {"eighteen digits", 123456789012345678.0, "1.23456789012346E+17", " 1.23456789012346E+17"},
      {"E+20", 1.23456789012346e20, "1.23456789012346E+20", " 1.23456789012346E+20"},
      {"three exponent digits", -1e-100, "-1E-100", "-1E-100"},
      {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E+308", " 1.79769313486232E+308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
       " 4.94065645841247E-324"},
      {"not a number", nan, "NaN", " NaN"},
      {"infinity", inf, "Infinity", " Infinity"},
      {"negative infinity", -inf, "-Infinity", "-Infinity"},
  };
  // numberText is checked alongside generalNumber for every case, so the two forms cannot drift
  // apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.general, generalNumber(c.x));
    EXPECT_EQ(c.text, numberText(c.x));
  }
}

TEST(GeneralNumber, NoNumberTextIsLongerThanTheLongestThereIs) {
  // Each value combines a minus sign, fifteen digits and the longest exponent, or reaches one of
  // the other wide forms.
  const double values[] = {
      -1.23456789012345e-300,
      -std::numeric_limits<double>::max(),
      -std::numeric_limits<double>::min(),
      -std::numeric_limits<double>::denorm_min(),
      -2.0 / 3.0 * 1e-200,
      -99999999999999.9,
      -0.00099999999999999,
      -inf,
      nan,
      1.5e308,
  };
  for (const double x : values) {
    SCOPED_TRACE(x);
    EXPECT_LE(numberText(x).size(), kLongestNumberText);
  }
  // -1.23456789012345e-300 reaches the bound exactly, so kLongestNumberText is the true maximum,
  // not merely a bound above it.
  EXPECT_EQ(numberText(-1.23456789012345e-300).size(), kLongestNumberText);
}

TEST(BareNumber, NumberTextAndOneBlank) {
  // bareNumber is numberText with one blank added after it; a negative value keeps its minus sign
  // in place of the leading blank.
  EXPECT_EQ(" 2000 ", bareNumber(2000.0));
  EXPECT_EQ(" .5 ", bareNumber(0.5));
  EXPECT_EQ("-3 ", bareNumber(-3.0));
  EXPECT_EQ(" 0 ", bareNumber(0.0));
}

TEST(Picture, FormatsByDigitPositions) {
  struct Case {
    const char* name;
    double x;
    const char* picture;
    const char* text;
  };
  // In a picture, # is an optional digit position and 0 a required one. A comma before the point
  // asks for thousands grouping, and any other character is copied as it stands. Rounding is half
  // away from zero, applied to the value already rounded to fifteen significant digits. That is
  // why 2.675, slightly below itself in binary, still becomes 2.68, and 1.005 becomes 1.01.
  // Optional decimals drop trailing zeros, and a point stays even when no decimal is left. A
  // negative value that rounds to zero keeps its minus sign; -0.0 itself does not. Infinity and
  // NaN take the place of the digits.
  const Case cases[] = {
      {"trailing blanks follow", 20.0, "#,###   ", "20   "},
      {"grouped", 2000.0, "#,###   ", "2,000   "},
      {"zero with no 0 position", 0.0, "#,###   ", "   "},
      {"half to one, away from zero", 0.5, "#,###   ", "1   "},
      {"below half to nothing", 0.49, "#,###   ", "   "},
      {"optional decimal dropped", 100.0, "#,##0.0#", "100.0"},
      {"leading zero position", 0.1, "#,##0.0#", "0.1"},
      {"rounded", 0.126, "#,##0.0#", "0.13"},
      {"half away from zero", 0.125, "#,##0.0#", "0.13"},
      {"decimal half, binary below", 2.675, "#,##0.0#", "2.68"},
      {"fifteen digits before decimals", 1.005, "#,##0.0#", "1.01"},
      {"negative half away from zero", -0.125, "#,##0.0#", "-0.13"},
      {"one decimal", 250.0, "#,##0.0", "250.0"},
      {"carry into grouping", 999.95, "#,##0.0", "1,000.0"},
      {"negative grouped", -1234.56, "#,##0.0", "-1,234.6"},
      {"negative rounding to zero keeps sign", -0.04, "#,##0.0", "-0.0"},
      {"negative zero", -0.0, "#,##0.0", "0.0"},
      {"#0.0#", 1.0, "#0.0#", "1.0"},
      {"point without digits", 5.0, "#,##0.####", "5."},
      {"point without digits, 0.######", 1.0, "0.######", "1."},
      {"six decimals", 0.0024827, "0.######", "0.002483"},
      {"binary noise", 0.1 + 0.2, "0.######", "0.3"},
      {"tiny value", 1e-20, "0.######", "0."},
      {"more digits than positions", 1000.0, "##0.0##", "1000.0"},
      {"small with ##0.0", 0.05, "##0.0", "0.1"},
      {"millions", 1234567.891, "#,###0.0", "1,234,567.9"},
      {"four optional decimals", 1234.56789, "#,###0.####", "1,234.5679"},
      {"mixed decimals", 12.5, "#,##0.0###", "12.5"},
      {"mixed decimals full", 0.123456, "#,###0.0###", "0.1235"},
      {"no zero position below one", 0.5, "#,###.##", ".5"},
      {"rounds to nothing at all", 0.001, "#,###.##", "."},
      {"literal prefix and suffix", 1234.5, "$#,##0.00 USD", "$1,234.50 USD"},
      {"no grouping without comma", 1234567.0, "##0.0", "1234567.0"},
      {"comma right of the point is not grouping", 1234.5, "0.0,0", "1234.50"},
      {"beyond fifteen digits", 1e20, "#,##0.0", "100,000,000,000,000,000,000.0"},
      {"not a number", nan, "#,##0.0", "NaN"},
      {"negative infinity", -inf, "#,###   ", "-Infinity   "},
  };
  // Each picture is checked by its full text, so literal prefixes, suffixes and trailing blanks
  // must match exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, picture(c.x, c.picture));
  }
}

TEST(RoundTrip, ShortestTextThatReadsBackExactly) {
  struct Case {
    const char* name;
    double x;
    const char* text;
  };
  // roundTrip writes the shortest text that reads back to the same double, using a lower-case e
  // and a signed exponent; 0.1+0.2 needs all seventeen digits.
  const Case cases[] = {
      {"one tenth", 0.1, "0.1"},
      {"binary noise kept", 0.1 + 0.2, "0.30000000000000004"},
      {"whole", 2000.0, "2000"},
      {"negative", -2.5, "-2.5"},
      {"large", 1e300, "1e+300"},
      {"largest double", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, roundTrip(c.x));
    // Reading the text back with leadingNumberValue ties the writer to this library's own reader,
    // not only to the expected text.
    EXPECT_EQ(c.x, leadingNumberValue(roundTrip(c.x)));
  }
}

// Qt sets the C locale from the environment; a comma locale must change nothing.
// A German locale, generated into the test's temporary folder when the
// system has none installed (the locale sources come with Debian's "locales").
const char* useCommaDecimalLocale() {
  // setlocale returns null when the named locale is not installed, so the first locale it accepts
  // is kept and left active.
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
  for (const char* name : candidates)
    if (std::setlocale(LC_ALL, name) != nullptr) return name;
  // When none is installed, localedef compiles de_DE.UTF-8 into a folder under the test's
  // temporary directory, discarding its output; a nonzero exit means no locale can be had and the
  // caller skips.
  const std::string dir = ::testing::TempDir() + "veq-locales";
  const std::string command =
      "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  // LOCPATH makes the C library look for the generated locale in that folder; it is unset again
  // when the locale still cannot be selected.
  setenv("LOCPATH", dir.c_str(), 1);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return "de_DE.UTF-8";
  unsetenv("LOCPATH");
  return nullptr;
}

TEST(Locale, CommaDecimalLocaleChangesNothing) {
  // The locale name is copied into a std::string, because a later setlocale call may overwrite the
  // text the returned pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = useCommaDecimalLocale();
  if (chosen == nullptr) GTEST_SKIP() << "no comma-decimal locale available";
  // The test only proceeds once the active locale really writes a comma as its decimal point, so a
  // locale accepted under its name with a point cannot pass vacuously.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // All four results are taken while the comma locale is active. The previous locale and LOCPATH
  // are restored before any EXPECT, so the checks run under the original settings.
  const double value = leadingNumberValue("1234.5");
  const std::string general = generalNumber(1234.5);
  const std::string pictured = picture(1234.5, "#,##0.0#");
  const std::string shortest = roundTrip(0.25);
  std::setlocale(LC_ALL, previous.c_str());
  unsetenv("LOCPATH");
  EXPECT_EQ(1234.5, value);
  EXPECT_EQ("1234.5", general);
  EXPECT_EQ("1,234.5", pictured);
  EXPECT_EQ("0.25", shortest);
}

}  // namespace

namespace {

TEST(Trimmed, DropsBlanksAndTabsAroundOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only blanks and tabs are removed, and only at the two ends. Inner blanks stay, and carriage
  // returns count as text.
  const Case cases[] = {{"", ""}, {" \t ", ""}, {"12", "12"}, {" \t1 2\t ", "1 2"}, {"\r1\r", "\r1\r"}};
  for (const Case& c : cases) EXPECT_EQ(veq::format::trimmed(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace

namespace {

TEST(PrintableText, EscapesWhatCouldGarbleALineOrPassForAnEscape) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // Control bytes, DEL and any byte outside an accepted UTF-8 sequence become \x with two
  // upper-case hex digits. A backslash is doubled, so text that already reads like an escape
  // cannot be mistaken for one. Well-formed multi-byte sequences pass through unchanged. The C1
  // control, overlong form, surrogate, code point past U+10FFFF, cut sequence and lone byte are
  // each escaped byte by byte. The std::string constructors with explicit lengths keep the NUL
  // bytes in the text.
  const Case cases[] = {
      {"plain", "Zones: 4", "Zones: 4"},
      {"controls", std::string("a\x01\x1b[2J\x7f", 7), "a\\x01\\x1B[2J\\x7F"},
      {"a nul", std::string("1\0 00", 5), "1\\x00 00"},
      {"a backslash", "C:\\x41", "C:\\\\x41"},
      {"UTF-8 stays", "\xE2\x89\xA5 \xC3\xA9 \xF0\x9F\x93\xA6", "\xE2\x89\xA5 \xC3\xA9 \xF0\x9F\x93\xA6"},
      {"a C1 control", "\xC2\x85", "\\xC2\\x85"},
      {"an overlong form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"a cut sequence", "\xE2\x89", "\\xE2\\x89"},
      {"a lone byte", "\xFF", "\\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(veq::format::printableText(c.text), c.shown);
  }
}

TEST(Plural, TheNounIsSingularForOneOnly) {
  struct Case {
    std::uint64_t n;
    const char* counted;
  };
  // counted groups thousands with commas, and only exactly one takes the singular, so 0 and 1000
  // take the plural.
  const Case cases[] = {{0, "0 rows"}, {1, "1 row"}, {2, "2 rows"}, {1000, "1,000 rows"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(veq::format::counted(c.n, "row", "rows"), c.counted);
  }
  // plural can be evaluated at compile time, which static_assert checks here.
  static_assert(veq::format::plural(1, "has", "have") == "has");
  static_assert(veq::format::plural(3, "has", "have") == "have");
}

// The mean keeps the digits its half-width justifies; the half-width has two
// significant digits; never a bare point, an exponent or a "± 0".
TEST(MeanAndHalfWidth, ShowsTheDigitsTheIntervalJustifies) {
  struct Case {
    const char* name;
    double mean, halfWidth;
    const char* shown;
  };
  // The half-width is rounded to two significant digits. The mean is rounded to the place of that
  // rounded half-width's first digit, but never coarser than units. So 0.28 gives 146.3, 12 gives
  // 146 and 12,000 gives 1,234,568. 0.0996 first rounds to 0.10, so the mean stops at tenths, 5.1,
  // and not at hundredths. A zero half-width, or one below the mean's own last digit, leaves the
  // mean in its plain grouped form. A non-finite half-width gives "± ?", and a non-finite mean
  // gives nothing. A negative half-width is taken by its size.
  const Case cases[] = {
      {"digits past the interval dropped", 146.3242, 0.28, "146.3 ± 0.28"},
      {"half-width rounded to two digits", 146.3242, 0.2849, "146.3 ± 0.28"},
      {"whole half-width", 408.24, 3.7, "408 ± 3.7"},
      {"half-width of tens", 146.3242, 12.3, "146 ± 12"},
      {"large half-width grouped", 1234567.8, 12345, "1,234,568 ± 12,000"},
      {"zero half-width shows the mean plainly", 1, 0, "1"},
      {"plain mean keeps its digits", 146.3242, 0, "146.3242"},
      {"plain whole mean has no point", 10, 0, "10"},
      {"plain mean grouped", 26767344, 0, "26,767,344"},
      {"small half-width written out", 0.000123, 7.5e-05, "0.00012 ± 0.000075"},
      {"rounding up to a new digit", 5.12345, 0.0996, "5.1 ± 0.10"},
      {"trailing zeros of the mean kept", 10, 0.5, "10.0 ± 0.50"},
      {"a negative mean", -3.14159, 0.012, "-3.14 ± 0.012"},
      {"a mean that rounds to zero loses its sign", -0.01, 0.5, "0.0 ± 0.50"},
      {"negative half-width read as its size", 146.3242, -0.28, "146.3 ± 0.28"},
      {"half-width below the mean's last digit", 2.5, 1e-16, "2.5"},
      {"half-width not finite", 2.5, nan, "2.5 ± ?"},
      {"mean not finite", nan, 0.1, ""},
      {"infinite mean", inf, 0.1, ""},
  };
  // The function's text is compared whole, so grouping, the ± sign and its blanks must all match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(meanAndHalfWidth(c.mean, c.halfWidth), c.shown);
  }
}

TEST(MeanAndHalfWidth, NeverWritesTheFaultyForms) {
  const double means[] = {0, 1, 10, 146.3242, 0.000123, 26767344, -5.5, 1e-9};
  const double halfWidths[] = {0, 1e-9, 7.5e-05, 0.28, 0.999, 1, 9.99, 100, 1e6};
  for (const double m : means)
    for (const double h : halfWidths) {
      // Every mean is paired with every half-width, including ones far smaller and far larger than
      // the mean.
      const std::string shown = meanAndHalfWidth(m, h);
      SCOPED_TRACE(shown);
      // An exponent in either case, a point followed by a blank, or a trailing point are the forms
      // this test forbids.
      EXPECT_EQ(shown.find("e"), std::string::npos);
      EXPECT_EQ(shown.find("E"), std::string::npos);
      EXPECT_EQ(shown.find(". "), std::string::npos);
      EXPECT_NE(shown.back(), '.');
      // A half-width of zero is never written; one below 1 starts "0.".
      const auto at = shown.find("± 0");
      if (at != std::string::npos) {
        // A "± 0" is only accepted when a point follows it, as the start of a fraction.
        EXPECT_EQ(shown.substr(at, std::string("± 0.").size()), "± 0.");
      }
    }
}

TEST(TimeLeftText, SaysTheTimeLeftAtTheRateSoFar) {
  struct Case {
    const char* name;
    double elapsed;
    std::uint64_t done, total;
    const char* said;  // empty: nothing said
  };
  // The time left is the elapsed seconds times (total - done) / done. For example, 10 s for 100 of
  // 1000 gives 90 s, which rounds to 2 min. 480 s for 100 of 1100 gives 4800 s, which is 1 h 20
  // min. 36 s for 1 of 100001 gives 3,600,000 s, which is 1,000 h. Nothing is said at 2.9 s but
  // something is at 3 s. Nothing is said either when nothing or everything is done, or when the
  // elapsed time is not finite.
  const Case cases[] = {
      {"too early to tell", 2.9, 100, 1000, ""},
      {"nothing done yet", 10, 0, 1000, ""},
      {"all done", 10, 1000, 1000, ""},
      {"under a minute", 3, 500, 1000, "Less than a minute left"},
      {"just under a minute", 59, 500, 1000, "Less than a minute left"},
      {"a minute", 60, 500, 1000, "About 1 min left"},
      {"two minutes", 30, 200, 1000, "About 2 min left"},
      {"minutes round to the nearest", 10, 100, 1000, "About 2 min left"},
      {"an hour", 360, 100, 1100, "About 1 h left"},
      {"hours and minutes", 480, 100, 1100, "About 1 h 20 min left"},
      {"hours grouped", 36, 1, 100'001, "About 1,000 h left"},
      {"time not finite", inf, 10, 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto said = timeLeftText(c.elapsed, c.done, c.total);
    // An empty optional becomes the empty string, matching the cases that expect nothing said.
    EXPECT_EQ(said.value_or(""), c.said);
  }
}

}  // namespace
