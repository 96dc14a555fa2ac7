#pragma once
// The unit of each output column, for axis titles and legends.

#include <string_view>

namespace veq::batch {

// "orders/h" for ordersPerHour; empty for a pure number or an unknown name.
std::string_view columnUnit(std::string_view column);

}  // namespace veq::batch
