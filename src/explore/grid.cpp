/*
 * Parses the numbers, value lists and ranges that design grids sweep, builds a Grid from --kind,
 * --set and --sweep arguments, and turns a combination index into the texts of one row. Ranges are
 * held as 64-bit integers in units of 10^-decimals, so stepping never rounds, and decimalText
 * writes them back in plain notation. Grid::parse starts from the model's default texts, applies
 * each set, then adds each sweep as a dimension through Grid::sweep, which keeps the running
 * product of value counts. Grid::row decodes an index in mixed radix, last dimension fastest, and
 * reuses a dimension's text while its value stays the same.
 */
#include "explore/grid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <ostream>

#include "explore/engine.h"
#include "explore/rows.h"

namespace veq::explore {

namespace {

// At most 18 significant digits, so every value fits an int64 with room to spare.
constexpr std::size_t kMaxDigits = 18;
constexpr std::int64_t kMaxUnits = 999'999'999'999'999'999;  // 18 nines: sums of two stay in 64 bits

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// units x 10^shift, or nullopt past 18 digits.
std::optional<std::int64_t> scaledUp(std::int64_t units, int shift) {
  for (int i = 0; i < shift; ++i) {
    // Refusing before each multiplication keeps the magnitude within 18 nines: 5 shifted by 2
    // gives 500, while 10^17 is refused at its first step; a shift of 0 returns units unchanged.
    if (units > kMaxUnits / 10 || units < -kMaxUnits / 10) return std::nullopt;
    units *= 10;
  }
  return units;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A refusal of the library: the sentence alone, no window shows it with a title.
format::Error refusal(std::string message) { return format::Error{std::move(message), {}}; }

// Keeps empty parts: "a,,b" gives three parts with an empty middle, "" gives one empty part, and a
// trailing separator gives an empty last part; callers rely on this to refuse empty list values
// and an empty FROM, TO or STEP.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Every name a grid accepts, listed in the unknown-name refusal.
std::string boxNames() {
  std::string names = "kind";
  for (const model::Box box : model::kAllBoxes) names.append(", ").append(columnName(box));
  return names;
}

}  // namespace

std::optional<Decimal> parseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  int decimals = 0;
  bool point = false;
  // Digits with at most one point; a second point ends the scan, and the end-of-text check below
  // refuses it. decimals counts the digits after the point.
  for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      digits += text[i];
      if (point) ++decimals;
    }
  }
  // A sign or point with no digit, such as "-" or ".", is refused.
  if (digits.empty()) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    int exponent = 0;
    const char* first = text.data() + i + 1;
    const char* last = text.data() + text.size();
    // from_chars takes no leading plus, so it is skipped when a digit follows; "1e+" keeps the
    // plus and fails.
    if (last - first > 1 && *first == '+' && isDigit(first[1])) ++first;
    const auto [end, error] = std::from_chars(first, last, exponent);
    // The exponent must end the text and lie within ±400, which keeps decimals a small int.
    if (error != std::errc() || end != last || exponent < -400 || exponent > 400) return std::nullopt;
    // A positive exponent moves the point right: "1.5e3" has digits 15 and decimals 1 - 3 = -2.
    decimals -= exponent;
    i = text.size();
  }
  if (i != text.size()) return std::nullopt;

  // When every digit is zero the whole string goes, so "-0.00" ends as {0, 0} without its sign.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  // Zeros after the point are dropped so they do not count toward the 18 digits: "1.50" becomes 15
  // with one decimal. Zeros before the point stay.
  while (decimals > 0 && !digits.empty() && digits.back() == '0') {
    digits.pop_back();
    --decimals;
  }
  if (digits.empty()) return Decimal{0, 0};
  if (digits.size() > kMaxDigits) return std::nullopt;
  std::int64_t units = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), units);
  // Negative decimals are folded into the units: 15 with -2 becomes 1500 with 0 decimals, and a
  // result past 18 digits is refused.
  if (decimals < 0) {
    const auto up = scaledUp(units, -decimals);
    if (!up) return std::nullopt;
    units = *up;
    decimals = 0;
  }
  return Decimal{negative ? -units : units, decimals};
}

std::string decimalText(Decimal value) {
  // The magnitude is taken in unsigned arithmetic, so the most negative int64 has one too.
  const std::uint64_t magnitude =
      value.units < 0 ? 0 - static_cast<std::uint64_t>(value.units) : static_cast<std::uint64_t>(value.units);
  std::string digits = std::to_string(magnitude);
  const auto decimals = static_cast<std::size_t>(std::max(value.decimals, 0));
  // Pads so at least one digit stands before the point: {5, 3} gives "0005", split into "0" and
  // "005" and written "0.005".
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string text = value.units < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  // The fraction loses its trailing zeros: {150, 2} splits into "1" and "50" and is written "1.5";
  // a fraction of only zeros leaves no point.
  std::string fraction = digits.substr(digits.size() - decimals);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::variant<Values, format::Error> Values::parse(std::string_view text) {
  Values values;
  if (text.empty()) return refusal("no values given");
  // Without a colon the text is a list whose items are kept verbatim and not checked as numbers
  // here; only empty items are refused.
  if (text.find(':') == std::string_view::npos) {
    const auto items = splitAt(text, ',');
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k].empty()) return refusal("value " + std::to_string(k + 1) + " of the list is empty");
      values.list_.emplace_back(items[k]);
    }
    return values;
  }

  const auto parts = splitAt(text, ':');
  // A colon always gives two or three parts; "1:" has an empty TO and is refused by name.
  if (parts.size() > 3) return refusal("a range is FROM:TO or FROM:TO:STEP");
  // STEP is 1 when only FROM:TO is given.
  std::array<Decimal, 3> numbers{Decimal{}, Decimal{}, Decimal{1, 0}};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    static constexpr std::array<const char*, 3> kPartNames{"FROM", "TO", "STEP"};
    if (parts[k].empty()) return refusal(std::string(kPartNames[k]) + " is empty");
    const auto number = parseDecimal(parts[k]);
    if (!number)
      return refusal(std::string(kPartNames[k]) + " " + quoted(parts[k]) +
                     " is not a decimal number of at most 18 digits");
    numbers[k] = *number;
  }
  // All three are brought to the largest count of decimals so one integer step walks the range:
  // "0:1:0.25" becomes 0, 100 and 25 in hundredths.
  values.decimals_ = std::max({numbers[0].decimals, numbers[1].decimals, numbers[2].decimals});
  std::array<std::int64_t, 3> scaled{};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto up = scaledUp(numbers[k].units, values.decimals_ - numbers[k].decimals);
    if (!up) return refusal("FROM, TO and STEP need more than 18 digits with a common number of decimals");
    scaled[k] = *up;
  }
  if (scaled[2] <= 0) return refusal("the step " + quoted(parts[2]) + " must be above zero");
  if (scaled[1] < scaled[0])
    return refusal("the range is reversed: TO " + quoted(parts[1]) + " is below FROM " + quoted(parts[0]));
  values.range_ = true;
  values.from_ = scaled[0];
  values.step_ = scaled[2];
  // TO is reached only when the step divides the span: "0:1:0.3" gives 10 / 3 + 1 = 4 values, 0 to
  // 0.9. The span of two values within 18 nines fits 64 bits and is not negative here.
  values.rangeCount_ = static_cast<std::uint64_t>(scaled[1] - scaled[0]) / static_cast<std::uint64_t>(scaled[2]) + 1;
  return values;
}

// A list value is viewed in its stored string and `out` is untouched; a range value is FROM + k
// times STEP at the common decimals, written into `out`.
std::string_view Values::text(std::uint64_t k, std::string& out) const {
  if (!range_) return list_[k];
  out = decimalText({from_ + static_cast<std::int64_t>(k) * step_, decimals_});
  return out;
}

std::optional<Target> parseTarget(std::string_view name) {
  // For kind the box member is unused and left at a default.
  if (name == "kind") return Target{Field::Kind, model::Box::I};
  for (const model::Box box : model::kAllBoxes)
    if (columnName(box) == name) return Target{Field::Box, box};
  return std::nullopt;
}

Grid::Grid(model::StrategyKind kind, const std::array<std::string, model::kBoxCount>& texts)
    : kind_(kind), fixed_(texts) {}

std::optional<format::Error> Grid::sweep(Target target, Values values) {
  // Kind clashes with kind whatever the box; a box clashes only with the same box.
  for (const Dimension& d : dimensions_)
    if (d.target.field == target.field && (target.field == Field::Kind || d.target.box == target.box))
      return refusal("\"" + std::string(target.field == Field::Kind ? "kind" : columnName(target.box)) +
                     "\" is swept more than once");
  const std::uint64_t n = values.count();
  if (n == 0) return refusal("no values given");
  // On overflow the count becomes nullopt and stays so for every later sweep, since only a present
  // count is multiplied.
  if (count_ && *count_ > std::numeric_limits<std::uint64_t>::max() / n)
    count_.reset();
  else if (count_)
    *count_ *= n;
  // Appended last, so this dimension varies fastest in Grid::row.
  dimensions_.push_back({target, std::move(values)});
  return std::nullopt;
}

std::variant<Grid, format::Error> Grid::parse(std::string_view kind, const std::vector<std::string>& sets,
                                              const std::vector<std::string>& sweeps) {
  Grid grid;
  // Boxes start from the model's default texts, so a grid names only what it changes.
  for (const model::BoxText& t : model::defaultInputs())
    grid.fixed_[static_cast<std::size_t>(t.box)] = std::string(t.text);

  // Each name may be given once, by --kind, --set or --sweep.
  std::array<bool, model::kBoxCount + 1> given{};
  // Kind takes the index after the last box, as RowTexts' extra slot does.
  const auto slot = [](Target t) {
    return t.field == Field::Kind ? model::kBoxCount : static_cast<std::size_t>(t.box);
  };
  std::optional<std::string> kindText;
  // A --kind marks kind as given, so a --set or --sweep of kind alongside it is refused as given
  // twice.
  if (!kind.empty()) {
    kindText = std::string(kind);
    given[model::kBoxCount] = true;
  }

  const auto target = [&](const std::string& option, const std::string& argument,
                          std::string_view& value) -> std::variant<Target, format::Error> {
    // Only the first equals sign splits, so the value may hold more of them.
    const auto equals = argument.find('=');
    const std::string where = option + " " + argument + ": ";
    if (equals == std::string::npos) return refusal(where + "expected NAME=" + (option == "--set" ? "TEXT" : "VALUES"));
    const std::string_view name = std::string_view(argument).substr(0, equals);
    value = std::string_view(argument).substr(equals + 1);
    const auto t = parseTarget(name);
    if (!t) return refusal(where + "unknown name " + quoted(name) + " (use " + boxNames() + ")");
    if (given[slot(*t)]) return refusal(where + quoted(name) + " is given more than once");
    given[slot(*t)] = true;
    return *t;
  };

  for (const std::string& set : sets) {
    std::string_view value;
    auto t = target("--set", set, value);
    if (auto* error = std::get_if<format::Error>(&t)) return std::move(*error);
    const Target st = std::get<Target>(t);
    if (st.field == Field::Kind)
      kindText = std::string(value);
    else
      grid.fixed_[slot(st)] = std::string(value);
  }

  for (const std::string& argument : sweeps) {
    std::string_view value;
    auto t = target("--sweep", argument, value);
    if (auto* error = std::get_if<format::Error>(&t)) return std::move(*error);
    auto values = Values::parse(value);
    if (auto* error = std::get_if<format::Error>(&values))
      return refusal("--sweep " + argument + ": " + error->message);
    const Target swept = std::get<Target>(t);
    const Values& v = std::get<Values>(values);
    // Every swept kind text is checked here, so Grid::row can take the parsed kind without a
    // check.
    if (swept.field == Field::Kind) {
      std::string text;
      for (std::uint64_t k = 0; k < v.count(); ++k) {
        const auto named = v.text(k, text);
        if (!parseKind(named)) return refusal("--sweep " + argument + ": " + unknownKind(named));
      }
    }
    if (auto error = grid.sweep(swept, std::move(std::get<Values>(values))))
      return refusal("--sweep " + argument + ": " + error->message);
  }

  // When kind is swept, no kindText exists and kind_ stays None; each row sets its own kind.
  if (kindText) {
    const auto k = parseKind(*kindText);
    if (!k) return refusal("--kind: " + unknownKind(*kindText));
    grid.kind_ = *k;
  } else if (!given[model::kBoxCount]) {
    return refusal("--kind: a strategy kind is needed (" + kindNames() + ")");
  }
  return grid;
}

void Grid::row(std::uint64_t index, RowTexts& out) const {
  out.number = index + 1;
  out.kind = kind_;
  for (std::size_t i = 0; i < model::kBoxCount; ++i) out.texts[i] = fixed_[i];
  // Mixed-radix decoding from the last dimension: with A of 2 values and B of 3, index 4 gives B
  // value 4 % 3 = 1, then A value (4 / 3) % 2 = 1.
  for (auto d = dimensions_.rbegin(); d != dimensions_.rend(); ++d) {
    const std::uint64_t n = d->values.count();
    const std::uint64_t k = index % n;
    index /= n;
    const std::size_t slot =
        d->target.field == Field::Kind ? model::kBoxCount : static_cast<std::size_t>(d->target.box);
    // shownValue starts at UINT64_MAX, so the first call writes every slot; later calls rebuild a
    // text only when that dimension's value changes. The cached index refers to this grid's
    // values, so `out` is reused only with the same grid.
    if (out.shownValue[slot] != k) {
      out.shownText[slot] = d->values.text(k, out.storage[slot]);
      out.shownValue[slot] = k;
    }
    // The views point into fixed_, list strings or out.storage, so they last only while the grid
    // and `out` do.
    if (slot == model::kBoxCount)
      out.kind = *parseKind(out.shownText[slot]);
    else
      out.texts[slot] = out.shownText[slot];
  }
}

}  // namespace veq::explore
