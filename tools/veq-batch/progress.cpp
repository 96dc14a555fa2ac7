/*
 * Builds and shows one progress line that is rewritten in place: progressText composes the rows,
 * rate and time-left text, ProgressLine::update writes it at a limited pace, and finish replaces
 * it with a closing summary. Both methods share the start time, and update also sets the
 * last-shown time and the shown flag that finish reads.
 */
#include "progress.h"

#include "format/numberforms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace veq::batch {

namespace {

std::string duration(double seconds) {
  // Negative times count as zero, and the value is rounded to the nearest second before it is
  // split, so 59.6 s shows as "1 min 0 s".
  const auto s = static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0)));
  if (s < 60) return std::to_string(s) + " s";
  if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
  return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

double secondsSince(ProgressLine::Clock::time_point start) {
  return std::chrono::duration<double>(ProgressLine::Clock::now() - start).count();
}

}  // namespace

std::string progressText(std::uint64_t rows, std::optional<std::uint64_t> total, double seconds,
                         std::optional<double> fraction) {
  std::string text = format::groupedNumber(rows);
  if (total) text += " of " + format::groupedNumber(*total);
  text.append(" ").append(format::plural(total.value_or(rows), "row", "rows"));
  if (seconds <= 0) return text;
  const double rate = static_cast<double>(rows) / seconds;
  text += ", " + format::groupedNumber(static_cast<std::uint64_t>(std::llround(rate))) + " rows/s";
  // A known total replaces the given fraction with rows/total; 250 of 1,000 rows after 10 s gives
  // 0.25 and 10*(1/0.25-1) = 30 s left.
  if (total && rate > 0) fraction = static_cast<double>(rows) / static_cast<double>(*total);
  // A fraction of 0 or above 1 shows no time left, which also keeps 1/fraction from dividing by
  // zero.
  if (fraction && *fraction > 0 && *fraction <= 1) text += ", " + duration(seconds * (1 / *fraction - 1)) + " left";
  return text;
}

void ProgressLine::update(std::uint64_t rows, std::optional<double> fraction) {
  const auto now = Clock::now();
  if (now - start_ < std::chrono::seconds(1) || now - lastShown_ < std::chrono::milliseconds(200)) return;
  lastShown_ = now;
  shown_ = true;
  // Back to the line's start and clear to its end: the line is rewritten in place.
  terminal_ << "\rveq-batch: " << progressText(rows, total_, secondsSince(start_), fraction) << "\x1b[K" << std::flush;
}

void ProgressLine::finish(std::uint64_t rows) {
  // shown_ is set only once a second has passed, so the rate below never divides by zero.
  if (!shown_) return;
  const double seconds = secondsSince(start_);
  char taken[32];
  std::snprintf(taken, sizeof taken, "%.1f s", seconds);
  terminal_ << "\rveq-batch: " << format::counted(rows, "row", "rows") << " in " << taken << ", "
            << format::groupedNumber(static_cast<std::uint64_t>(std::llround(static_cast<double>(rows) / seconds)))
            << " rows/s\x1b[K\n"
            << std::flush;
}

}  // namespace veq::batch
