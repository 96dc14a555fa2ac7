/*
 * Turns the result table's rows into label and value lines for one pane, formatting each value the
 * way its pane shows it.
 */
#include "model/results.h"

#include "format/numberforms.h"

namespace veq::model {

std::optional<std::string> paneValue(const Shown& shown, double x) {
  if (shown.pane == Pane::Final) return format::picture(x, shown.picture);
  // Non-final panes drop values that are 0, negative or not a number; !(x > 0) catches all three.
  if (!(x > 0)) return std::nullopt;
  return shown.picture.empty() ? format::bareNumber(x) : format::picture(x, shown.picture);
}

namespace {

PaneLine paneLine(const Shown& shown, double x) { return {std::string(shown.label), paneValue(shown, x)}; }

}  // namespace

// Rows whose pane differs for this family are skipped, so lines follow table order.
std::vector<PaneLine> paneLines(const RunResult& run, Pane pane) {
  const Family f = familyOf(run.state.strategyKind);
  std::vector<PaneLine> lines;
  for (const ResultValue& v : kResultValues)
    if (v.in(f).pane == pane) lines.push_back(paneLine(v.in(f), v.read(run)));
  return lines;
}

}  // namespace veq::model
