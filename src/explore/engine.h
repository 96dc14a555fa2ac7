#pragma once
// The ordered parallel evaluation: rows come from a source in blocks, are
// evaluated on every thread of an arena, and reach the sink in row order, so
// what is made of them is the same whatever the number of threads. A fixed
// number of blocks is in flight at a time, so memory does not grow with the
// rows. Work stops early when asked to (cancellation) or when the source
// stops on a fault.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explore/grid.h"
#include "explore/rows.h"
#include "model/strategy.h"

namespace veq::explore {

// The kind and box texts of one row, with room for texts made on the fly.
struct RowTexts {
  model::StrategyKind kind = model::StrategyKind::None;
  std::array<std::string_view, model::kBoxCount> texts;
  std::uint64_t number = 0;  // the row's own number: the CSV line, or the combination from 1
  // Texts a source made, and which of its values each shows, so that a value
  // unchanged since the row before is not written again.
  std::array<std::string, model::kBoxCount + 1> storage;
  std::array<std::uint64_t, model::kBoxCount + 1> shownValue = noValues();
  std::array<std::string_view, model::kBoxCount + 1> shownText;
  // For a source that gives fields as well (RowSource::rowFields): which
  // value each field of the evaluating thread's state holds.
  std::array<std::uint64_t, model::kBoxCount + 1> fieldValue = noValues();
  // The source's own place for the value of each dimension of the row it
  // made last, so that the next row counts on from it.
  std::array<std::uint32_t, model::kBoxCount + 1> digits{};
  std::uint64_t digitsOf = UINT64_MAX;

 private:
  static std::array<std::uint64_t, model::kBoxCount + 1> noValues() {
    std::array<std::uint64_t, model::kBoxCount + 1> a{};
    a.fill(UINT64_MAX);
    return a;
  }
};

// About a millisecond of work per block: little overhead per block, and
// progress and the sink still move often.
inline constexpr std::size_t kBlockRows = 256;

// What a sink makes of one block's rows on a worker thread, handed back in order.
struct BlockOutput {
  virtual ~BlockOutput() = default;
};

// A run of consecutive rows. The source fills the input part.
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

  std::uint64_t failed = 0;  // rows with an error
  std::uint64_t noted = 0;   // rows with a note
  std::unique_ptr<BlockOutput> output;
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  // Called in order, one block at a time: fills `block` from its first row on;
  // false when nothing is left.
  virtual bool fill(Block& block) = 0;
  // Called from any thread: row i of a filled block.
  virtual void row(const Block& block, std::size_t i, RowTexts& out) const = 0;
  // Optionally row i with its fields already read: when every box's check
  // holds (and, with `strict`, every text is wholly a number), fills `out` as
  // row() does and `state` with the fields its texts leave, and says whether
  // every value the kind uses is present. `state` is the thread's own, kept
  // from row to row (out.fieldValue says what it holds). No leaves `state`
  // alone: the texts are read then.
  enum class Fields : std::uint8_t { No, Present, Missing };
  virtual Fields rowFields(const Block&, std::size_t, bool /*strict*/, RowTexts&, model::AnalysisState&) const {
    return Fields::No;
  }
};

// Every combination of a grid, in order. Each swept value's text is read into
// its field once, before the rows run, so a row whose checks all hold reads
// no text at all.
class GridSource : public RowSource {
 public:
  explicit GridSource(const Grid& grid);
  bool fill(Block& block) override;
  void row(const Block& block, std::size_t i, RowTexts& out) const override;
  Fields rowFields(const Block& block, std::size_t i, bool strict, RowTexts& out,
                   model::AnalysisState& state) const override;

 private:
  struct Value {
    std::string text;
    double field = 0;  // what the text leaves in its box's field
    model::StrategyKind kind = model::StrategyKind::None;
    bool holds = false;
    bool whole = false;
    bool present = false;  // model::boxPresent
  };
  struct Dimension {
    std::size_t slot = 0;  // the box, or kBoxCount for the kind
    std::vector<Value> values;
  };
  const Grid& grid_;
  std::uint64_t count_;
  bool fields_ = false;     // every dimension read ahead, every fixed text holding
  bool fixedWhole_ = true;  // every fixed text wholly a number
  bool everyValueHolds_ = true;
  bool everyValueWhole_ = true;
  std::array<std::string_view, model::kBoxCount> fixedTexts_;
  model::AnalysisState base_;  // the fixed texts read
  // By kind: whether every fixed box the kind uses is present.
  std::array<bool, model::kStrategies.size()> basePresent_{};
  std::vector<Dimension> dimensions_;
};

// One evaluated row as a sink sees it.
struct Row {
  std::uint64_t ordinal = 0;  // 0-based position in the run
  const RowTexts& texts;
  const RowOutcome& outcome;
};

// What is done with the rows: `start` and `row` run on a worker thread, a
// block's rows in order; `finish` runs in block order, one block at a time.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual std::unique_ptr<BlockOutput> start(const Block& block) const = 0;
  virtual void row(BlockOutput& output, const Row& row) const = 0;
  virtual void finish(Block& block) = 0;
};

struct EngineOptions {
  unsigned jobs = 1;  // threads; see cappedJobs
  bool strict = false;
  model::PaneTexts paneTexts = model::PaneTexts::Skipped;
  // Set by another thread to stop: no new block starts, and blocks not yet
  // evaluated are dropped; the sink sees whole blocks only.
  const std::atomic<bool>* cancel = nullptr;
};

struct EngineSummary {
  std::uint64_t rows = 0;  // rows that reached the sink
  std::uint64_t failedRows = 0;
  std::uint64_t notedRows = 0;
  std::optional<std::string> fatal;  // the source's reason to stop
  bool cancelled = false;
};

// The cores this process may use.
unsigned availableCores();
// `jobs` within 1 and the cores available.
unsigned cappedJobs(unsigned jobs);

// Evaluates every row of the source and gives each to the sink, in order.
// `stopAfter` is asked after each block's finish: true ends the run early.
EngineSummary evaluateAll(RowSource& source, RowSink& sink, const EngineOptions& options,
                          const std::function<bool()>& stopAfter = {});

// For the window: every combination of a grid, each given in row order (one
// call at a time, on one of the engine's threads) to `each`.
using RowCallback = std::function<void(std::uint64_t ordinal, const RowOutcome& outcome)>;
EngineSummary evaluateGrid(const Grid& grid, const EngineOptions& options, const RowCallback& each);

}  // namespace veq::explore
