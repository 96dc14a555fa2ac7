/*
 * Evaluates every row of a RowSource in blocks on a thread arena and writes the results in input
 * order. evaluateAll runs a three-stage oneTBB pipeline: an in-order stage asks the source to fill
 * each Block, a parallel stage runs evaluateBlock on it, and an in-order stage writes the block's
 * text and warnings and adds its counts to the summary. evaluateBlock evaluates each row with one
 * RowEvaluator per block, drops rows a where-condition rejects, and either formats the row into
 * the block's text or offers it to the block's best-rows set. With a ranking, the blocks' sets are
 * merged in the writer and the ranked rows are written only after the pipeline ends. A shared
 * atomic flag lets the reader or the writer stop further blocks from being read.
 */
#include "evaluator.h"

#include <atomic>
#include <memory>
#include <ostream>

#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

namespace veq::batch {

namespace {

void evaluateBlock(const RowSource& source, const RunOptions& options, Block& block) {
  RowTexts row;
  // A new evaluator per block: its cached texts only carry between rows of the same block, so each
  // block's first row is read in full whatever thread runs it.
  RowEvaluator evaluator;
  const auto paneTexts = options.mode == OutputMode::Panes ? model::PaneTexts::Made : model::PaneTexts::Skipped;
  const Selection& selection = options.selection;
  if (selection.top) block.top.emplace(selection.top->limit, selection.top->order);
  for (std::size_t i = 0; i < block.size; ++i) {
    source.row(block, i, row);
    const RowOutcome outcome = evaluator.evaluate(row.kind, row.texts, options.read.strict, paneTexts);
    // Warnings go only where a stream is given and not under strict, where the same fields are row
    // errors instead.
    if (options.read.warnings && !options.read.strict)
      block.warningCount += appendWarnings(&block.warnings, options.read.warningPrefix, row.number, row.texts, outcome);
    const bool failed = std::holds_alternative<RowError>(outcome.result);
    if (failed) ++block.failed;
    bool kept = true;
    // Every condition must hold; with no conditions every row is kept.
    for (const Condition& condition : selection.where) kept = kept && holds(condition, outcome);
    if (!kept) continue;

    std::string* text = &block.text;
    RankedRow ranked;
    if (selection.top) {
      const auto key = columnValue(outcome, selection.top->column);
      // The row's place in the whole run, given with its key so rows with equal keys can still be
      // told apart by input position.
      ranked.ordinal = block.first + i;
      // Failed rows and rows without a value in the ranking column never rank; wouldKeep is asked
      // before any text is made, so a row that would drop out costs no formatting.
      if (failed || !key || !block.top->wouldKeep(*key, ranked.ordinal)) continue;
      ranked.key = *key;
      // A ranked row's text goes with it into the ranking, not into the block's in-order text.
      text = &ranked.text;
    }
    if (options.mode == OutputMode::Csv) {
      appendCsvRow(*text, outcome);
      *text += '\n';
    } else {
      appendPaneLines(*text, row.number, outcome);
    }
    if (selection.top) block.top->add(std::move(ranked));
  }
}

}  // namespace

RowOutcome RowEvaluator::evaluate(model::StrategyKind kind, const std::array<std::string_view, model::kBoxCount>& texts,
                                  bool strict, model::PaneTexts paneTexts) {
  // The first call has nothing cached, so every box is read.
  bool afresh = !read_;
  // Reapplies only the boxes whose text changed, onto the state left by the row before; the first
  // check that fails ends this loop.
  for (std::size_t i = 0; i < model::kBoxCount && !afresh; ++i) {
    if (texts[i] == texts_[i]) continue;
    texts_[i].assign(texts[i]);
    holds_[i] = model::applyBoxText(state_, model::kAllBoxes[i], texts[i], model::Check::Strict);
    afresh = !holds_[i];
  }
  if (afresh) {
    // After a failed check the state starts from defaults and every box is read again, so a value
    // that did not fit cannot stay in the state.
    state_ = model::AnalysisState{};
    for (std::size_t i = 0; i < model::kBoxCount; ++i) {
      texts_[i].assign(texts[i]);
      holds_[i] = model::applyBoxText(state_, model::kAllBoxes[i], texts[i], model::Check::Strict);
    }
    read_ = true;
  }
  state_.strategyKind = kind;
  return evaluateFields(state_, texts, holds_, strict, paneTexts);
}

// At least 1, whatever the library reports.
unsigned availableCores() { return static_cast<unsigned>(std::max(1, tbb::info::default_concurrency())); }

// oneTBB's pipeline: an in-order reader, evaluation on every thread of the
// arena, an in-order writer, and at most `tokens` blocks alive at once.
BatchSummary evaluateAll(RowSource& source, std::ostream& out, const RunOptions& options) {
  BatchSummary summary;
  std::optional<TopRows> top;
  // The run-wide ranking that the writer merges each block's ranking into.
  if (options.selection.top) top.emplace(options.selection.top->limit, options.selection.top->order);
  // Set by the reader after a fatal block and by the writer after a failed write; the reader
  // checks it before filling another block.
  std::atomic<bool> stop = false;
  std::uint64_t next = 0;
  const unsigned jobs = std::max(1u, options.jobs);
  // Bounds the blocks alive at once: with 8 jobs, at most 32 blocks of rows are in memory.
  const std::size_t tokens = 4 * jobs;

  // The arena caps the threads that run the pipeline at `jobs`.
  tbb::task_arena arena(static_cast<int>(jobs));
  arena.execute([&] {
    tbb::parallel_pipeline(
        tokens,
        tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order,
                                       [&](tbb::flow_control& control) -> Block* {
                                         // Held in a unique_ptr until released, so a block that
                                         // fill leaves empty is freed.
                                         auto block = std::make_unique<Block>();
                                         // first is set before fill and next advanced only by the
                                         // rows actually filled, so ordinals stay continuous
                                         // across a short last block.
                                         block->first = next;
                                         if (stop.load() || !source.fill(*block)) {
                                           control.stop();
                                           return nullptr;
                                         }
                                         next += block->size;
                                         // The fatal block still goes on to be evaluated and
                                         // written; only later blocks are not read.
                                         if (block->fatal) stop = true;
                                         return block.release();
                                       }) &
            tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel,
                                             [&](Block* block) {
                                               evaluateBlock(source, options, *block);
                                               return block;
                                             }) &
            tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* raw) {
              // The writer takes the block back into ownership and frees it at the end of this
              // stage.
              const std::unique_ptr<Block> block(raw);
              // Warnings are only appended in evaluateBlock when the warnings stream is set, so a
              // non-empty string means it is there.
              if (!block->warnings.empty()) *options.read.warnings << block->warnings;
              if (!block->text.empty()) out.write(block->text.data(), static_cast<std::streamsize>(block->text.size()));
              summary.warnings += block->warningCount;
              summary.rows += block->size;
              summary.failedRows += block->failed;
              if (top && block->top) top->merge(std::move(*block->top));
              if (block->fatal) summary.fatal = std::move(block->fatal);
              // A failed write stops the reading of further blocks; blocks already in flight still
              // pass through.
              if (!out) stop = true;
              if (options.progress) options.progress(summary.rows, block->fraction);
            }));
  });

  // The ranked rows are written only when no fatal error ended the input.
  if (top && !summary.fatal) {
    std::string text;
    for (const RankedRow& row : top->takeRanked()) text += row.text;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  return summary;
}

}  // namespace veq::batch
