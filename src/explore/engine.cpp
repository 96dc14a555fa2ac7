#include "explore/engine.h"

#include <algorithm>
#include <thread>

#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

namespace veq::explore {

namespace {

void evaluateBlock(const RowSource& source, const RowSink& sink, const EngineOptions& options, Block& block) {
  RowTexts texts;
  RowEvaluator evaluator;
  block.output = sink.start(block);
  for (std::size_t i = 0; i < block.size; ++i) {
    source.row(block, i, texts);
    const RowOutcome outcome = evaluator.evaluate(texts.kind, texts.texts, options.strict, options.paneTexts);
    if (outcome.failed()) ++block.failed;
    if (outcome.noted()) ++block.noted;
    sink.row(*block.output, Row{block.first + i, texts, outcome});
  }
}

}  // namespace

GridSource::GridSource(const Grid& grid) : grid_(grid), count_(grid.count().value_or(0)) {}

bool GridSource::fill(Block& block) {
  if (block.first >= count_) return false;
  block.size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockRows, count_ - block.first));
  block.fraction = static_cast<double>(block.first + block.size) / static_cast<double>(count_);
  return true;
}

void GridSource::row(const Block& block, std::size_t i, RowTexts& out) const { grid_.row(block.first + i, out); }

unsigned availableCores() { return static_cast<unsigned>(std::max(1, tbb::info::default_concurrency())); }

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

  tbb::task_arena arena(static_cast<int>(jobs));
  arena.execute([&] {
    tbb::parallel_pipeline(
        tokens,
        tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order,
                                       [&](tbb::flow_control& control) -> Block* {
                                         auto block = std::make_unique<Block>();
                                         block->first = next;
                                         if (stop.load() || cancelled() || !source.fill(*block)) {
                                           control.stop();
                                           return nullptr;
                                         }
                                         next += block->size;
                                         if (block->fatal) stop = true;
                                         return block.release();
                                       }) &
            tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel,
                                             [&](Block* block) {
                                               if (!cancelled()) evaluateBlock(source, sink, options, *block);
                                               return block;
                                             }) &
            tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* raw) {
              const std::unique_ptr<Block> block(raw);
              // A block that a cancellation left unevaluated reaches no sink.
              if (!block->output) return;
              summary.rows += block->size;
              summary.failedRows += block->failed;
              summary.notedRows += block->noted;
              if (block->fatal) summary.fatal = block->fatal;
              sink.finish(*block);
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
  const RowCallback& each_;
};

}  // namespace

EngineSummary evaluateGrid(const Grid& grid, const EngineOptions& options, const RowCallback& each) {
  GridSource source(grid);
  CallbackSink sink(each);
  return evaluateAll(source, sink, options);
}

}  // namespace veq::explore
