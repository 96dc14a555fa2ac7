// Sweeps as the command line gives them: the kind, --set, --sweep, --where
// and --top texts, read by their parsers, and the rows the ordered parallel
// evaluation writes. Every range's count and values are checked against an
// exact decimal count made here, and the rows written (filtered, ranked)
// against each row evaluated on its own and ranked by a stable sort.
//
// Input: lines, each a letter and its text: k KIND, s NAME=TEXT, w NAME=VALUES
// (a --sweep), c CONDITION (a --where), t N (--top), b COLUMN (--by),
// m (--min), i (--keep-implausible), j (two jobs).

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "table/batch.h"
#include "table/evaluator.h"
#include "explore/grid.h"
#include "explore/select.h"
#include "fuzz_input.h"

namespace {

using namespace veq;

// Wide enough for any two 18-digit decimals scaled to common decimals.
__extension__ typedef __int128 Wide;

// value = units x 10^exponent, read here without the library's reader.
struct Exact {
  // Signed digits of the decimal; the sign is applied only once the whole text has been read.
  Wide units = 0;
  int exponent = 0;
};

std::optional<Exact> exactDecimal(std::string_view text) {
  Exact x;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '.' && !point) {
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      // Once the units pass 2^100 the text is refused before another digit is added, so the
      // multiplication by ten stays inside 128 bits.
      if (x.units > (Wide(1) << 100)) return std::nullopt;
      x.units = x.units * 10 + (ch - '0');
      if (point) --x.exponent;
      ++digits;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    int e = 0, n = 0;
    // The loop stops at a fourth digit, so n reaching 4 means the exponent has four or more digits
    // and is refused, just as an 'e' with no digits is.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 4; ++i, ++n) e = e * 10 + (text[i] - '0');
    if (n == 0 || n == 4) return std::nullopt;
    x.exponent += minus ? -e : e;
  }
  if (i != text.size() || x.exponent < -30 || x.exponent > 30) return std::nullopt;
  if (negative) x.units = -x.units;
  return x;
}

// Multiplies by ten once for each step down from x's exponent to the one asked, so 1.5 (15 at -1)
// scaled to -3 gives 1500; an exponent at or above x's leaves the units unchanged. Nothing comes
// back once the units pass 2^110 in size.
std::optional<Wide> scaled(const Exact& x, int exponent) {
  Wide u = x.units;
  for (int e = x.exponent; e > exponent; --e) {
    if (u > (Wide(1) << 110) || u < -(Wide(1) << 110)) return std::nullopt;
    u *= 10;
  }
  return u;
}

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto k = text.find(at);
    parts.push_back(text.substr(0, k));
    if (k == std::string_view::npos) return parts;
    text.remove_prefix(k + 1);
  }
}

// A range's count and its first and last values, against the exact count.
void checkValues(std::string_view text) {
  const auto parsed = explore::Values::parse(text);
  if (!std::holds_alternative<explore::Values>(parsed)) {
    fuzz::check(!std::get<format::Error>(parsed).message.empty(), "a refusal says why", text);
    return;
  }
  const auto& values = std::get<explore::Values>(parsed);
  fuzz::check(values.count() > 0, "a sweep has values", text);
  if (text.find(':') == std::string_view::npos) {
    fuzz::check(values.count() == split(text, ',').size(), "a list has its values", text);
    return;
  }
  const auto parts = split(text, ':');
  std::vector<Exact> numbers;
  for (const auto part : parts) {
    const auto x = exactDecimal(part);
    fuzz::check(x.has_value(), "a range the library reads is decimal", text);
    numbers.push_back(*x);
  }
  // FROM:TO takes a step of 1.
  if (numbers.size() == 2) numbers.push_back({1, 0});
  // All three numbers are brought to the finest exponent, so the count is whole-number arithmetic:
  // 0.1:1:0.3 becomes 1, 10 and 3 at exponent -1, and (10 - 1) / 3 + 1 gives 4 values.
  const int common = std::min({numbers[0].exponent, numbers[1].exponent, numbers[2].exponent});
  const auto from = scaled(numbers[0], common), to = scaled(numbers[1], common), step = scaled(numbers[2], common);
  if (!from || !to || !step) return;
  fuzz::check(*step > 0 && *to >= *from, "a range the library reads runs upwards", text);
  // Both operands are non-negative here, so the integer division rounds down to the whole steps
  // that fit.
  const Wide count = (*to - *from) / *step + 1;
  fuzz::check(count == static_cast<Wide>(values.count()), "the exact decimal count", text);
  std::string scratch;
  // Each text is turned into an Exact before the next call fills scratch again.
  const auto last = exactDecimal(values.text(values.count() - 1, scratch));
  const auto first = exactDecimal(values.text(0, scratch));
  fuzz::check(first && last, "values are decimal texts", text);
  // Compared at the finest of all their exponents.
  const int finest = std::min({common, first->exponent, last->exponent});
  // The values' own texts may carry more decimals than the range does, so every number is rescaled
  // once more.
  const auto f = scaled(numbers[0], finest), t = scaled(numbers[1], finest), s = scaled(numbers[2], finest);
  const auto firstValue = scaled(*first, finest), lastValue = scaled(*last, finest);
  if (!f || !t || !s || !firstValue || !lastValue) return;
  fuzz::check(*firstValue == *f, "the first value is FROM", text);
  // For 0.1:1:0.3 the last value is 1 + 3 × 3 = 10 at exponent -1; it does not pass TO, while one
  // more step, 13, would.
  fuzz::check(*lastValue == *f + (count - 1) * *s && *lastValue <= *t && *lastValue + *s > *t, "the last value",
              text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string kind, by;
  std::vector<std::string> sets, sweeps, wheres;
  std::optional<std::string> top;
  bool minimum = false, keep = false;
  unsigned jobs = 1;
  for (const auto line : split(input, '\n')) {
    if (line.empty()) continue;
    // Skips the letter and the space after it; a one-letter line leaves an empty text.
    const std::string text(line.substr(std::min<std::size_t>(2, line.size())));
    switch (line[0]) {
      case 'k': kind = text; break;
      case 's': sets.push_back(text); break;
      case 'w': sweeps.push_back(text); break;
      case 'c': wheres.push_back(text); break;
      case 't': top = text; break;
      case 'b': by = text; break;
      case 'm': minimum = true; break;
      case 'i': keep = true; break;
      case 'j': jobs = 2; break;
      default: break;
    }
  }

  // Only the part after '=' of each --sweep is a value list; sweeps without '=' still go to the
  // grid parser below.
  for (const std::string& sweep : sweeps)
    if (const auto equals = sweep.find('='); equals != std::string::npos) checkValues(std::string_view(sweep).substr(equals + 1));

  table::RunOptions options;
  options.jobs = jobs;
  for (const std::string& where : wheres) {
    const auto condition = explore::parseCondition(where);
    if (const auto* refusal = std::get_if<format::Error>(&condition)) {
      fuzz::check(refusal->message.starts_with("--where '"), "a refusal names --where", refusal->message);
      continue;
    }
    // The number is whatever follows the last comparison sign; an accepted condition may contain
    // none of the letters that hexadecimal, infinity or NaN spellings need.
    const std::string number = where.substr(where.find_last_of("<>=") + 1);
    fuzz::check(number.find_first_of("xXpPnNiI") == std::string::npos, "--where reads decimal numbers only", where);
    options.selection.where.push_back(std::get<explore::Condition>(condition));
  }
  if (top) {
    const auto n = table::parseTop(*top);
    // digits is true only for a nonempty text made entirely of decimal digits.
    const bool digits = !top->empty() && top->find_first_not_of("0123456789") == std::string::npos;
    if (const auto* limit = std::get_if<std::size_t>(&n)) {
      fuzz::check(digits && *limit >= 1 && *limit <= explore::kMaxTopRows && std::stoull(*top) == *limit,
                  "--top takes 1 to the limit", *top);
      // A ranking is set only when --by names a column that findColumn knows; otherwise --top is
      // read but leaves the selection unchanged.
      if (const auto column = explore::findColumn(by))
        options.selection.top = explore::Ranking{*limit, *column, minimum ? explore::Order::Min : explore::Order::Max, keep};
    } else {
      // The size test comes first, so std::stoull is only called on at most seven digits, which
      // always fit its range.
      fuzz::check(!digits || top->size() > 7 || std::stoull(*top) == 0 || std::stoull(*top) > explore::kMaxTopRows,
                  "--top refuses only what is out of bounds", *top);
    }
  }

  // The grid is parsed after --where and --top, and a refusal from either of those only skips its
  // own option.
  const auto parsed = explore::Grid::parse(kind, sets, sweeps);
  if (const auto* refusal = std::get_if<format::Error>(&parsed)) {
    fuzz::check(refusal->message.starts_with("--"), "a refusal names its option", refusal->message);
    return 0;
  }
  const auto& grid = std::get<explore::Grid>(parsed);
  // A grid with no count, or with more than 2000 rows, is not evaluated, so each input stays
  // quick.
  if (!grid.count() || *grid.count() > 2000) return 0;

  // Each row on its own, filtered, then ranked by a stable sort.
  struct Written {
    // The rank key, or 0 when there is no ranking.
    double key;
    std::string line;
  };
  std::vector<Written> expected;
  explore::RowTexts texts;
  for (std::uint64_t i = 0; i < *grid.count(); ++i) {
    grid.row(i, texts);
    const auto row = explore::evaluateRow(texts.kind, texts.texts);
    // Rows that fail any --where condition are dropped before ranking.
    if (!explore::holdsAll(options.selection.where, row)) continue;
    double key = 0;
    if (options.selection.top) {
      const auto k = explore::rankKey(*options.selection.top, row);
      // A row without a rank key is never written.
      if (!k) continue;
      key = *k;
    }
    std::string line;
    table::appendCsvRow(line, row);
    expected.push_back({key, line + "\n"});
  }
  if (const auto& ranking = options.selection.top) {
    // A stable sort keeps grid order among equal keys, so even with two jobs the written rows must
    // come out in that order.
    std::stable_sort(expected.begin(), expected.end(), [&](const Written& a, const Written& b) {
      return ranking->order == explore::Order::Max ? a.key > b.key : a.key < b.key;
    });
    // Only the first limit rows after ranking are kept.
    if (expected.size() > ranking->limit) expected.resize(ranking->limit);
  }
  std::string want = table::outputHeader();
  for (const Written& w : expected) want += w.line;

  std::ostringstream out;
  const auto summary = table::runSweep(grid, out, options);
  // The summary counts every combination, including rows that were filtered out or cut by --top.
  fuzz::check(summary.rows == *grid.count(), "every combination evaluated", input);
  // The header and the rows must match byte for byte.
  fuzz::check(out.str() == want, "the rows written are the rows evaluated one by one", input);
  return 0;
}
