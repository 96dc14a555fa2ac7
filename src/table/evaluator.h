#pragma once
// The batch's use of the design explorer's ordered parallel evaluation: rows
// are written in input order, as CSV or as the panes' texts, filtered by
// --where and ranked by --top, so the output is the same byte for byte
// whatever the number of threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "explore/engine.h"
#include "explore/grid.h"
#include "explore/select.h"
#include "format/error.h"
#include "table/batch.h"

namespace veq::table {

using explore::availableCores;
using explore::Block;
using explore::Comparison;
using explore::Condition;
using explore::kBlockRows;
using explore::Order;
using explore::parseCondition;
using explore::Ranking;
using explore::RowEvaluator;
using explore::RowSource;
using explore::RowTexts;
using Sweep = explore::Grid;

struct Selection {
  std::vector<Condition> where;
  std::optional<Ranking> top;  // ranks rows with neither an error nor (unless keepImplausible) a note
};

// Rows done so far, and the fraction of the work done when it is known.
using ProgressReport = std::function<void(std::uint64_t rows, std::optional<double> fraction)>;

struct RunOptions {
  OutputMode mode = OutputMode::Csv;
  ReadOptions read;   // warnings are counted only when they have somewhere to go
  unsigned jobs = 1;  // capped to the cores available
  Selection selection;
  ProgressReport progress;
  // Columns after the results (--simulate), CSV only; conditions and a
  // ranking may name them, by their place after the results' columns.
  const ExtraColumns* extra = nullptr;
};

// The key a row ranks by with its extra cells, or nullopt when it does not
// rank: an error (the extra cells' own included, which the error column
// shows), a note (unless keepImplausible), or an empty cell in the column.
std::optional<double> rankKey(const Ranking& ranking, const RowOutcome& outcome, const ExtraCells& extra);

// Evaluates every row of the source and writes those the selection keeps: as
// they come, or the best ones at the end. Writes no header.
BatchSummary evaluateAll(RowSource& source, std::ostream& out, const RunOptions& options);

// A count option's text (--simulate, --seed, --top, --jobs): decimal digits
// only, no sign, from `least` to `most`; otherwise the sentence for the user,
// '--jobs: "-1" is not a whole number from 1 to ...'. The command line's own
// reading would wrap "-1" into the largest count or refuse it in words of its own.
std::variant<std::uint64_t, format::Error> parseCount(std::string_view option, std::string_view text,
                                                      std::uint64_t least, std::uint64_t most);

// --top's N: a whole number from 1 to explore::kMaxTopRows in decimal digits;
// otherwise the sentence for the user.
std::variant<std::size_t, format::Error> parseTop(std::string_view text);

// Evaluates every combination in order; in CSV mode the header comes first.
BatchSummary runSweep(const Sweep& sweep, std::ostream& out, const RunOptions& options);

}  // namespace veq::table
