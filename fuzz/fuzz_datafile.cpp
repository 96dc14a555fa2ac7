// The input data file reader on arbitrary bytes: it never fails but with a
// line and a printable sentence; what it accepts types into the boxes without
// a failed check, and written back and read again gives the same bytes; a
// UTF-8 byte order mark in front changes nothing.

#include <string>
#include <variant>

#include "fuzz_input.h"
#include "model/boxes.h"
#include "model/datafile.h"

namespace {

using namespace veq;

// The state a window reaches by choosing the file's strategy and typing the values.
model::AnalysisState typedInto(const model::DataFileInputs& inputs, std::string_view input) {
  model::AnalysisState state;
  state.strategyKind = inputs.kind;
  for (const model::DataFileValue& v : inputs.values)
    fuzz::check(model::applyBoxText(state, v.box, v.text, model::Check::Strict), "an accepted value fits its box",
                input);
  return state;
}

bool sameRead(const std::variant<model::DataFileInputs, model::DataFileError>& a,
              const std::variant<model::DataFileInputs, model::DataFileError>& b) {
  if (a.index() != b.index()) return false;
  if (const auto* e = std::get_if<model::DataFileError>(&a))
    return e->line == std::get<model::DataFileError>(b).line && e->message == std::get<model::DataFileError>(b).message;
  const auto& x = std::get<model::DataFileInputs>(a);
  const auto& y = std::get<model::DataFileInputs>(b);
  if (x.kind != y.kind) return false;
  for (std::size_t i = 0; i < x.values.size(); ++i)
    if (x.values[i].box != y.values[i].box || x.values[i].text != y.values[i].text) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The window reads at most 64 KiB of a file.
  if (size > 65537) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto read = model::readDataFile(input);

  if (const auto* error = std::get_if<model::DataFileError>(&read)) {
    fuzz::check(error->line >= 1, "an error names a line", input);
    fuzz::check(!error->message.empty(), "an error says what is wrong", input);
    for (const char c : error->message)
      fuzz::check(c >= 0x20 && c < 0x7f, "an error's sentence is printable ASCII", error->message);
  } else {
    const auto& inputs = std::get<model::DataFileInputs>(read);
    fuzz::check(static_cast<int>(inputs.kind) >= 0 && static_cast<int>(inputs.kind) <= 6, "a kind of 0 to 6", input);
    const model::AnalysisState typed = typedInto(inputs, input);
    const std::string written = model::dataFileContent(typed);
    const auto again = model::readDataFile(written);
    fuzz::check(std::holds_alternative<model::DataFileInputs>(again), "a written file reads back", written);
    fuzz::check(model::dataFileContent(typedInto(std::get<model::DataFileInputs>(again), written)) == written,
                "written, read and typed again gives the same bytes", written);
  }
  if (!input.starts_with("\xEF\xBB\xBF"))
    fuzz::check(sameRead(model::readDataFile("\xEF\xBB\xBF" + input), read),
                "a byte order mark in front changes nothing", input);
  return 0;
}
