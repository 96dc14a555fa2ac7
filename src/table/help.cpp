/*
 * Formats the batch tool's help text. filled wraps words, and filledList wraps comma-joined names,
 * into indented lines of a given width. listed joins names with a separate last separator. The
 * other functions build their lists from the strategy, result, routing and storage tables.
 */
#include "table/help.h"

#include "model/results.h"
#include "model/strategy.h"
#include "sim/routing.h"
#include "sim/storage.h"

namespace veq::table {

std::string filled(std::string_view text, std::string_view indent, std::size_t width) {
  std::string out;
  std::size_t line = 0;  // characters on the current line, the indent included
  while (true) {
    // Runs of blanks are skipped, so several spaces count as one. Empty or all-blank text gives an
    // empty string.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(word.size());
    // The width includes the indent. With width 10 and indent 2, a line at 7 meets the word "abc":
    // 7+1+3=11 > 10, so the line breaks. A word longer than the width still stands alone after the
    // indent.
    if (line > 0 && line + 1 + word.size() > width) {
      out += '\n';
      line = 0;
    }
    if (line == 0) {
      out.append(indent).append(word);
      line = indent.size() + word.size();
    } else {
      out.append(" ").append(word);
      line += 1 + word.size();
    }
  }
  if (line > 0) out += '\n';
  return out;
}

std::string filledList(const std::vector<std::string>& names, std::string_view indent, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Every name but the last carries its comma, and the width test counts it, so a line breaks
    // only after a comma.
    const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
    if (line > 0 && line + item.size() > width) {
      out += '\n';
      line = 0;
    }
    if (line == 0) {
      out += indent;
      line = indent.size();
    }
    out += item;
    line += item.size();
  }
  if (line > 0) out += '\n';
  return out;
}

std::string listed(const std::vector<std::string>& names, std::string_view separator, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text.append(i == 0 ? "" : i + 1 == names.size() ? last : separator).append(names[i]);
  return text;
}

std::vector<std::string> kindNameList() {
  std::vector<std::string> names;
  for (const model::Strategy& s : model::kStrategies)
    if (!s.batchName.empty()) names.emplace_back(s.batchName);
  return names;
}

std::string kindsTaken() {
  return "0 to " + std::to_string(model::kLastKind) + " or " + listed(kindNameList(), ", ", ", ");
}

std::vector<std::string> outputColumnNames() {
  std::vector<std::string> names;
  for (const model::ResultValue& column : model::resultValues()) names.emplace_back(column.name);
  names.emplace_back("error");
  names.emplace_back("note");
  return names;
}

std::string routingsTaken() {
  std::vector<std::string> names;
  for (const sim::RoutingName& r : sim::kRoutings)
    names.push_back(std::string(r.option) + (names.empty() ? " (default)" : ""));
  names.emplace_back("all");
  return listed(names, ", ", " or ");
}

std::string storagesTaken() {
  std::vector<std::string> names;
  for (const sim::StorageName& s : sim::kStorages)
    names.push_back(std::string(s.option) + (names.empty() ? " (default)" : ""));
  names.emplace_back("all");
  return listed(names, ", ", " or ");
}

}  // namespace veq::table
