#include "model/datafile.h"

#include <array>
#include <cmath>
#include <string>

#include "format/numberforms.h"
#include "model/strategy.h"

namespace veq::model {

std::string dataFileContent(const AnalysisState& state) {
  // The strategy, then the inputs in the window's order, not the record's;
  // only the boxes the strategy uses.
  std::string content(kDataFileHeader);
  content += "\r\n";
  content += format::bareNumber(static_cast<double>(state.strategyKind));
  content += "\r\n";
  for (const Box b : kAllBoxes) {
    if (!boxUsed(b, state.strategyKind)) continue;
    content += format::bareNumber(fieldValue(state, b));
    content += "\r\n";
  }
  return content;
}

namespace {

// The lines of a file of this kind: the header, the strategy and its boxes.
int linesOf(StrategyKind kind) { return 2 + static_cast<int>(strategy(kind).boxes.size()); }

// "twelve" for 12: how the messages count the values.
std::string countWord(std::size_t n) {
  static constexpr std::array<std::string_view, 21> kWords{
      "no",       "one",     "two",     "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  return n < kWords.size() ? std::string(kWords[n]) : std::to_string(n);
}

// "14th" for 14.
std::string ordinal(int n) {
  const int lastTwo = n % 100;
  const int last = n % 10;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                       : last == 1                      ? "st"
                       : last == 2                      ? "nd"
                       : last == 3                      ? "rd"
                                                        : "th";
  return std::to_string(n) + suffix;
}

// Splits off the next line, without its LF or CR LF.
std::string_view nextLine(std::string_view& rest) {
  const auto end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A line's text as a message quotes it: at most 40 characters, every byte
// that is not printable ASCII (the file's only characters) as "?", so that a
// binary file gives a readable message.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(ch);
    out += byte < 0x20 || byte >= 0x7f ? '?' : ch;
  }
  return out + (text.size() > 40 ? "...\"" : "\"");
}

}  // namespace

std::variant<DataFileInputs, DataFileError> readDataFile(std::string_view content) {
  std::string_view rest = content;
  // Editors that save "UTF-8 with BOM" put these three bytes first; the rest
  // is still the plain text the file must be.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  if (rest.starts_with("\xFF\xFE") || rest.starts_with("\xFE\xFF"))
    return DataFileError{1,
                         "the file is saved as UTF-16 text; an input data file is plain text (ASCII), so save "
                         "it as such."};
  if (nextLine(rest) != kDataFileHeader)
    return DataFileError{
        1, "the file does not start with \"" + std::string(kDataFileHeader) + "\", so it is not an input data file."};

  DataFileInputs inputs;
  AnalysisState scratch;
  std::size_t next = 0;
  // The strategy on line 2 says how many lines follow it.
  for (int line = 2; line <= linesOf(inputs.kind); ++line) {
    if (rest.empty())
      return DataFileError{line, "the file ends here, but an input data file has " +
                                     std::to_string(linesOf(inputs.kind)) +
                                     " lines: the header, the strategy and the " +
                                     countWord(strategy(inputs.kind).boxes.size()) + " values."};
    const std::string_view text = format::trimmed(nextLine(rest));
    if (text.empty() || !format::isWholeNumber(text)) return DataFileError{line, quoted(text) + " is not a number."};
    if (line == 2) {
      const double kind = format::leadingNumberValue(text);
      if (!(kind >= 0 && kind < static_cast<double>(kStrategies.size())) || kind != std::floor(kind))
        return DataFileError{line, quoted(text) + " is not a strategy kind (0 to " + std::to_string(kLastKind) + ")."};
      inputs.kind = static_cast<StrategyKind>(static_cast<int>(kind));
      continue;
    }
    while (!boxUsed(kAllBoxes[next], inputs.kind)) ++next;
    const Box box = kAllBoxes[next++];
    if (!applyBoxText(scratch, box, text, Check::Strict))
      return DataFileError{line, quoted(text) + " does not fit \"" + std::string(rule(box).paneLabel) +
                                     "\": " + std::string(rule(box).message)};
    inputs.values.push_back({box, std::string(text)});
  }
  for (int line = linesOf(inputs.kind) + 1; !rest.empty(); ++line) {
    if (!format::trimmed(nextLine(rest)).empty())
      return DataFileError{line, "an input data file ends after its " + ordinal(linesOf(inputs.kind)) + " line."};
  }
  return inputs;
}

}  // namespace veq::model
