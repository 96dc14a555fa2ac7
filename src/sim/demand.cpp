/*
 * Reads the demand setting and turns a skew into popularity ranks. parseDemand walks kDemands and
 * hands whatever follows "skewed" to parseSkew, which reads the two numbers and then applies
 * skewRefusal's range and order rules. inverseTheta is computed once per skew, and skewedRank uses
 * it to map each uniform draw to a rank.
 */
#include "sim/demand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "format/numberforms.h"

namespace veq::sim {

namespace {

std::string number(double x) { return format::generalNumber(x); }

}  // namespace

// For 20/80: ln(0.2)/ln(0.8) ≈ -1.609/-0.223 ≈ 7.21.
double inverseTheta(const Skew& skew) { return std::log(skew.a / 100) / std::log(skew.b / 100); }

std::uint32_t skewedRank(double u, std::uint32_t skus, double inverseTheta) {
  const double S = static_cast<double>(skus);
  // u = 1 would give S, so the rank is capped at S - 1. With S = 100, u = 0.5 and 1/theta ≈ 0.1386
  // (the inverse of 20/80's 7.21), the rank is floor(90.84) = 90.
  return static_cast<std::uint32_t>(std::min(S - 1, std::floor(S * std::pow(u, inverseTheta))));
}

std::optional<Refusal> skewRefusal(const Skew& skew) {
  // Written negated so that a NaN, which from_chars accepts, is refused too.
  if (!(skew.a > 0 && skew.a < 100 && skew.b > 0 && skew.b < 100))
    return Refusal{"In a skewed demand A/B both percentages lie strictly between 0 and 100, but A is " +
                   number(skew.a) + " and B is " + number(skew.b) + "."};
  if (skew.b < skew.a)
    return Refusal{
        "In a skewed demand A/B the most popular A% of the SKUs carry B% of the lines, so B is at least "
        "A, but " +
        number(skew.b) + " is less than " + number(skew.a) + "."};
  return std::nullopt;
}

std::variant<Skew, Refusal> parseSkew(std::string_view text) {
  const auto readPercent = [](std::string_view part, double& x) {
    const char* end = part.data() + part.size();
    const auto [at, error] = std::from_chars(part.data(), end, x);
    // The whole part must be consumed, so "20 /80" or "20%/80" is refused.
    return error == std::errc{} && at == end;
  };
  Skew skew;
  const auto slash = text.find('/');
  if (slash == std::string_view::npos || !readPercent(text.substr(0, slash), skew.a) ||
      !readPercent(text.substr(slash + 1), skew.b))
    return Refusal{
        "A skewed demand is written A/B, the percentage of the SKUs and the percentage of the lines "
        "they carry, as in 20/80, but it reads \"" +
        std::string(text) + "\"."};
  if (auto refused = skewRefusal(skew)) return *refused;
  return skew;
}

std::variant<DemandChoice, Refusal> parseDemand(std::string_view text) {
  for (const DemandName& d : kDemands) {
    if (text == d.name && d.demand != Demand::Skewed) return DemandChoice{d.demand, {}};
    // A following space or colon is required, so "skewedX" never matches.
    const bool argued = text.size() > d.name.size() && text.substr(0, d.name.size()) == d.name &&
                        (text[d.name.size()] == ' ' || text[d.name.size()] == ':');
    if (d.demand == Demand::Skewed && (text == d.name || argued)) {
      // A bare "skewed" passes an empty text, which has no slash and is refused.
      auto skew = parseSkew(argued ? text.substr(d.name.size() + 1) : std::string_view{});
      if (auto* refused = std::get_if<Refusal>(&skew)) return *refused;
      return DemandChoice{d.demand, std::get<Skew>(skew)};
    }
  }
  return Refusal{"There is no demand \"" + std::string(text) + "\"; use uniform, history or skewed A/B."};
}

}  // namespace veq::sim
