#pragma once
// The progress line on long work: rows done, rows per second and the time
// left, rewritten in place on a terminal.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace veq::batch {

// "12,345 of 1,000,000 rows, 190,000 rows/s, 5 s left"; without a total,
// "12,345 rows, 190,000 rows/s", with the time left when `fraction` is known.
std::string progressText(std::uint64_t rows, std::optional<std::uint64_t> total, double seconds,
                         std::optional<double> fraction);

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressLine(std::ostream& terminal, std::optional<std::uint64_t> total)
      : terminal_(terminal), total_(total), start_(Clock::now()), lastShown_(start_) {}

  // Shows nothing in the first second, then at most five times a second.
  void update(std::uint64_t rows, std::optional<double> fraction);
  // Ends a line that was shown with the rows and the time taken.
  void finish(std::uint64_t rows);

 private:
  std::ostream& terminal_;
  std::optional<std::uint64_t> total_;
  Clock::time_point start_;
  Clock::time_point lastShown_;
  bool shown_ = false;
};

}  // namespace veq::batch
