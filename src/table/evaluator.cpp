/*
 * Connects the batch's options to the explore engine. evaluateAll builds a Writer, which the
 * engine drives as a RowSink: start gives each block its own Written buffer, row fills only that
 * buffer, and finish writes the block's text and warnings and adds its counts to the writer's
 * totals. Each row may get extra cells and is filtered by --where. It is then either written
 * straight away or, under --top, kept only as its key, ordinal and design in the block's TopRows,
 * which is merged into the writer's. When the engine ends without a fatal input error, writeRanked
 * evaluates the kept designs again and writes them best first. parseCount and parseTop turn option
 * texts into numbers or into sentences for the user.
 */
#include "table/evaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "format/numberforms.h"
#include "model/results.h"

namespace veq::table {

namespace {

// The first column after the results': where the extra columns start.
std::size_t firstExtraColumn() { return kInputColumns + model::resultValues().size(); }

// Maps a column index to the extra cells. If the results end just before column F =
// firstExtraColumn(), column F+1 reads values[1]. A column past the values gives not-a-number.
// Both callers only pass columns at or past F, so the subtraction does not wrap.
double extraValue(const ExtraCells& extra, std::size_t column) {
  const std::size_t i = column - firstExtraColumn();
  return i < extra.values.size() ? extra.values[i] : std::numeric_limits<double>::quiet_NaN();
}

// --where over the row's own columns and its extra cells.
bool holdsAll(const std::vector<Condition>& where, const RowOutcome& outcome, const ExtraCells& extra) {
  // Conditions on the row's own columns go to the explorer's test. For an extra column, an empty
  // cell fails the condition, so any --where naming that column drops a row that has no value in
  // it.
  for (const Condition& c : where) {
    if (c.column < firstExtraColumn()) {
      if (!explore::holds(c, outcome)) return false;
      continue;
    }
    const double x = extraValue(extra, c.column);
    if (std::isnan(x)) return false;
    if (!explore::compares(c.comparison, x, c.value)) return false;
  }
  return true;
}

// One block's output, built apart from the other blocks: finish writes its text and warnings, adds
// its counts to the writer's, and merges top into the writer's ranking.
struct Written : explore::BlockOutput {
  std::string text;               // the rows to write, in order
  std::uint64_t extraFailed = 0;  // rows that ran but whose extra cells could not be made
  std::uint64_t remarked = 0;     // rows with a sentence in an extra cell
  // Holds the previous row's number texts within this block only, since each block starts with a
  // fresh Written.
  CsvTexts csv;
  std::string warnings;
  std::uint64_t warningCount = 0;
  std::optional<explore::TopRows> top;
};

class Writer : public explore::RowSink {
 public:
  // top_ collects the blocks' ranked rows across the whole run, with the same limit and order that
  // each block's own TopRows uses.
  Writer(std::ostream& out, const RunOptions& options) : out_(out), options_(options) {
    if (options.selection.top) top_.emplace(options.selection.top->limit, options.selection.top->order);
  }

  std::unique_ptr<explore::BlockOutput> start(const Block&) const override {
    auto written = std::make_unique<Written>();
    if (options_.selection.top) written->top.emplace(options_.selection.top->limit, options_.selection.top->order);
    return written;
  }

  void row(explore::BlockOutput& output, const explore::Row& row) const override {
    auto& written = static_cast<Written&>(output);
    const ReadOptions& read = options_.read;
    // Warnings are made only when there is a stream for them and reading is not strict; under
    // strict, the row fails with a message instead.
    if (read.warnings && !read.strict)
      written.warningCount +=
          appendWarnings(&written.warnings, read.warningPrefix, row.texts.number, row.texts.texts, row.outcome);
    const Selection& selection = options_.selection;
    // Extra cells are filled before the --where filter, so the counts of failed and remarked rows
    // include rows that the filter drops.
    const ExtraCells extra = options_.extra ? options_.extra->fill(row.outcome, row.ordinal) : ExtraCells{};
    // A row whose model failed is already counted by the engine; only a good row whose extra cells
    // failed is added here.
    if (extra.error && !row.outcome.failed()) ++written.extraFailed;
    if (std::any_of(extra.texts.begin(), extra.texts.end(), [](const std::string& t) { return !t.empty(); }))
      ++written.remarked;
    if (!holdsAll(selection.where, row.outcome, extra)) return;
    if (selection.top) {
      // Only the numbers of a row that may rank are kept; its text is made at the end.
      const auto key = rankKey(*selection.top, row.outcome, extra);
      // A row that cannot rank, or would not make this block's kept rows, is dropped without
      // making any text.
      if (!key || !written.top->wouldKeep(*key, row.ordinal)) return;
      written.top->add({*key, row.ordinal, row.texts.number, explore::designOf(row.outcome.inputs)});
      return;
    }
    if (options_.mode == OutputMode::Csv) {
      if (written.text.empty()) written.text.reserve(kBlockRows * 400);
      // With extra cells, the cached-text form is not used; without them, written.csv reuses the
      // previous row's number texts.
      if (options_.extra)
        appendCsvRow(written.text, row.outcome, extra);
      else
        appendCsvRow(written.text, row.outcome, written.csv);
      written.text += '\n';
    } else {
      appendPaneLines(written.text, row.texts.number, row.outcome);
    }
  }

  void finish(Block& block) override {
    auto& written = static_cast<Written&>(*block.output);
    // warnings is non-empty only when read.warnings was set, so the stream is there to write to.
    if (!written.warnings.empty()) *options_.read.warnings << written.warnings;
    if (!written.text.empty()) out_.write(written.text.data(), static_cast<std::streamsize>(written.text.size()));
    warnings_ += written.warningCount;
    extraFailed_ += written.extraFailed;
    remarked_ += written.remarked;
    // rows_ counts every row of the block, filtered out or not, and is what progress reports.
    rows_ += block.size;
    if (top_ && written.top) top_->merge(std::move(*written.top));
    if (options_.progress) options_.progress(rows_, block.fraction);
  }

  // The ranked rows, best first, made again from their numbers.
  void writeRanked() {
    // Only numbers were kept, so each kept design is evaluated again, making the pane texts only
    // in Panes mode.
    if (!top_) return;
    const auto texts = options_.mode == OutputMode::Panes ? model::PaneTexts::Made : model::PaneTexts::Skipped;
    std::string text;
    for (const explore::RankedRow& ranked : top_->takeRanked()) {
      text.clear();
      append(text, ranked.number, ranked.ordinal, explore::evaluateDesign(ranked.design, texts));
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }

  std::uint64_t warnings() const { return warnings_; }
  std::uint64_t extraFailed() const { return extraFailed_; }
  std::uint64_t remarked() const { return remarked_; }

 private:
  void append(std::string& text, std::uint64_t number, std::uint64_t ordinal, const RowOutcome& outcome) const {
    if (options_.mode == OutputMode::Csv) {
      // A ranked row's extra cells are made again from its ordinal, as they were.
      appendCsvRow(text, outcome, options_.extra ? options_.extra->fill(outcome, ordinal) : ExtraCells{});
      text += '\n';
    } else {
      appendPaneLines(text, number, outcome);
    }
  }

  std::ostream& out_;
  const RunOptions& options_;
  std::optional<explore::TopRows> top_;
  std::uint64_t rows_ = 0;
  std::uint64_t warnings_ = 0;
  std::uint64_t extraFailed_ = 0;
  std::uint64_t remarked_ = 0;
};

}  // namespace

// The extra error is checked first, so a row whose error column carries it never ranks, even by a
// result column. Result columns then use the explorer's key. An extra column needs a row without
// an error, without a note unless keepImplausible is set, and a non-empty cell.
std::optional<double> rankKey(const Ranking& ranking, const RowOutcome& outcome, const ExtraCells& extra) {
  // The row's error column holds the extra cells' error too.
  if (extra.error) return std::nullopt;
  if (ranking.column < firstExtraColumn()) return explore::rankKey(ranking, outcome);
  if (outcome.failed() || (outcome.noted() && !ranking.keepImplausible)) return std::nullopt;
  const double x = extraValue(extra, ranking.column);
  if (std::isnan(x)) return std::nullopt;
  return x;
}

BatchSummary evaluateAll(RowSource& source, std::ostream& out, const RunOptions& options) {
  Writer writer(out, options);
  explore::EngineOptions engine;
  engine.jobs = options.jobs;
  engine.strict = options.read.strict;
  engine.paneTexts = options.mode == OutputMode::Panes ? model::PaneTexts::Made : model::PaneTexts::Skipped;
  // The lambda tells the engine whether the output stream has failed.
  const auto done = explore::evaluateAll(source, writer, engine, [&out] { return !out; });
  BatchSummary summary;
  summary.rows = done.rows;
  // Rows whose extra cells alone failed count as failed rows alongside the engine's own.
  summary.failedRows = done.failedRows + writer.extraFailed();
  summary.notedRows = done.notedRows;
  summary.warnings = writer.warnings();
  summary.remarkedRows = writer.remarked();
  summary.fatal = done.fatal;
  // After a fatal input error nothing ranked is written; only what finish already wrote stays.
  if (!summary.fatal) writer.writeRanked();
  return summary;
}

std::variant<std::uint64_t, format::Error> parseCount(std::string_view option, std::string_view text,
                                                      std::uint64_t least, std::uint64_t most) {
  std::uint64_t count = 0;
  // Digits only: no sign, no blank, nothing after them.
  bool taken = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (taken) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    taken = error == std::errc() && stop == end;
  }
  if (!taken || count < least || count > most)
    return format::Error{std::string(option) + ": \"" + std::string(text) + "\" is not a whole number from " +
                             format::groupedNumber(least) + " to " + format::groupedNumber(most),
                         {}};
  return count;
}

// --top's N: a whole number from 1 to kMaxTopRows, in decimal digits.
std::variant<std::size_t, format::Error> parseTop(std::string_view text) {
  // A text that is not all digits also fails parseCount's digit test, so parseCount always returns
  // its error here and the get cannot throw.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) return std::get<format::Error>(parseCount("--top", text, 1, veq::explore::kMaxTopRows));
  // Leading zeros are dropped: "007" becomes "7", and "000" becomes empty, which is the zero case.
  const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  if (significant.empty()) return format::Error{"--top: the number of rows must be at least 1", {}};
  // More than seven significant digits is refused before stoul runs. Seven digits, at most
  // 9,999,999, fit any unsigned long.
  if (significant.size() > 7 || std::stoul(std::string(significant)) > veq::explore::kMaxTopRows)
    return format::Error{"--top: " + std::string(significant) + " rows would not fit the limit of " +
                             format::groupedNumber(veq::explore::kMaxTopRows) + " kept rows (" +
                             std::to_string(veq::explore::topRowBytes()) +
                             " bytes each); narrow the rows with --where instead",
                         {}};
  return static_cast<std::size_t>(std::stoul(std::string(significant)));
}

BatchSummary runSweep(const Sweep& sweep, std::ostream& out, const RunOptions& options) {
  // Only CSV output has a header, and evaluateAll writes none of its own.
  if (options.mode == OutputMode::Csv) out << outputHeader(options.extra);
  explore::GridSource source(sweep);
  return evaluateAll(source, out, options);
}

}  // namespace veq::table
