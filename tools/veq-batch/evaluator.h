#pragma once
// The ordered parallel evaluator: rows come from a source in blocks, are
// evaluated on every core, and are written in input order, so the output is
// the same byte for byte whatever the number of threads. A fixed number of
// blocks is in flight at a time, so memory does not grow with the rows.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "rank.h"

namespace veq::batch {

// The kind and box texts of one row, with room for texts made on the fly.
struct RowTexts {
  model::StrategyKind kind = model::StrategyKind::None;
  std::array<std::string_view, model::kBoxCount> texts;
  std::uint64_t number = 0;  // shown in the panes' "row|" line: the CSV line, or the combination from 1
  // Texts a source made, and which of its values each shows, so that a value
  // unchanged since the row before is not written again.
  std::array<std::string, model::kBoxCount + 1> storage;
  std::array<std::uint64_t, model::kBoxCount + 1> shownValue = noValues();
  std::array<std::string_view, model::kBoxCount + 1> shownText;

 private:
  static std::array<std::uint64_t, model::kBoxCount + 1> noValues() {
    std::array<std::uint64_t, model::kBoxCount + 1> a{};
    a.fill(UINT64_MAX);
    return a;
  }
};

// Evaluates rows as evaluateRow does, reading a box's text only when it
// differs from that box's text in the row before: neighbouring rows of a sweep
// or a file mostly share their texts, and reading them is a fifth of a row's
// work. A check that fails reads every text afresh, so a value that did not
// fit its field never leaks from one row into the next.
class RowEvaluator {
 public:
  RowOutcome evaluate(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                      bool strict = false, model::PaneTexts paneTexts = model::PaneTexts::Made);

 private:
  model::AnalysisState state_;
  std::array<std::string, model::kBoxCount> texts_;
  std::array<bool, model::kBoxCount> holds_{};
  bool read_ = false;
};

// About a millisecond of work per block: little overhead per block, and
// progress and the writer still move often.
inline constexpr std::size_t kBlockRows = 256;

// A run of consecutive rows. The source fills the input part; the evaluator the rest.
struct Block {
  std::uint64_t first = 0;  // ordinal of the first row in the whole run
  std::size_t size = 0;
  // Rows a source keeps as text: per row its kind, its number and the ends of
  // its thirteen texts in `arena`.
  std::vector<model::StrategyKind> kinds;
  std::vector<std::uint64_t> numbers;
  std::vector<std::uint32_t> ends;
  std::string arena;
  std::optional<std::string> fatal;  // the input stops after these rows
  std::optional<double> fraction;    // of the input read, when known

  std::string text;  // the rows to write, in order
  std::string warnings;
  std::uint64_t warningCount = 0;
  std::uint64_t failed = 0;
  std::optional<TopRows> top;
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  // Called in order, one block at a time: fills `block` from its first row on;
  // false when nothing is left.
  virtual bool fill(Block& block) = 0;
  // Called from any thread: row i of a filled block.
  virtual void row(const Block& block, std::size_t i, RowTexts& out) const = 0;
};

struct Selection {
  std::vector<Condition> where;
  std::optional<Ranking> top;
};

// Rows done so far, and the fraction of the work done when it is known.
using ProgressReport = std::function<void(std::uint64_t rows, std::optional<double> fraction)>;

struct RunOptions {
  OutputMode mode = OutputMode::Csv;
  ReadOptions read;  // warnings are counted only when they have somewhere to go
  unsigned jobs = 1;
  Selection selection;
  ProgressReport progress;
};

// The cores this process may use.
unsigned availableCores();

// Evaluates every row of the source and writes those the selection keeps: as
// they come, or the best ones at the end. Writes no header.
BatchSummary evaluateAll(RowSource& source, std::ostream& out, const RunOptions& options);


}  // namespace veq::batch
