// The CSV reader on arbitrary bytes, and the writer and reader together: every
// record read, written back and read again, gives the same fields; fields cut
// from the input and written read back as written.

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "fuzz_input.h"

namespace {

using namespace veq;
using Records = std::vector<std::vector<std::string>>;

Records readAll(const std::string& text, bool& complete) {
  std::istringstream in(text);
  format::CsvReader reader(in);
  Records records;
  format::CsvOutcome result;
  while (std::holds_alternative<format::CsvRecord>(result = reader.next())) {
    fuzz::check(reader.fieldCount() >= 1 && reader.fieldCount() <= format::kMaxFields, "a record has fields");
    records.emplace_back(reader.fields().begin(),
                         reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  }
  complete = std::holds_alternative<format::CsvEnd>(result);
  if (const auto* e = std::get_if<format::CsvError>(&result))
    fuzz::check(!e->sentence.empty() && e->line >= 1, "a stop names its line and cause");
  return records;
}

std::string written(const Records& records) {
  std::string text;
  for (const auto& r : records) {
    format::appendRecord(text, r);
    text += "\r\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer inputs only meet the record limit, which its own test covers.
  if (size > 65536) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);

  bool complete = false;
  const Records records = readAll(input, complete);
  bool again = false;
  fuzz::check(readAll(written(records), again) == records && again, "records read back as written", input);

  // The input cut into fields at 0xFF bytes and records at 0xFE bytes.
  Records cut(1, std::vector<std::string>(1));
  for (const char c : input) {
    if (c == '\xFE') {
      cut.emplace_back(1);
    } else if (c == '\xFF') {
      cut.back().emplace_back();
    } else {
      cut.back().back() += c;
    }
  }
  for (const auto& r : cut)
    if (r.size() > format::kMaxFields) return 0;  // refused on purpose
  fuzz::check(readAll(written(cut), again) == cut && again, "written fields read back", input);
  return 0;
}
