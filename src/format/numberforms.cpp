#include "format/numberforms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace veq::format {

namespace {

bool isIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents beyond this magnitude are infinity or zero for any mantissa a
// text can hold; saturating keeps the arithmetic far from integer overflow.
constexpr long long exponentCap = 1'000'000'000LL;

long long saturatingAdd(long long a, long long b) {
  const long long sum = a + b;  // both operands are within +-2*exponentCap
  if (sum > exponentCap) return exponentCap;
  if (sum < -exponentCap) return -exponentCap;
  return sum;
}

// A finite double as 15 significant decimal digits "ddddddddddddddd" and the
// decimal exponent of the first digit. The rounding is done by the decimal
// conversion, never in binary arithmetic.
struct Decimal15 {
  std::string digits;  // exactly 15 digits, the first nonzero unless the value is 0
  int exponent = 0;
};

Decimal15 decimal15(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // "d.dddddddddddddde+XX"
  Decimal15 out;
  out.digits.reserve(15);
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (isDigit(text[i])) out.digits.push_back(text[i]);
  }
  if (i < text.size()) {
    std::size_t j = i + 1;
    const bool negative = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    int e = 0;
    std::from_chars(text.data() + j, text.data() + text.size(), e);
    out.exponent = negative ? -e : e;
  }
  return out;
}

std::string nonFiniteText(double x) {
  if (std::isnan(x)) return "NaN";
  return x < 0 ? "-Infinity" : "Infinity";
}

template <typename Int>
std::optional<Int> nearestInt(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // x - floor(x) is exact for every double, so the half test is exact too.
  double r = std::floor(x);
  const double diff = x - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // The type's minimum is a power of two, exact as a double; its maximum is not.
  const double low = static_cast<double>(std::numeric_limits<Int>::min());
  if (r < low || r >= -low) return std::nullopt;
  return static_cast<Int>(r);
}

// The parts of a picture string that matter for formatting.
struct Picture {
  std::string_view prefix;  // literal characters before the first digit position
  std::string_view suffix;  // literal characters after the last one
  bool hasPoint = false;
  bool grouping = false;         // a "," left of the point
  bool zeroLeftOfPoint = false;  // a "0" position left of the point
  std::string fraction;          // the "0"/"#" positions right of the point, in order
};

bool isPictureCode(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// Literal characters between the first and the last code are not copied, and
// a second "." is ignored: no picture in use has either.
Picture parsePicture(std::string_view pic) {
  Picture p;
  std::size_t first = 0;
  while (first < pic.size() && !isPictureCode(pic[first])) ++first;
  std::size_t last = pic.size();
  while (last > first && !isPictureCode(pic[last - 1])) --last;
  p.prefix = pic.substr(0, first);
  p.suffix = pic.substr(last);
  for (std::size_t i = first; i < last; ++i) {
    const char c = pic[i];
    if (c == '.') {
      p.hasPoint = true;
    } else if (!p.hasPoint) {
      if (c == ',') p.grouping = true;
      if (c == '0') p.zeroLeftOfPoint = true;
    } else if (c == '0' || c == '#') {
      p.fraction.push_back(c);
    }
  }
  return p;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

namespace {

// The leading-number value, and in `end` where the number and the blanks after
// it end (0 when the text holds no number).
double scanLeadingNumber(std::string_view text, std::size_t& end) {
  end = 0;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && isIgnoredBlank(text[i])) ++i;
  };

  skipBlanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Significant digits without leading zeros, and the decimal exponent of
  // the point in front of them: the value is 0.<significant> * 10^pointExponent.
  std::string significant;
  long long pointExponent = 0;
  bool seenPoint = false;
  bool anyDigit = false;
  for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
    const char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (isDigit(c)) {
      anyDigit = true;
      if (significant.empty() && c == '0') {
        if (seenPoint) pointExponent = saturatingAdd(pointExponent, -1);
      } else {
        significant.push_back(c);
        if (!seenPoint) pointExponent = saturatingAdd(pointExponent, 1);
      }
    } else {
      break;
    }
  }

  // An exponent counts only with at least one digit: "1E" and "1E+" read 1.
  if (anyDigit && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    const auto skip = [&] {
      while (j < text.size() && isIgnoredBlank(text[j])) ++j;
    };
    skip();
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
      skip();
    }
    long long exponent = 0;
    bool expDigit = false;
    for (; j < text.size() && isDigit(text[j]); ++j, skip()) {
      expDigit = true;
      exponent = std::min(exponent * 10 + (text[j] - '0'), exponentCap);
    }
    if (expDigit) {
      pointExponent = saturatingAdd(pointExponent, expNegative ? -exponent : exponent);
      i = j;
    }
  }
  if (anyDigit) end = i;

  const double zero = negative ? -0.0 : 0.0;
  if (significant.empty()) return anyDigit ? zero : 0.0;
  const double infinity = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // Outside these bounds the result is infinite or zero whatever the digits.
  if (pointExponent > 400) return infinity;
  if (pointExponent < -400) return zero;

  std::string normal;
  normal.reserve(significant.size() + 12);
  normal += "0.";
  normal += significant;
  normal += 'e';
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, pointExponent);
  normal.append(buf, res.ptr);

  double value = 0.0;
  const auto parsed = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) return pointExponent > 0 ? infinity : zero;
  return negative ? -value : value;
}

}  // namespace

double leadingNumberValue(std::string_view text) {
  std::size_t end = 0;
  return scanLeadingNumber(text, end);
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isWholeNumber(std::string_view text) {
  std::size_t end = 0;
  scanLeadingNumber(text, end);
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), isIgnoredBlank);
}

std::optional<std::int16_t> nearestInt16(double x) { return nearestInt<std::int16_t>(x); }
std::optional<std::int32_t> nearestInt32(double x) { return nearestInt<std::int32_t>(x); }
std::optional<std::int64_t> nearestInt64(double x) { return nearestInt<std::int64_t>(x); }

std::string generalNumber(double x) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  const Decimal15 d = decimal15(std::fabs(x));
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";  // also negative zero

  std::string out = x < 0 ? "-" : "";
  const int e = d.exponent;
  const auto count = static_cast<int>(digits.size());
  if (e >= -4 && e <= 14) {
    if (e < 0) {
      out += '.';
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out += digits;
    } else if (count <= e + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(e + 1 - count), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(e + 1));
      out += '.';
      out.append(digits, static_cast<std::size_t>(e + 1));
    }
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += e < 0 ? "E-" : "E+";
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::string numberText(double x) {
  // generalNumber writes the minus sign itself; negative zero counts as zero.
  return x < 0 ? generalNumber(x) : " " + generalNumber(x);
}

std::string bareNumber(double x) { return numberText(x) + " "; }

std::string picture(double x, std::string_view pictureString) {
  const Picture pic = parsePicture(pictureString);
  std::string out(pic.prefix);
  if (!std::isfinite(x)) return out + nonFiniteText(x) + std::string(pic.suffix);

  const auto decimals = static_cast<int>(pic.fraction.size());
  const Decimal15 d = decimal15(std::fabs(x));

  // Digits of the value scaled by 10^decimals and rounded half away from
  // zero: the first `keep` of the 15 digits, rounded on the next one.
  const int keep = d.exponent + 1 + decimals;
  std::string scaled;
  if (d.digits[0] != '0' && keep >= 0) {
    if (keep >= 15) {
      scaled = d.digits;
      scaled.append(static_cast<std::size_t>(keep - 15), '0');
    } else {
      scaled = d.digits.substr(0, static_cast<std::size_t>(keep));
      if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t k = scaled.size();
        while (k > 0 && scaled[k - 1] == '9') scaled[--k] = '0';
        if (k == 0) {
          scaled.insert(scaled.begin(), '1');
        } else {
          ++scaled[k - 1];
        }
      }
    }
  }
  // Left-pad so that there are at least `decimals` fraction digits.
  if (scaled.size() < static_cast<std::size_t>(decimals)) {
    scaled.insert(0, static_cast<std::size_t>(decimals) - scaled.size(), '0');
  }
  std::string integerDigits = scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
  std::string fractionDigits = scaled.substr(scaled.size() - static_cast<std::size_t>(decimals));
  const auto leadingZeros = integerDigits.find_first_not_of('0');
  integerDigits.erase(0, leadingZeros == std::string::npos ? integerDigits.size() : leadingZeros);

  // A "#" position drops a trailing zero; everything up to the last "0"
  // position or the last nonzero digit stays.
  const auto lastZeroPosition = pic.fraction.find_last_of('0');
  const auto lastNonzeroDigit = fractionDigits.find_last_not_of('0');
  std::size_t fractionLength = 0;
  if (lastZeroPosition != std::string::npos) fractionLength = lastZeroPosition + 1;
  if (lastNonzeroDigit != std::string::npos) fractionLength = std::max(fractionLength, lastNonzeroDigit + 1);
  fractionDigits.resize(fractionLength);

  // The minus sign stays on a negative value that rounds to zero ("-0.0").
  if (x < 0) out += '-';
  if (integerDigits.empty()) {
    if (pic.zeroLeftOfPoint) out += '0';
  } else {
    out += pic.grouping ? groupThousands(integerDigits) : integerDigits;
  }
  if (pic.hasPoint) out += '.';
  out += fractionDigits;
  out += pic.suffix;
  return out;
}

std::string roundTrip(double x) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
  return groupedNumber(n) + " " + std::string(plural(n, one, many));
}

std::string groupedNumber(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string printableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  const auto escape = [&out](unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A backslash is doubled, so that an escape in the text cannot pass for ours.
    if (byte == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      escape(byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    // A whole, shortest UTF-8 sequence of a character that is not a C1 control
    // or a surrogate stays; anything else is escaped byte by byte.
    const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                              : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (whole) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if ((byte == 0xE0 && next < 0xA0) || (byte == 0xED && next >= 0xA0) || (byte == 0xF0 && next < 0x90) ||
          (byte == 0xF4 && next >= 0x90) || (byte == 0xC2 && next < 0xA0))
        whole = false;
    }
    if (!whole) {
      escape(byte);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

namespace {

// Fixed notation with `decimals` digits after the point, the integer part
// grouped by thousands; a negative value that rounds to zero loses its sign.
std::string groupedFixed(double x, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  std::string text(buffer);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.find_first_not_of("0.") == std::string::npos) return text;
  const std::size_t point = std::min(text.find('.'), text.size());
  std::string grouped = negative ? "-" : "";
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += text[i];
  }
  return grouped + text.substr(point);
}

// Beyond this magnitude fixed notation stops being readable.
constexpr double kLargestFixed = 1e15;
constexpr int kMostDecimals = 15;

int decimalExponent(double x) { return static_cast<int>(std::floor(std::log10(std::fabs(x)))); }

}  // namespace

std::string plainMean(double mean) {
  if (!std::isfinite(mean) || std::fabs(mean) >= kLargestFixed) return generalNumber(mean);
  if (mean == 0) return "0";
  const int decimals = std::clamp(14 - decimalExponent(mean), 0, kMostDecimals);
  std::string text = groupedFixed(mean, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string meanAndHalfWidth(double mean, double halfWidth) {
  if (!std::isfinite(mean)) return {};
  if (!std::isfinite(halfWidth)) return plainMean(mean) + " ± ?";
  halfWidth = std::fabs(halfWidth);
  // Below the mean's last digit, or below what 15 decimals can write, the
  // interval says nothing the mean does not.
  if (halfWidth == 0 || halfWidth < std::fabs(mean) * 1e-14 || halfWidth < std::pow(10.0, -kMostDecimals + 1) ||
      std::fabs(mean) >= kLargestFixed)
    return plainMean(mean);
  // Two significant digits: `digits` units of 10^(first - 1), 10 to 99; a
  // half-width that rounds up to 100 units moves its first digit up.
  int first = decimalExponent(halfWidth);
  double digits = std::round(halfWidth / std::pow(10.0, first - 1));
  if (digits >= 100) {
    ++first;
    digits = std::round(halfWidth / std::pow(10.0, first - 1));
  }
  const double rounded = digits * std::pow(10.0, first - 1);
  return groupedFixed(mean, std::max(0, -first)) + " ± " + groupedFixed(rounded, std::max(0, 1 - first));
}

std::optional<std::string> timeLeftText(double elapsedSeconds, std::uint64_t done, std::uint64_t total) {
  if (!(elapsedSeconds >= kTimeLeftAfterSeconds) || done == 0 || done >= total) return std::nullopt;
  const double left = elapsedSeconds * static_cast<double>(total - done) / static_cast<double>(done);
  if (!std::isfinite(left)) return std::nullopt;
  if (left < 60) return std::string("Less than a minute left");
  const double minutes = std::round(left / 60);
  if (minutes < 60) return "About " + generalNumber(minutes) + " min left";
  const double hours = std::floor(minutes / 60);
  const double rest = minutes - 60 * hours;
  return "About " + groupedFixed(hours, 0) + " h" + (rest > 0 ? " " + generalNumber(rest) + " min" : "") + " left";
}

}  // namespace veq::format
