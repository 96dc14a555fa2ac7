/*
 * Maps an output column's name to its unit by a linear scan of a fixed table of name and unit
 * pairs. A name that is not in the table gets an empty view.
 */
#include "units.h"

#include <array>

namespace veq::batch {

namespace {

struct ColumnUnit {
  std::string_view column;
  std::string_view unit;
};

// Columns that are pure numbers (kind, Lff, p, s, q, theta, alpha) have none.
constexpr std::array<ColumnUnit, 24> kUnits{{
    {"I", "aisles"},
    {"S", "SKUs"},
    {"d", "ft"},
    {"a", "ft"},
    {"v", "ft/min"},
    {"Nz", "zones"},
    {"Nch", "orders/batch"},
    {"c", "min/item"},
    {"Np", "pieces/SKU"},
    {"n", "SKUs/order"},
    {"Npick", "pickers"},
    {"Nw", "orders/wave"},
    {"passes", "passes"},
    {"aislesPerZone", "aisles"},
    {"skusPerWave", "SKUs"},
    {"skusPerWaveZone", "SKUs"},
    {"pickAisleTime", "min"},
    {"mainAisleTime", "min"},
    {"travelTime", "min"},
    {"retrievalTime", "min"},
    {"laborTimePerBatch", "min"},
    {"laborTimePerOrder", "min"},
    {"ordersPerHour", "orders/h"},
    {"ordersPerHourPerPicker", "orders/h/picker"},
}};

}  // namespace

// The match is exact and case-sensitive, so "i" finds nothing while "I" gives aisles; the views
// point into string literals and stay valid.
std::string_view columnUnit(std::string_view column) {
  for (const ColumnUnit& u : kUnits)
    if (u.column == column) return u.unit;
  return {};
}

}  // namespace veq::batch
