/*
 * Evaluates many rows of inputs in parallel: a RowSource fills blocks of row numbers,
 * evaluateBlock computes each row's outcome and a RowSink collects them. evaluateAll runs these as
 * a oneTBB pipeline that reads and finishes blocks in order while evaluating them on many threads,
 * and sums rows, failures and notes into an EngineSummary. GridSource serves a Grid: where it can,
 * it checks each swept value once up front and then sets only the fields whose value changed since
 * the last row, so rows skip parsing text. evaluateGrid joins a GridSource to a sink that hands
 * each outcome to a callback in row order.
 */
#include "explore/engine.h"

#include <algorithm>
#include <variant>

#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include "format/numberforms.h"
#include "model/acceptance.h"

namespace veq::explore {

namespace {

// Texts, state and evaluator are made once per block and reused for each of its rows, so what a
// source caches in texts lasts for the block.
void evaluateBlock(const RowSource& source, const RowSink& sink, const EngineOptions& options, Block& block) {
  RowTexts texts;
  RowEvaluator evaluator;
  model::AnalysisState state;
  std::array<bool, model::kBoxCount> holding;
  holding.fill(true);
  block.output = sink.start(block);
  for (std::size_t i = 0; i < block.size; ++i) {
    const RowSource::Fields read = source.rowFields(block, i, options.strict, texts, state);
    // Present runs the model on the state the source filled, Missing evaluates the filled fields
    // with the texts, and No has the source write the row's texts for a full evaluation from text.
    if (read == RowSource::Fields::No) source.row(block, i, texts);
    const RowOutcome outcome = read == RowSource::Fields::Present ? evaluateRun(state, options.paneTexts)
                               : read == RowSource::Fields::Missing
                                   ? evaluateFields(state, texts.texts, holding, false, options.paneTexts)
                                   : evaluator.evaluate(texts.kind, texts.texts, options.strict, options.paneTexts);
    if (outcome.failed()) ++block.failed;
    if (outcome.noted()) ++block.noted;
    // Row numbers are counted over the whole run: block.first plus the index within the block.
    sink.row(*block.output, Row{block.first + i, texts, outcome});
  }
}

}  // namespace

namespace {

// More values than this in one dimension are read row by row instead.
constexpr std::uint64_t kMaxValuesReadAhead = 1 << 16;

// The box's field is a member pointer held in a variant; the visit casts the double to that
// member's own type, so one call serves fields of any numeric type.
void setField(model::AnalysisState& state, model::Box box, double x) {
  std::visit([&](auto member) { state.*member = static_cast<std::remove_reference_t<decltype(state.*member)>>(x); },
             model::rule(box).field);
}

}  // namespace

// Prepares the fast path; an early return leaves fields_ false, and every row is then read from
// its texts.
GridSource::GridSource(const Grid& grid) : grid_(grid), count_(grid.count().value_or(0)) {
  std::array<bool, model::kBoxCount + 1> swept{};
  std::string scratch;
  for (const Grid::Dimension& d : grid.dimensions_) {
    // A dimension with more values than kMaxValuesReadAhead is not read ahead.
    if (d.values.count() > kMaxValuesReadAhead) return;
    Dimension dimension;
    // The kind takes the slot past the last box, so swept and the digits index boxes and kind
    // alike.
    dimension.slot = d.target.field == Field::Kind ? model::kBoxCount : static_cast<std::size_t>(d.target.box);
    swept[dimension.slot] = true;
    for (std::uint64_t k = 0; k < d.values.count(); ++k) {
      Value value;
      value.text = std::string(d.values.text(k, scratch));
      if (dimension.slot == model::kBoxCount) {
        value.kind = *parseKind(value.text);
        value.holds = value.whole = true;
      } else {
        // A check that holds stores the value whatever the field held before.
        const model::Box box = d.target.box;
        // Each value is checked on a fresh state, so the field it stores depends on its own text
        // only.
        model::AnalysisState fresh;
        value.holds = model::applyBoxText(fresh, box, value.text, model::Check::Strict);
        value.field = model::fieldValue(fresh, box);
        value.whole = format::isWholeNumber(value.text);
        value.present = model::boxPresent(fresh, box);
      }
      everyValueHolds_ = everyValueHolds_ && value.holds;
      everyValueWhole_ = everyValueWhole_ && value.whole;
      dimension.values.push_back(std::move(value));
    }
    dimensions_.push_back(std::move(dimension));
  }
  for (std::size_t b = 0; b < model::kBoxCount; ++b) fixedTexts_[b] = grid.fixed_[b];
  base_.strategyKind = grid.kind_;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) {
    if (swept[i]) continue;
    // A fixed text that fails its strict check gives up the fast path for the whole grid.
    if (!model::applyBoxText(base_, model::kAllBoxes[i], grid.fixed_[i], model::Check::Strict)) return;
    fixedWhole_ = fixedWhole_ && format::isWholeNumber(grid.fixed_[i]);
  }
  // For each strategy, whether every unswept box it uses is present in base_; rowFields adds the
  // swept values' presence to this.
  for (const model::Strategy& s : model::kStrategies) {
    bool present = true;
    for (std::size_t i = 0; i < model::kBoxCount; ++i)
      if (!swept[i] && model::boxUsed(model::kAllBoxes[i], s.kind))
        present = present && model::boxPresent(base_, model::kAllBoxes[i]);
    basePresent_[static_cast<std::size_t>(s.kind)] = present;
  }
  fields_ = true;
}

RowSource::Fields GridSource::rowFields(const Block& block, std::size_t i, bool strict, RowTexts& out,
                                        model::AnalysisState& state) const {
  // Strict runs also need every fixed text to be a whole number; otherwise each row is read from
  // text.
  if (!fields_ || (strict && !fixedWhole_)) return Fields::No;
  // The value of each dimension, last varying fastest; the row is read from
  // its texts if any value fails its check.
  // The next row counts on from the last like an odometer; divisions only
  // for the first row of a block.
  const std::uint64_t row = block.first + i;
  std::array<std::uint32_t, model::kBoxCount + 1>& ks = out.digits;
  // With dimensions of 3 and 4 values, row 5 decodes to digits (1, 1); row 6 just steps the last
  // digit to (1, 2), row 7 to (1, 3), and row 8 wraps it to 0 and carries to (2, 0).
  if (out.digitsOf != UINT64_MAX && row == out.digitsOf + 1) {
    for (std::size_t d = dimensions_.size(); d-- > 0;) {
      if (++ks[d] < dimensions_[d].values.size()) break;
      ks[d] = 0;
    }
  } else {
    std::uint64_t index = row;
    for (std::size_t d = dimensions_.size(); d-- > 0;) {
      const auto n = dimensions_[d].values.size();
      ks[d] = static_cast<std::uint32_t>(index % n);
      index /= n;
    }
  }
  out.digitsOf = row;
  // The per-value check is skipped when every value held and, for strict runs, was whole.
  if (!everyValueHolds_ || (strict && !everyValueWhole_))
    for (std::size_t d = 0; d < dimensions_.size(); ++d) {
      const Value& v = dimensions_[d].values[ks[d]];
      if (!v.holds || (strict && !v.whole)) return Fields::No;
    }
  // The thread's state starts from the fixed texts; the kind's slot, which
  // no field follows, marks that it did.
  constexpr std::uint64_t kStarted = UINT64_MAX - 1;
  // fieldValue holds the value index each box was last set to, UINT64_MAX for none, so the first
  // row after starting from base_ sets every swept field.
  if (out.fieldValue[model::kBoxCount] != kStarted) {
    state = base_;
    out.fieldValue.fill(UINT64_MAX);
    out.fieldValue[model::kBoxCount] = kStarted;
  }
  out.number = block.first + i + 1;
  out.kind = grid_.kind_;
  out.texts = fixedTexts_;
  bool present = true;
  for (std::size_t d = 0; d < dimensions_.size(); ++d) {
    const Dimension& dimension = dimensions_[d];
    const Value& v = dimension.values[ks[d]];
    if (dimension.slot == model::kBoxCount) {
      out.kind = v.kind;
      continue;
    }
    out.texts[dimension.slot] = v.text;
    present = present && v.present;
    // Only fields whose value index changed are written; with the last dimension varying fastest,
    // most rows set one field.
    if (out.fieldValue[dimension.slot] != ks[d]) {
      setField(state, model::kAllBoxes[dimension.slot], v.field);
      out.fieldValue[dimension.slot] = ks[d];
    }
  }
  // The kind may come from a dimension, so it is stored after the loop.
  state.strategyKind = out.kind;
  if (present && basePresent_[static_cast<std::size_t>(out.kind)]) return Fields::Present;
  // A missing value of a box the kind does not use does not count.
  for (const Dimension& dimension : dimensions_)
    if (dimension.slot < model::kBoxCount && !dimension.values[ks[&dimension - dimensions_.data()]].present &&
        model::boxUsed(model::kAllBoxes[dimension.slot], out.kind))
      return Fields::Missing;
  // Every swept value the kind uses is present here, so the answer rests on the fixed boxes for
  // this kind.
  return basePresent_[static_cast<std::size_t>(out.kind)] ? Fields::Present : Fields::Missing;
}

bool GridSource::fill(Block& block) {
  // Past the last row this returns false, which ends the pipeline's reader.
  if (block.first >= count_) return false;
  // The last block takes only the rows that are left.
  block.size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockRows, count_ - block.first));
  // The share of all rows done once this block is.
  block.fraction = static_cast<double>(block.first + block.size) / static_cast<double>(count_);
  return true;
}

// The slow path: the grid writes row block.first + i's texts itself.
void GridSource::row(const Block& block, std::size_t i, RowTexts& out) const { grid_.row(block.first + i, out); }

unsigned availableCores() { return static_cast<unsigned>(std::max(1, tbb::info::default_concurrency())); }

// A request of 0 becomes 1, and no more threads are used than there are cores.
unsigned cappedJobs(unsigned jobs) { return std::clamp(jobs, 1u, availableCores()); }

// oneTBB's pipeline: an in-order reader, evaluation on every thread of the
// arena, an in-order sink, and at most `tokens` blocks alive at once.
EngineSummary evaluateAll(RowSource& source, RowSink& sink, const EngineOptions& options,
                          const std::function<bool()>& stopAfter) {
  EngineSummary summary;
  std::atomic<bool> stop = false;
  std::uint64_t next = 0;
  const unsigned jobs = cappedJobs(options.jobs);
  const std::size_t tokens = 4 * jobs;
  const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };

  // The arena limits the pipeline to `jobs` threads.
  tbb::task_arena arena(static_cast<int>(jobs));
  arena.execute([&] {
    tbb::parallel_pipeline(
        tokens,
        tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order, [&](tbb::flow_control& control) -> Block* {
          // The block passes between stages as a raw pointer; the last stage takes it back into a
          // unique_ptr.
          auto block = std::make_unique<Block>();
          block->first = next;
          // Reading stops on a cancel, after a fatal block or a true stopAfter, or when the source
          // has no rows left; blocks already read still flow through.
          if (stop.load() || cancelled() || !source.fill(*block)) {
            control.stop();
            return nullptr;
          }
          // next is touched only by this serial stage, so it needs no atomic.
          next += block->size;
          if (block->fatal) stop = true;
          return block.release();
        }) & tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel, [&](Block* block) {
          // A cancelled block is passed on without evaluation and so without output.
          if (!cancelled()) evaluateBlock(source, sink, options, *block);
          return block;
        }) & tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* raw) {
          const std::unique_ptr<Block> block(raw);
          // A block that a cancellation left unevaluated reaches no sink.
          if (!block->output) return;
          summary.rows += block->size;
          summary.failedRows += block->failed;
          summary.notedRows += block->noted;
          if (block->fatal) summary.fatal = block->fatal;
          sink.finish(*block);
          // stopAfter is asked once per finished block, in row order.
          if (stopAfter && stopAfter()) stop = true;
        }));
  });
  summary.cancelled = cancelled();
  return summary;
}

namespace {

struct Outcomes : BlockOutput {
  std::vector<RowOutcome> rows;
};

// Keeps each block's outcomes in its own Outcomes while rows are evaluated on any thread, then
// replays them to the callback in finish, which the in-order stage calls, so the callback sees
// rows in order, one block at a time.
class CallbackSink : public RowSink {
 public:
  explicit CallbackSink(const RowCallback& each) : each_(each) {}
  std::unique_ptr<BlockOutput> start(const Block& block) const override {
    auto output = std::make_unique<Outcomes>();
    output->rows.reserve(block.size);
    return output;
  }
  void row(BlockOutput& output, const Row& row) const override {
    static_cast<Outcomes&>(output).rows.push_back(row.outcome);
  }
  void finish(Block& block) override {
    auto& rows = static_cast<Outcomes&>(*block.output).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) each_(block.first + i, rows[i]);
  }

 private:
  // Only a reference is kept: the callback must outlive the sink, as it does within evaluateGrid.
  const RowCallback& each_;
};

}  // namespace

EngineSummary evaluateGrid(const Grid& grid, const EngineOptions& options, const RowCallback& each) {
  GridSource source(grid);
  CallbackSink sink(each);
  return evaluateAll(source, sink, options);
}

}  // namespace veq::explore
