#pragma once
// What a batch column is called in plain words and in which unit, from the box
// and result tables, for axis titles and legends.

#include <optional>
#include <string_view>

namespace veq::model {

struct ColumnText {
  std::string_view plainName;  // "Orders per hour", "Aisle length (ft)"
  std::string_view unit;       // "orders/h", "ft"; empty for a pure number
  bool count = false;          // whole numbers only (aisles, zones, pickers): an axis ticks on them
};

// The column of `kind`, a box ("Npick") or a result value ("ordersPerHour");
// nothing for any other name.
std::optional<ColumnText> columnText(std::string_view column);

}  // namespace veq::model
