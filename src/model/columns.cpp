/*
 * Looks a batch column's name up in the box rules, then the result values, giving its plain name,
 * unit and whether it holds whole numbers; nothing for unknown names.
 */
#include "model/columns.h"

#include <variant>

#include "model/boxes.h"
#include "model/results.h"

namespace veq::model {

std::optional<ColumnText> columnText(std::string_view column) {
  if (column == "kind") return ColumnText{"Strategy", "", true};
  for (const BoxRule& r : boxRules())
    if (r.name == column) {
      // A box that holds a whole number counts something.
      const bool whole = !std::holds_alternative<double AnalysisState::*>(r.field);
      return ColumnText{r.plainName, r.unit, whole};
    }
  // Result columns keep count at its default of false; a name in both tables takes the box's text.
  for (const ResultValue& v : resultValues())
    if (v.name == column) return ColumnText{v.plainName, v.unit};
  return std::nullopt;
}

}  // namespace veq::model
