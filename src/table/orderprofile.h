#pragma once
// veq-batch --profile: an order history's figures and the model inputs they
// suggest, as name,value rows for a script or as a table for a reader, from
// one table of figures.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/boxes.h"
#include "orders/profile.h"
#include "orders/reader.h"

namespace veq::table {

// What the figures are read from: a history read, its profile and suggestions.
struct OrderFigures {
  orders::Profile profile;
  orders::SuggestedInputs suggested;
  std::uint64_t rowsLeftOut = 0;
};

OrderFigures orderFiguresOf(const orders::ReadResult& read);

// How a figure reads in the table for a reader.
enum class Shown { Count, Decimal, Share };

struct OrderFigureRow {
  std::string_view name;   // the CSV row's name: "linesPerOrderMean"
  std::string_view label;  // the table's: "Lines per order, mean"; a suggestion's is its box's
  Shown shown;
  double (*value)(const OrderFigures&);
  // A suggestion: the box it suggests a value for, and the suggestion with
  // its derivation; neither for a plain figure.
  std::optional<model::Box> box;
  const orders::Suggestion* (*suggestion)(const OrderFigures&);
};

// Every figure in the order both forms list them: the profile, the rows left
// out, then the suggestions S, n and Np.
std::span<const OrderFigureRow> orderFigureRows();
// The CSV names, in order: orders, lines, ..., Np.
std::vector<std::string> orderFigureNames();

// "name,value" then one row per figure, numbers written as the result columns
// write theirs (the shortest text that reads back exactly); each line ends in "\n".
std::string orderFiguresCsv(const OrderFigures& figures);

// The same figures for a reader: the columns read, one figure a line with its
// label, then the suggested inputs with how each was derived.
std::string orderFiguresTable(const OrderFigures& figures, const orders::ReadResult& read);

// The rows left out, for standard error: the summary, then the first few with
// their line numbers, each line after `prefix` and ending in "\n"; empty when
// none was left out.
std::string leftOutReport(const orders::LeftOut& leftOut, std::string_view prefix);

}  // namespace veq::table
