#include "model/columns.h"

#include "model/boxes.h"
#include "model/results.h"

namespace veq::model {

std::optional<ColumnText> columnText(std::string_view column) {
  if (column == "kind") return ColumnText{"Strategy", ""};
  for (const BoxRule& r : boxRules())
    if (r.name == column) return ColumnText{r.plainName, r.unit};
  for (const ResultValue& v : resultValues())
    if (v.name == column) return ColumnText{v.plainName, v.unit};
  return std::nullopt;
}

}  // namespace veq::model
