// veq-batch: evaluates picking scenarios from a CSV file with exactly the
// numbers the window shows.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "format/error.h"
#include "format/numberforms.h"
#include "model/strategy.h"
#include "orders/reader.h"
#include "progress.h"
#include "table/batch.h"
#include "table/datafiles.h"
#include "table/evaluator.h"
#include "table/help.h"
#include "table/orderprofile.h"
#include "table/simcolumns.h"

namespace {

// The help text after the options; each @NAME@ placeholder is replaced by helpFooter with text
// built from the tables it names.
constexpr const char* kFooter = R"(
Input: one or more input data files (as the window's Save Input As... writes
them, first line "Win VEQ Data File:"), one scenario each, or a CSV file whose
first line is
@INPUTHEADER@
@KINDS@
Each value is read as the window's input box reads its text and checked as the
window checks it; Npick counts for SOP and SWP, Nw for PAS.

Output: the input columns as the boxes read them, then
@OUTPUTCOLUMNS@
Numbers read back exactly; a row that fails has the window's message box in
error, its title first ("No. of zones...: Should be ...").
A field that is not wholly a number ("1,5", "20abc") is read as the box reads
it (1, 20) with a warning on standard error naming the line and the column;
--strict makes such a field an error of its row instead. The texts of --set
and of a --sweep list are read the same way. Inputs are regular files (not a
pipe, a device or a directory); - reads standard input.
With --panes: per row "row|<line>|<kind>" (input data files count as lines 2,
3, ... of a CSV file), then "intermediate|<label>|<value>"
and "final|<label>|<value>" lines as the panes print them, or
"error|<title>|<message>"; a noted row ends with "note|<sentence>".

Sweeps: instead of files, --kind and one or more --sweep NAME=FROM:TO[:STEP]
or NAME=V1,V2,... evaluate every combination (the last --sweep varies
fastest); --set NAME=TEXT fixes a box, the others keep their defaults. NAME
is kind or an input column. Ranges count in decimal: 0.1:0.5:0.1 gives 0.1,
0.2, 0.3, 0.4, 0.5. Over 100,000,000 combinations need --yes.
  veq-batch --kind swp-zoning --sweep Nz=1:5 --sweep Nch=2:20:2 \
            --sweep Npick=1:20 --where 'ordersPerHour>=400' \
            --top 5 --by Npick --min

--where 'COLUMN>=VALUE' (also @COMPARISONS@; VALUE in decimal) keeps the
rows that hold; --top N --by COLUMN writes only the N best rows (--max, the
default, or --min), at the end, ties in input order. Rows with an error never
rank, nor rows with a note unless --keep-implausible is given. --top keeps
@TOPBYTES@ bytes of numbers per kept row, whatever the sweep's size, and takes N up
to 1,000,000 (about @TOPMB@ MB); for more, narrow the rows with --where instead.

The note column says why the model cannot stand behind a row's numbers: a
time or a throughput that is 0 or negative (outside the model's range), or,
for SOP and SWP, pickers fewer than the zones or not a multiple of them
(inconsistent). Such rows are written as computed; a line on standard error
counts them.

Order history: --profile FILE (- for standard input) reads a CSV file of order
lines, one SKU of one order each, and prints its figures and the inputs S, n
and Np they suggest; with --csv, as "name,value" rows named
@PROFILENAMES@
(shares of lines from 0 to 1). The order, SKU and quantity columns are found
by their usual headers; --order-column, --sku-column and --qty-column name
them. Rows that cannot be a pick (an empty order or SKU, a quantity that is
not a number above zero) are left out and reported on standard error;
--strict makes the first of them an error.

Exit status: 0 every row ran, 1 some row has an error (all rows are written),
2 usage error, unreadable input or malformed line.)";

using veq::format::groupedNumber;

// Puts `text` in place of `placeholder`, once.
void fillIn(std::string& footer, std::string_view placeholder, const std::string& text) {
  // Each placeholder must be in the footer: find would give npos and replace would then throw.
  footer.replace(footer.find(placeholder), placeholder.size(), text);
}

// --where's example and its "(also ...)" list the first comparison apart.
static_assert(veq::explore::kComparisons.front().text == ">=", "the help shows COLUMN>=VALUE first");

// The help's text after the options: the lists in it come from the tables
// they name; a generated paragraph's last line end gives way to the template's.
std::string helpFooter() {
  // The simulation and demand help paragraphs are appended after the template, so the placeholders
  // are all in the template part.
  std::string footer = std::string(kFooter) + veq::table::simulationHelp() + "\n" + veq::table::demandAndStorageHelp();
  // Drops one final line end so the template's own line end after the placeholder is not doubled.
  const auto withoutLineEnd = [](std::string text) {
    if (text.ends_with('\n')) text.pop_back();
    return text;
  };
  // The input header is shown indented by two spaces on a line of its own.
  fillIn(footer, "@INPUTHEADER@", "  " + std::string(veq::table::kInputHeader));
  fillIn(footer, "@KINDS@",
         withoutLineEnd(veq::table::filled("kind is 0 to " + std::to_string(veq::model::kLastKind) + " or one of " +
                                           veq::table::listed(veq::table::kindNameList(), ", ", ", ") + ".")));
  fillIn(footer, "@OUTPUTCOLUMNS@", withoutLineEnd(veq::table::filledList(veq::table::outputColumnNames(), "  ")));
  fillIn(footer, "@COMPARISONS@", veq::explore::comparisonTexts(1));
  fillIn(footer, "@PROFILENAMES@", withoutLineEnd(veq::table::filledList(veq::table::orderFigureNames(), "  ")));
  const std::size_t rowBytes = veq::explore::topRowBytes();
  fillIn(footer, "@TOPBYTES@", std::to_string(rowBytes));
  // Rounded to the nearest MB: 1,000,000 rows of 120 bytes give (120,000,000 + 500,000) /
  // 1,000,000 = 120.
  fillIn(footer, "@TOPMB@", std::to_string((rowBytes * veq::explore::kMaxTopRows + 500'000) / 1'000'000));
  return footer;
}

// Every file name, reason and message that reaches standard error goes through this.
std::string printable(std::string_view text) { return veq::format::printableText(text); }

// Why a file of this type cannot be an input; empty for a regular file.
std::string notRegular(mode_t mode) {
  // An empty reason means the file is accepted.
  if (S_ISREG(mode)) return {};
  // A directory gets the system's own message for EISDIR.
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  const char* what = S_ISFIFO(mode)                   ? "a pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "not a file";
  // Each non-regular type is named and the message points to - for standard input.
  return std::string("not a regular file (") + what + "); give a file, or - to read standard input";
}

void cannotOpen(const std::string& name, const std::string& reason) {
  // Both the name and the reason are made printable before they are written.
  std::cerr << "veq-batch: cannot open " << printable(name) << ": " << printable(reason) << '\n';
}

// Opens a regular file for reading, or says why not, without blocking: the
// type is looked at before the open (a device is not opened at all) and again
// on what was opened, and the open itself does not wait (a pipe's open would
// wait for a writer). The descriptor blocks again for reading.
std::variant<int, std::string> openRegular(const std::string& name) {
  // The path's type is checked first so a device is never opened.
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return std::string(std::strerror(errno));
  if (std::string reason = notRegular(info.st_mode); !reason.empty()) return reason;
  // O_NONBLOCK keeps the open from waiting if the path has become a pipe since stat; O_CLOEXEC
  // keeps the descriptor from child processes.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  std::string reason;
  // The type is checked again on what was actually opened, since the path may name another file
  // than the one stat saw.
  if (fstat(fd, &info) != 0)
    reason = std::strerror(errno);
  else
    reason = notRegular(info.st_mode);
  // Reading should block as usual, so O_NONBLOCK is cleared once the file is known to be regular.
  if (reason.empty() && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) reason = std::strerror(errno);
  // On any failure the descriptor is closed here; on success the caller owns it.
  if (!reason.empty()) {
    ::close(fd);
    return reason;
  }
  return fd;
}

// Up to `limit` bytes of a file; nullopt on a read error (errno says why).
std::optional<std::string> readUpTo(int fd, std::size_t limit) {
  // The buffer is sized to the limit up front and cut down to what was read.
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // End of file before the limit ends the loop.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// An input data file starts with its header line.
bool isDataFile(const std::string& name) {
  // A name that cannot be opened counts as no data file, so it goes on to the CSV path, which
  // reports why.
  const auto opened = openRegular(name);
  if (!std::holds_alternative<int>(opened)) return false;
  const int fd = std::get<int>(opened);
  // Exactly as many bytes as the header has are read and compared.
  const auto first = readUpTo(fd, veq::model::kDataFileHeader.size());
  ::close(fd);
  return first && *first == veq::model::kDataFileHeader;
}

// Checks every file before any runs and gives them to the batch as CSV rows;
// on failure says which file and line is wrong.
std::optional<std::string> dataFilesAsCsv(const std::vector<std::string>& names) {
  // The rows start with the same header line a CSV file has, so they are read by the same CSV
  // path.
  std::string csv(veq::table::kInputHeader);
  csv += '\n';
  for (const std::string& name : names) {
    const auto opened = openRegular(name);
    if (const auto* reason = std::get_if<std::string>(&opened)) {
      cannotOpen(name, *reason);
      return std::nullopt;
    }
    const int fd = std::get<int>(opened);
    // A real input data file is well under 1 KB; the limit keeps a wrong file cheap.
    constexpr std::size_t kLimit = 1 << 16;
    // One byte past the limit is asked for, so a file longer than the limit reads as longer than
    // it.
    const auto buffer = readUpTo(fd, kLimit + 1);
    // errno is kept before close, which may change it.
    const int readError = errno;
    ::close(fd);
    if (!buffer) {
      cannotOpen(name, std::strerror(readError));
      return std::nullopt;
    }
    const auto read = veq::model::readDataFile(*buffer);
    if (const auto* error = std::get_if<veq::model::DataFileError>(&read)) {
      // The file name and the line readDataFile reports are shown together; the first bad file
      // ends the whole check.
      std::cerr << "veq-batch: " << printable(name) << ": line " << error->line << ": " << printable(error->message)
                << '\n';
      return std::nullopt;
    }
    // Each input data file becomes one CSV row; nothing is evaluated until every file has been
    // read.
    csv += veq::table::csvRowOf(std::get<veq::model::DataFileInputs>(read));
    csv += '\n';
  }
  return csv;
}

// Opens the files named on the command line as one CSV stream: a CSV file,
// standard input, or input data files turned into rows. nullopt when one
// cannot be read (the message is written).
struct Input {
  // The members point into each other, so an Input must stay where it is while its stream is read.
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;  // owns the file's descriptor
  // No buffer until a CSV file is opened into it.
  std::istream file{nullptr};
  std::istringstream dataFiles;
  // Standard input unless a file or data files replace it.
  std::istream* stream = &std::cin;
  std::optional<std::uint64_t> bytes;  // of a regular CSV file, for the time left
};

// One CSV file, or standard input for "-".
bool openStream(const std::string& name, Input& input) {
  // For -, the stream stays on std::cin; F_GETFD fails when descriptor 0 is closed.
  if (name == "-") {
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) {
      std::cerr << "veq-batch: standard input is closed\n";
      return false;
    }
    return true;
  }
  // Only a regular file: a directory opens on Linux and fails at the first
  // read, a pipe's open waits for a writer, a device may never end.
  const auto opened = openRegular(name);
  if (const auto* reason = std::get_if<std::string>(&opened)) {
    cannotOpen(name, *reason);
    return false;
  }
  const int fd = std::get<int>(opened);
  struct stat info {};
  // The size is known only when fstat succeeds; otherwise bytes stays empty.
  if (fstat(fd, &info) == 0) input.bytes = static_cast<std::uint64_t>(info.st_size);
  input.buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary);
  // The istream reads through the file buffer; input.stream then points at it.
  input.file.rdbuf(input.buffer.get());
  input.stream = &input.file;
  return true;
}

bool openInput(const std::vector<std::string>& names, Input& input) {
  const std::string& name = names.front();
  // Several names are all taken as input data files; a single name is one only when its start
  // matches the header, and - is always CSV.
  if (names.size() > 1 || (name != "-" && isDataFile(name))) {
    const auto csv = dataFilesAsCsv(names);
    if (!csv) return false;
    input.dataFiles.str(*csv);
    input.stream = &input.dataFiles;
    return true;
  }
  return openStream(name, input);
}

// The options that name an order history's columns, by the column.
struct ColumnOption {
  veq::orders::Column column;
  std::string_view option;
};
// The table ties each order history column to its option, for the help hints and the companion
// checks.
constexpr ColumnOption kColumnOptions[] = {
    {veq::orders::Column::Order, "--order-column"},
    {veq::orders::Column::Sku, "--sku-column"},
    {veq::orders::Column::Quantity, "--qty-column"},
};

// Reads an order history from a file or standard input, reporting the rows
// left out; nullopt when it cannot be read (the message is written).
std::optional<veq::orders::ReadResult> readOrders(const std::string& name, const veq::orders::ReadOptions& options) {
  Input input;
  if (!openStream(name, input)) return std::nullopt;
  // The prefix names standard input in words for -.
  const std::string prefix = "veq-batch: " + printable(name == "-" ? "standard input" : name) + ": ";
  auto read = veq::orders::readHistory(*input.stream, options);
  if (const auto* error = std::get_if<veq::orders::ReadError>(&read)) {
    std::string message = error->sentence;
    // When the reader names the column it could not find, the message says which option names it.
    for (const ColumnOption& row : kColumnOptions)
      if (error->missingColumn == row.column) message += " (name it with " + std::string(row.option) + ")";
    std::cerr << prefix << printable(message) << '\n';
    return std::nullopt;
  }
  auto result = std::move(std::get<veq::orders::ReadResult>(read));
  // The rows left out are reported to standard error before the result is returned.
  std::cerr << veq::table::leftOutReport(result.leftOut, prefix);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's name is given for the help's usage line.
  CLI::App app{"Evaluates order-picking scenarios as the Windows VEQ (2.00) window does.", "veq-batch"};
  std::vector<std::string> inputNames;
  bool panes = false;
  bool strict = false;
  std::string kind;
  std::vector<std::string> sets, sweeps, wheres;
  bool yes = false;
  std::string top;
  bool keepImplausible = false;
  std::string by;
  bool minimum = false, maximum = false;
  // Counts are taken as texts and read by one rule: the parser would wrap a
  // negative count into a huge one, or refuse it in words of its own.
  std::string jobsText;
  std::string simulateText;
  // The seed's default as text, read by the same rule as a given one.
  std::string seedText = "1";
  std::string demand, skew, storage, ordersName;
  // The routing's default; --routing only takes effect with --simulate.
  std::string routing = "s-shape";
  std::string profileName;
  bool csv = false;
  veq::orders::ReadOptions orderOptions;
  app.add_option("files", inputNames, "Input data files, or one CSV file of scenarios (- for standard input)");
  app.add_flag("--panes", panes, "Print the intermediate and final panes' texts instead of CSV");
  app.add_flag("--strict", strict,
               "Fail a row whose field is not wholly a number, instead of warning; with an order history, stop at "
               "the first row that would be left out");
  app.add_option("--kind", kind, "Strategy kind of a sweep: " + veq::table::kindsTaken());
  // One value per --set; several --set options give several texts.
  app.add_option("--set", sets, "NAME=TEXT: a box's text for every row of a sweep")->allow_extra_args(false);
  app.add_option("--sweep", sweeps, "NAME=FROM:TO[:STEP] or NAME=V1,V2,...: the values a sweep takes")
      ->allow_extra_args(false);
  app.add_flag("--yes", yes, "Run a sweep of more than 100,000,000 combinations");
  app.add_option("--where", wheres,
                 "COLUMN>=VALUE (or " + veq::explore::comparisonTexts(1) + "): keep the rows that hold")
      ->allow_extra_args(false);
  auto* topOption = app.add_option("--top", top, "Write only the N best rows (1 to 1,000,000), at the end");
  auto* byOption = app.add_option("--by", by, "The output column that ranks the rows for --top");
  auto* minOption = app.add_flag("--min", minimum, "The smallest values rank best");
  // --min and --max cannot both be given.
  app.add_flag("--max", maximum, "The largest values rank best (the default)")->excludes(minOption);
  app.add_flag("--keep-implausible", keepImplausible, "Let --top rank rows with a note too");
  auto* jobsOption =
      app.add_option("--jobs", jobsText, "Threads that evaluate rows (default and most: the cores available)")
          ->type_name("UINT:POSITIVE");
  auto* simulateOption =
      app.add_option("--simulate", simulateText, "Add the simulation's columns, from N batches (PAS: waves) per row")
          ->type_name("INT");
  app.add_option("--routing", routing, "Routing policy of --simulate: " + veq::table::routingsTaken())
      ->needs(simulateOption);
  app.add_option("--seed", seedText, "Seed of --simulate's random numbers (default 1)")
      ->type_name("UINT")
      ->needs(simulateOption);
  // Their companions are checked after parsing, so that each message names
  // the option that is missing.
  auto* demandOption = app.add_option("--demand", demand, "Demand of --simulate: uniform (default), history or skewed");
  auto* ordersOption = app.add_option("--orders", ordersName,
                                      "FILE: the order history --demand history draws from (- for standard input)");
  auto* skewOption =
      app.add_option("--skew", skew, "A/B: with --demand skewed, the most popular A% of SKUs carry B% of lines");
  auto* storageOption = app.add_option("--storage", storage, "Storage of --simulate: " + veq::table::storagesTaken());
  // These four are checked after parsing so that the message names the option that is missing.
  const CLI::Option* simulationOptions[] = {demandOption, ordersOption, skewOption, storageOption};
  auto* profileOption =
      app.add_option("--profile", profileName,
                     "FILE: print an order history's figures and the inputs they suggest (- for standard "
                     "input)");
  auto* csvOption = app.add_flag("--csv", csv, "Print --profile's figures as name,value rows");
  std::vector<CLI::Option*> columnOptions;
  // Each column option writes into its own field of orderOptions.
  for (const ColumnOption& row : kColumnOptions) {
    std::string* named = row.column == veq::orders::Column::Order ? &orderOptions.orderColumn
                         : row.column == veq::orders::Column::Sku ? &orderOptions.skuColumn
                                                                  : &orderOptions.qtyColumn;
    columnOptions.push_back(app.add_option(std::string(row.option), *named,
                                           "HEADER: the order history's " +
                                               std::string(veq::orders::columnName(row.column)) +
                                               " column, where its usual names are not found"));
  }
  app.set_version_flag("--version", std::string("veq-batch ") + VEQ_VERSION);
  app.footer(helpFooter());
  try {
    // Parsing errors and requests for help or version arrive as exceptions.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every other command-line problem is a usage error.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << printable(e.what()) << "\nRun with --help for more information.\n";
    // Every other command-line problem exits with 2.
    return 2;
  }
  // Writes the message and gives the exit code 2, so each check can return it at once.
  const auto usage = [](const std::string& message) {
    std::cerr << "veq-batch: " << printable(message) << "\n";
    return 2;
  };
  constexpr std::uint64_t kMostCount = std::numeric_limits<std::uint64_t>::max();
  // The default is every available core; a larger --jobs is capped at that with a message, a
  // smaller one is taken as is.
  unsigned jobs = veq::table::availableCores();
  if (jobsOption->count()) {
    // 0 is refused as below 1; counts are read as text by parseCount so a negative one is refused,
    // not wrapped.
    const auto asked = veq::table::parseCount("--jobs", jobsText, 1, kMostCount);
    if (const auto* error = std::get_if<veq::format::Error>(&asked)) return usage(error->message);
    const std::uint64_t threads = std::get<std::uint64_t>(asked);
    if (threads > jobs)
      std::cerr << "veq-batch: --jobs " << threads << " is more than the " << jobs << " cores available; using " << jobs
                << '\n';
    else
      jobs = static_cast<unsigned>(threads);
  }

  // A simulation option without --simulate is a usage error naming that option.
  for (const CLI::Option* option : simulationOptions)
    if (option->count() && !simulateOption->count()) return usage(option->get_name() + " needs --simulate N");
  const bool ordersGiven = ordersOption->count() > 0;
  // A column option needs an order history to read, from --profile or --orders.
  for (std::size_t i = 0; i < columnOptions.size(); ++i)
    if (columnOptions[i]->count() && !profileOption->count() && !ordersGiven)
      return usage(std::string(kColumnOptions[i].option) + " needs --profile FILE or --orders FILE");
  if (csvOption->count() && !profileOption->count()) return usage("--csv goes with --profile FILE");
  // A profile run reads only the order history, prints its figures and returns here, before any
  // batch option is used.
  if (profileOption->count()) {
    if (!inputNames.empty()) return usage("--profile FILE reads an order history; give no other file");
    // Only the options that shape the reading and the printing of a profile go with it.
    std::vector<const CLI::Option*> own = {profileOption, csvOption, app.get_option("--strict")};
    own.insert(own.end(), columnOptions.begin(), columnOptions.end());
    for (const CLI::Option* option : app.get_options())
      if (option->count() && std::find(own.begin(), own.end(), option) == own.end())
        return usage("--profile does not go with " + option->get_name());
    // Unsynced C++ streams are faster for the output; parsing is done by then.
    std::ios::sync_with_stdio(false);
    orderOptions.strict = strict;
    const auto read = readOrders(profileName, orderOptions);
    if (!read) return 2;
    const veq::table::OrderFigures figures = veq::table::orderFiguresOf(*read);
    std::cout << (csv ? veq::table::orderFiguresCsv(figures) : veq::table::orderFiguresTable(figures, *read));
    std::cout.flush();
    // A failed write of the figures exits with 2.
    if (!std::cout) {
      std::cerr << "veq-batch: cannot write the output\n";
      return 2;
    }
    return 0;
  }

  veq::table::RunOptions options;
  // Panes mode writes pane texts instead of CSV rows.
  options.mode = panes ? veq::table::OutputMode::Panes : veq::table::OutputMode::Csv;
  options.jobs = jobs;
  options.read.strict = strict;
  veq::table::ExtraColumns simColumns;
  if (simulateOption->count()) {
    // The simulation only adds CSV columns, so it is refused with --panes.
    if (panes) return usage("--simulate adds CSV columns; it does not go with --panes");
    veq::table::SimulationRequest request;
    const auto batches = veq::table::parseBatches(simulateText);
    if (const auto* error = std::get_if<veq::format::Error>(&batches)) return usage(error->message);
    request.batches = static_cast<std::int64_t>(std::get<std::uint64_t>(batches));
    request.routing = routing;
    // The seed may be anything from 0 to the largest 64-bit count.
    const auto seed = veq::table::parseCount("--seed", seedText, 0, kMostCount);
    if (const auto* error = std::get_if<veq::format::Error>(&seed)) return usage(error->message);
    request.seed = std::get<std::uint64_t>(seed);
    if (demandOption->count()) request.demand = demand;
    if (skewOption->count()) request.skew = skew;
    if (storageOption->count()) request.storage = storage;
    // Tells parseSimulation whether an order history is given, without reading it yet.
    request.orders = ordersGiven;
    auto parsed = veq::table::parseSimulation(request);
    if (auto* error = std::get_if<veq::format::Error>(&parsed)) return usage(error->message);
    auto& settings = std::get<veq::table::SimulationSettings>(parsed);
    if (ordersGiven) {
      // Standard input can feed only one of the two reads.
      if (ordersName == "-" && std::find(inputNames.begin(), inputNames.end(), "-") != inputNames.end())
        return usage("--orders - and the input - cannot both read standard input");
      orderOptions.strict = strict;
      auto read = readOrders(ordersName, orderOptions);
      if (!read) return 2;
      // The order history is read only after the simulation settings are parsed and is shared
      // through a pointer to const.
      settings.history = std::make_shared<const veq::orders::History>(std::move(read->history));
    }
    simColumns = veq::table::simulationColumns(settings);
    // The options point at simColumns, which lives until main returns.
    options.extra = &simColumns;
  }
  for (const std::string& text : wheres) {
    // Conditions are looked up with the simulation's columns too, so a simulation column can be
    // used only with --simulate.
    auto condition = veq::table::parseCondition(text, simColumns);
    if (auto* error = std::get_if<veq::format::Error>(&condition)) return usage(error->message);
    options.selection.where.push_back(std::get<veq::table::Condition>(condition));
  }
  // --top and --by are given both or neither.
  if (topOption->count() != byOption->count()) return usage("--top N and --by COLUMN go together");
  if (topOption->count()) {
    const auto limit = veq::table::parseTop(top);
    if (const auto* error = std::get_if<veq::format::Error>(&limit)) return usage(error->message);
    const auto column = veq::table::findColumn(by, simColumns);
    // A simulation column named without --simulate gets its own message instead of "no column".
    if (!column && simColumns.names.empty() && veq::table::isSimulationColumn(by))
      return usage("--by: the column \"" + by + "\" comes with the simulation; add --simulate N");
    if (!column) return usage("--by: no column \"" + by + "\" (use " + veq::explore::columnNames() + ")");
    // The ranking is Max unless --min is given.
    options.selection.top =
        veq::table::Ranking{std::get<std::size_t>(limit), *column,
                            minimum ? veq::table::Order::Min : veq::table::Order::Max, keepImplausible};
  } else if (keepImplausible) {
    // Without --top, --keep-implausible, --min and --max have nothing to change.
    return usage("--keep-implausible goes with --top and --by");
  } else if (minimum || maximum) {
    return usage("--min and --max go with --top and --by");
  }

  // Any of --kind, --set or --sweep makes it a sweep; exactly one of a sweep or files must be
  // given, so this fails when both or neither are.
  const bool sweepMode = !kind.empty() || !sets.empty() || !sweeps.empty();
  if (sweepMode == !inputNames.empty())
    return usage(sweepMode ? "give either files or a sweep (--kind, --set, --sweep), not both"
                           : "give a CSV file, - for standard input, input data files, or a sweep (--kind with "
                             "--sweep); see --help");

  std::ios::sync_with_stdio(false);
  std::optional<veq::batch::ProgressLine> progress;
  // The progress line is shown only when standard error is a terminal; its total is known for a
  // sweep and unknown for a file.
  const auto showProgress = [&](std::optional<std::uint64_t> total) {
    if (!isatty(STDERR_FILENO)) return;
    progress.emplace(std::cerr, total);
    // The callback refers to the progress line emplaced just before it.
    options.progress = [&progress](std::uint64_t rows, std::optional<double> f) { progress->update(rows, f); };
  };
  veq::table::BatchSummary summary;
  std::string shownName;
  if (sweepMode) {
    auto parsed = veq::table::Sweep::parse(kind, sets, sweeps);
    if (auto* error = std::get_if<veq::format::Error>(&parsed)) return usage(error->message);
    const auto& sweep = std::get<veq::table::Sweep>(parsed);
    // count is empty when the combinations overflow a 64-bit count.
    if (!sweep.count()) return usage("the sweep has more combinations than can be counted");
    // Above the confirmation threshold a sweep runs only with --yes.
    if (*sweep.count() > veq::explore::kConfirmCombinations && !yes)
      return usage("the sweep has " + groupedNumber(*sweep.count()) + " combinations; add --yes to run more than " +
                   groupedNumber(veq::explore::kConfirmCombinations));
    std::string warnings;
    // Warnings about the --set and --sweep texts; under strict they are neither shown nor counted,
    // since those texts then fail their rows.
    const std::uint64_t warned = veq::table::appendSweepWarnings(warnings, "veq-batch: ", sets, sweeps);
    if (!strict) std::cerr << warnings;  // the texts in it are quoted printably
    showProgress(sweep.count());
    summary = veq::table::runSweep(sweep, std::cout, options);
    // The sweep's own warnings join those of the rows in the summary.
    summary.warnings += strict ? 0 : warned;
  } else {
    Input input;
    if (!openInput(inputNames, input)) return 2;
    shownName = inputNames.front() == "-" ? "standard input" : inputNames.front();
    const std::string warningPrefix = "veq-batch: " + shownName + ": ";
    // Warnings about rows go to standard error only in file mode, prefixed with the input's name.
    options.read.warnings = &std::cerr;
    options.read.warningPrefix = warningPrefix;
    showProgress(std::nullopt);
    // The file's size, when known, is passed with the stream for the progress line.
    summary = veq::table::runBatch(*input.stream, std::cout, options, input.bytes);
  }
  // Flushed before the stream's state is checked, so a failed final write is seen.
  std::cout.flush();
  // The progress line is finished only after the output is flushed.
  if (progress) progress->finish(summary.rows);
  // A fatal input error exits with 2 even though the rows before it were written.
  if (summary.fatal) {
    std::cerr << "veq-batch: " << printable(shownName) << ": " << printable(*summary.fatal) << '\n';
    return 2;
  }
  if (!std::cout) {
    std::cerr << "veq-batch: cannot write the output\n";
    return 2;
  }
  // "1 of 3 rows has", "2 of 3 rows have", "1 of 1 row has": the noun
  // follows the whole, the verb the part.
  const auto rowsWithVerb = [&summary](std::uint64_t part) {
    return std::to_string(summary.rows) + " " + std::string(veq::format::plural(summary.rows, "row", "rows")) + " " +
           std::string(veq::format::plural(part, "has", "have"));
  };
  // Rows with an error are counted on standard error; all of them were still written.
  if (summary.failedRows > 0) {
    std::cerr << "veq-batch: " << summary.failedRows << " of " << rowsWithVerb(summary.failedRows) << " an error\n";
  }
  if (summary.notedRows > 0) {
    std::cerr << "veq-batch: " << summary.notedRows << " of " << rowsWithVerb(summary.notedRows)
              << " a note: the model cannot stand behind their numbers"
              << (options.selection.top && !keepImplausible ? "; --top ranks none of them" : "") << '\n';
  }
  if (summary.remarkedRows > 0)
    std::cerr << "veq-batch: " << veq::table::remarkedRowsSummary(summary.remarkedRows, summary.rows) << '\n';
  // The exit status is taken from the summary: 0 when every row ran, 1 when some row failed.
  return veq::table::exitCode(summary);
}
