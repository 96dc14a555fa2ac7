#pragma once
// Where the simulated orders' lines come from, and the sentence the
// simulation answers with when it cannot take a design.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sim/routing.h"

namespace veq::sim {

struct Refusal {
  std::string message;  // a full sentence
};

// Where the orders' lines come from.
enum class Demand : std::uint8_t { Uniform, History, Skewed };

struct DemandName {
  Demand demand;
  std::string_view name;  // "skewed" takes its A/B after a space or a colon
};

inline constexpr auto kDemands = std::to_array<DemandName>({
    {Demand::Uniform, "uniform"},
    {Demand::History, "history"},
    {Demand::Skewed, "skewed"},
});
static_assert(rowsFollow(kDemands, &DemandName::demand, Demand::Skewed));

constexpr const DemandName& nameOf(Demand d) { return kDemands[static_cast<std::size_t>(d)]; }

// Skewed demand: the most popular a% of the SKUs carry b% of the lines.
struct Skew {
  double a = 50;
  double b = 50;
};

// 1 / theta for the law F(x) = x^theta of a SKU's popularity rank over the
// S: theta = ln(B/100) / ln(A/100), so that the top A% carry B% of the lines.
double inverseTheta(const Skew& skew);

// The popularity rank of a draw u uniform on (0, 1), by inverse transform:
// floor(S u^(1/theta)), at most S - 1; rank r comes with probability
// F((r+1)/S) - F(r/S).
std::uint32_t skewedRank(double u, std::uint32_t skus, double inverseTheta);

// "uniform", "history", "skewed A/B" or "skewed:A/B" (A and B percentages);
// otherwise a sentence for the user.
struct DemandChoice {
  Demand demand = Demand::Uniform;
  Skew skew;
};
std::variant<DemandChoice, Refusal> parseDemand(std::string_view text);
// "A/B" alone.
std::variant<Skew, Refusal> parseSkew(std::string_view text);
// Why a skew cannot be drawn, or nothing.
std::optional<Refusal> skewRefusal(const Skew& skew);

}  // namespace veq::sim
