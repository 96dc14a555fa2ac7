#include "model/results.h"

#include "format/numberforms.h"

namespace veq::model {

namespace {

PaneLine paneLine(const Shown& shown, double x) {
  if (shown.pane == Pane::Final) return {std::string(shown.label), format::picture(x, shown.picture)};
  if (!(x > 0)) return {std::string(shown.label), std::nullopt};
  return {std::string(shown.label), shown.picture.empty() ? format::bareNumber(x) : format::picture(x, shown.picture)};
}

}  // namespace

std::vector<PaneLine> paneLines(const RunResult& run, Pane pane) {
  const Family f = familyOf(run.state.strategyKind);
  std::vector<PaneLine> lines;
  for (const ResultValue& v : kResultValues)
    if (v.in(f).pane == pane) lines.push_back(paneLine(v.in(f), v.read(run)));
  return lines;
}

}  // namespace veq::model
