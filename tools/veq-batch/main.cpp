// veq-batch: evaluates picking scenarios from a CSV file with exactly the
// numbers the window shows.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "batch.h"
#include "datafiles.h"

namespace {

constexpr const char* kFooter = R"(
Input: one or more input data files (as the window's Save Input As... writes
them, first line "Win VEQ Data File:"), one scenario each, or a CSV file whose
first line is
  kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw
kind is 0 to 6 or one of sop, sop-zoning, swp, swp-zoning, pas, pas-zoning.
Each value is read as the window's input box reads its text and checked as the
window checks it; Npick counts for SOP and SWP, Nw for PAS.

Output: the input columns as the boxes read them, then
  p,passes,aislesPerZone,s,q,theta,alpha,skusPerWave,skusPerWaveZone,
  pickAisleTime,mainAisleTime,travelTime,retrievalTime,laborTimePerBatch,
  laborTimePerOrder,ordersPerHour,ordersPerHourPerPicker,error
Numbers read back exactly; a row that fails has the window's message in error.
A field that is not wholly a number ("1,5", "20abc") is read as the box reads
it (1, 20) with a warning on standard error naming the line and the column;
--strict makes such a field an error of its row instead.
With --panes: per row "row|<line>|<kind>" (input data files count as lines 2,
3, ... of a CSV file), then "intermediate|<label>|<value>"
and "final|<label>|<value>" lines as the panes print them, or
"error|<title>|<message>".

Exit status: 0 every row ran, 1 some row has an error (all rows are written),
2 usage error, unreadable input or malformed line.)";

// An input data file starts with its header line.
bool isDataFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string first(veq::model::kDataFileHeader.size(), '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  return in && first == veq::model::kDataFileHeader;
}

// Checks every file before any runs and gives them to the batch as CSV rows;
// on failure says which file and line is wrong.
std::optional<std::string> dataFilesAsCsv(const std::vector<std::string>& names) {
  std::string csv(veq::batch::kInputHeader);
  csv += '\n';
  for (const std::string& name : names) {
    std::ifstream in(name, std::ios::binary);
    // A real input data file is well under 1 KB; the limit keeps a wrong file cheap.
    constexpr std::streamsize kLimit = 1 << 16;
    std::string buffer(kLimit + 1, '\0');
    if (in.is_open()) in.read(buffer.data(), kLimit + 1);
    if (!in.is_open() || in.bad()) {
      std::cerr << "veq-batch: cannot open " << name << ": " << std::strerror(errno) << '\n';
      return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(in.gcount()));
    const auto read = veq::model::readDataFile(buffer);
    if (const auto* error = std::get_if<veq::model::DataFileError>(&read)) {
      std::cerr << "veq-batch: " << name << ": line " << error->line << ": " << error->message << '\n';
      return std::nullopt;
    }
    csv += veq::batch::csvRowOf(std::get<veq::model::DataFileInputs>(read));
    csv += '\n';
  }
  return csv;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Evaluates order-picking scenarios as the Windows VEQ (2.00) window does.", "veq-batch"};
  std::vector<std::string> inputNames;
  bool panes = false;
  bool strict = false;
  app.add_option("files", inputNames,
                 "Input data files, or one CSV file of scenarios (- for standard input)")->required();
  app.add_flag("--panes", panes, "Print the intermediate and final panes' texts instead of CSV");
  app.add_flag("--strict", strict, "Fail a row whose field is not wholly a number, instead of warning");
  app.set_version_flag("--version", std::string("veq-batch ") + VEQ_VERSION);
  app.footer(kFooter);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every other command-line problem is a usage error.
    return app.exit(e) == 0 ? 0 : 2;
  }

  std::ios::sync_with_stdio(false);
  const std::string& inputName = inputNames.front();
  std::ifstream file;
  std::istringstream dataFiles;
  std::istream* in = &std::cin;
  if (inputNames.size() > 1 || (inputName != "-" && isDataFile(inputName))) {
    const auto csv = dataFilesAsCsv(inputNames);
    if (!csv) return 2;
    dataFiles.str(*csv);
    in = &dataFiles;
  } else if (inputName == "-") {
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) {
      std::cerr << "veq-batch: standard input is closed\n";
      return 2;
    }
  } else {
    // A directory opens for reading on Linux and fails only at the first read.
    struct stat info {};
    if (stat(inputName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) errno = EISDIR;
    else file.open(inputName, std::ios::binary);
    if (!file.is_open()) {
      std::cerr << "veq-batch: cannot open " << inputName << ": " << std::strerror(errno) << '\n';
      return 2;
    }
    in = &file;
  }
  const std::string shownName = inputName == "-" ? "standard input" : inputName;
  const std::string warningPrefix = "veq-batch: " + shownName + ": ";

  veq::batch::ReadOptions options;
  options.strict = strict;
  options.warnings = &std::cerr;
  options.warningPrefix = warningPrefix;
  const auto summary = veq::batch::runBatch(
      *in, std::cout, panes ? veq::batch::OutputMode::Panes : veq::batch::OutputMode::Csv, options);
  std::cout.flush();
  if (summary.fatal) {
    std::cerr << "veq-batch: " << shownName << ": " << *summary.fatal << '\n';
    return 2;
  }
  if (!std::cout) {
    std::cerr << "veq-batch: cannot write the output\n";
    return 2;
  }
  if (summary.failedRows > 0) {
    std::cerr << "veq-batch: " << summary.failedRows << " of " << summary.rows << " rows have an error\n";
  }
  return veq::batch::exitCode(summary);
}
