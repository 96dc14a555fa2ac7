/*
 * Turns an order history read from a file into a fixed list of figures, written either as a
 * name,value CSV or as an aligned text table. kFigures is the single table behind both outputs.
 * Each row holds a column name, a label, how the value is shown, and a function reading the value
 * from OrderFigures. The last three rows also hold a box and a function returning the suggestion
 * with its derivation. Compile-time checks keep the share rows and the suggestion names in step
 * with other tables. leftOutReport lists the rows the reader skipped.
 */
#include "table/orderprofile.h"

#include <algorithm>

#include "format/numberforms.h"
#include "table/batch.h"

namespace veq::table {

namespace {

using Figures = OrderFigures;

// i indexes topShares, which follows orders::kSharePercents, so index 0 is the 5% share.
double share(const Figures& f, std::size_t i) { return f.profile.topShares[i].lineShare; }

// The shares' rows follow orders::kSharePercents; the assertions below keep
// them in step.
constexpr OrderFigureRow kFigures[] = {
    {"orders",
     "Orders",
     Shown::Count,
     [](const Figures& f) { return static_cast<double>(f.profile.orders); },
     {},
     nullptr},
    {"lines",
     "Lines",
     Shown::Count,
     [](const Figures& f) { return static_cast<double>(f.profile.lines); },
     {},
     nullptr},
    {"skus", "SKUs", Shown::Count, [](const Figures& f) { return static_cast<double>(f.profile.skus); }, {}, nullptr},
    {"linesPerOrderMean",
     "Lines per order, mean",
     Shown::Decimal,
     [](const Figures& f) { return f.profile.meanLinesPerOrder; },
     {},
     nullptr},
    {"linesPerOrderMedian",
     "Lines per order, median",
     Shown::Decimal,
     [](const Figures& f) { return f.profile.medianLinesPerOrder; },
     {},
     nullptr},
    {"linesPerOrderP90",
     "Lines per order, 90th percentile",
     Shown::Count,
     [](const Figures& f) { return static_cast<double>(f.profile.p90LinesPerOrder); },
     {},
     nullptr},
    {"linesPerOrderMax",
     "Lines per order, maximum",
     Shown::Count,
     [](const Figures& f) { return static_cast<double>(f.profile.maxLinesPerOrder); },
     {},
     nullptr},
    {"piecesPerLineMean",
     "Pieces per line, mean",
     Shown::Decimal,
     [](const Figures& f) { return f.profile.meanPiecesPerLine; },
     {},
     nullptr},
    {"top5", "Lines on the top 5% of SKUs", Shown::Share, [](const Figures& f) { return share(f, 0); }, {}, nullptr},
    {"top10", "Lines on the top 10% of SKUs", Shown::Share, [](const Figures& f) { return share(f, 1); }, {}, nullptr},
    {"top20", "Lines on the top 20% of SKUs", Shown::Share, [](const Figures& f) { return share(f, 2); }, {}, nullptr},
    {"top50", "Lines on the top 50% of SKUs", Shown::Share, [](const Figures& f) { return share(f, 3); }, {}, nullptr},
    {"rowsLeftOut",
     "Rows left out",
     Shown::Count,
     [](const Figures& f) { return static_cast<double>(f.rowsLeftOut); },
     {},
     nullptr},
    {"S", "", Shown::Count, [](const Figures& f) { return f.suggested.skus.value; }, model::Box::S,
     [](const Figures& f) { return &f.suggested.skus; }},
    {"n", "", Shown::Decimal, [](const Figures& f) { return f.suggested.linesPerOrder.value; }, model::Box::n,
     [](const Figures& f) { return &f.suggested.linesPerOrder; }},
    {"Np", "", Shown::Decimal, [](const Figures& f) { return f.suggested.piecesPerLine.value; }, model::Box::Np,
     [](const Figures& f) { return &f.suggested.piecesPerLine; }},
};

// kFirstShare is the index of top5 in kFigures. The assertion fails the build if a row is inserted
// before the shares or if the percents change.
constexpr std::size_t kFirstShare = 8;
static_assert(orders::kSharePercents == std::array<unsigned, 4>{5, 10, 20, 50} &&
                  kFigures[kFirstShare].name == "top5" && kFigures[kFirstShare + 3].name == "top50",
              "a share's row names its percent");

// A suggestion names its box as the tool's columns do.
constexpr bool suggestionsNameTheirBoxes() {
  // Only rows with a box are checked. Each must carry the box table's column name for its box, so
  // "S" must equal the name in kBoxRules for Box::S.
  for (const OrderFigureRow& row : kFigures)
    if (row.box && row.name != model::kBoxRules[static_cast<std::size_t>(*row.box)].name) return false;
  return true;
}
static_assert(suggestionsNameTheirBoxes());

std::string shown(Shown how, double x) {
  switch (how) {
    case Shown::Count:
      // Whole, non-negative counts below 1e15 print as grouped integers. Anything else, such as a
      // fractional suggested SKU count, not-a-number or a negative value, uses up to two decimals.
      // The bound keeps the value inside the uint64 cast and a double's exact integers.
      if (x >= 0 && x < 1e15 && x == static_cast<double>(static_cast<std::uint64_t>(x)))
        return format::groupedNumber(static_cast<std::uint64_t>(x));
      return format::picture(x, "#,##0.##");
    case Shown::Decimal:
      return format::picture(x, "#,##0.0#");
    case Shown::Share:
      // Shares are fractions, so 0.25 shows as "25.0%".
      return format::picture(100 * x, "0.0") + "%";
  }
  return {};
}

std::string padded(std::string text, std::size_t width) {
  // Text at or past the width comes back unchanged; columns line up because the widths passed in
  // are the measured maxima plus two.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string_view boxLabel(model::Box box) { return model::kBoxRules[static_cast<std::size_t>(box)].plainName; }

}  // namespace

OrderFigures orderFiguresOf(const orders::ReadResult& read) {
  OrderFigures figures;
  figures.profile = orders::profileOf(read.history);
  // suggestedInputs reads the profile, so the profile must be filled first.
  figures.suggested = orders::suggestedInputs(figures.profile);
  figures.rowsLeftOut = read.leftOut.rows;
  return figures;
}

std::span<const OrderFigureRow> orderFigureRows() { return kFigures; }

std::vector<std::string> orderFigureNames() {
  std::vector<std::string> names;
  for (const OrderFigureRow& row : kFigures) names.emplace_back(row.name);
  return names;
}

std::string orderFiguresCsv(const OrderFigures& figures) {
  std::string out = "name,value\n";
  // Values come from kFigures in table order, each written as csvNumber's shortest text that reads
  // back to the same double.
  for (const OrderFigureRow& row : kFigures)
    out.append(row.name).append(",").append(csvNumber(row.value(figures))).append("\n");
  return out;
}

std::string orderFiguresTable(const OrderFigures& figures, const orders::ReadResult& read) {
  // Header texts come from the file, so they go through printableText before they are quoted.
  const auto quoted = [](std::string_view text) { return "\"" + format::printableText(text) + "\""; };
  std::string out = "Columns read: " + std::string(orders::columnName(orders::Column::Order)) + " " +
                    quoted(read.orderHeader) + ", " + std::string(orders::columnName(orders::Column::Sku)) + " " +
                    quoted(read.skuHeader) + ", " + std::string(orders::columnName(orders::Column::Quantity)) + " " +
                    (read.qtyHeader ? quoted(*read.qtyHeader) : "none (each line one piece)") + "\n\n";

  // The figures' labels line up, and the suggestions' names, boxes and values.
  std::size_t labelWidth = 0, nameWidth = 0, boxWidth = 0, valueWidth = 0;
  // A first pass measures the widths. Plain figures are measured by their label; suggestions by
  // name, box label and shown value. Each group then lines up on its own.
  for (const OrderFigureRow& row : kFigures) {
    if (!row.box) {
      labelWidth = std::max(labelWidth, row.label.size());
      continue;
    }
    nameWidth = std::max(nameWidth, row.name.size());
    boxWidth = std::max(boxWidth, boxLabel(*row.box).size());
    valueWidth = std::max(valueWidth, shown(row.shown, row.value(figures)).size());
  }
  bool suggestions = false;
  for (const OrderFigureRow& row : kFigures) {
    const std::string value = shown(row.shown, row.value(figures));
    if (!row.box) {
      out += padded(std::string(row.label), labelWidth + 2) + value + "\n";
      continue;
    }
    // The heading is written once, before the first suggestion row; in kFigures these are the last
    // three rows.
    if (!suggestions) out += "\nSuggested inputs:\n";
    suggestions = true;
    const std::string line = "  " + padded(std::string(row.name), nameWidth + 2) +
                             padded(std::string(boxLabel(*row.box)), boxWidth + 2) + padded(value, valueWidth + 2) +
                             row.suggestion(figures)->derivation;
    out += line + "\n";
  }
  return out;
}

std::string leftOutReport(const orders::LeftOut& leftOut, std::string_view prefix) {
  // When no rows were left out, the report is empty, without even the summary line.
  if (leftOut.rows == 0) return {};
  std::string out = std::string(prefix) + orders::leftOutSummary(leftOut) + "\n";
  for (const orders::LeftOutRow& row : leftOut.examples) {
    out.append(prefix).append("line ").append(std::to_string(row.line)).append(": left out, ");
    out.append(orders::leftOutPhrase(row.reason));
    if (!row.text.empty()) out.append(" (\"").append(row.text).append("\")");
    out += "\n";
  }
  // There may be fewer examples than rows left out, and the rest are counted: 12 rows with 5
  // examples end with "and 7 other rows left out".
  if (leftOut.rows > leftOut.examples.size())
    out.append(prefix)
        .append("and ")
        .append(format::groupedNumber(leftOut.rows - leftOut.examples.size()))
        .append(" other ")
        .append(format::plural(leftOut.rows - leftOut.examples.size(), "row", "rows"))
        .append(" left out\n");
  return out;
}

}  // namespace veq::table
