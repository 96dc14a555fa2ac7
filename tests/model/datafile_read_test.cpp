/*
 * Tests readDataFile, which parses the text written by dataFileContent into a strategy kind plus
 * one text per used box, or into a DataFileError with a 1-based line number and a message. The
 * file has a header line "Win VEQ Data File:", a strategy line and twelve value lines. Files are
 * written with CRLF, and LF is also read. The round-trip test writes a state, reads it, types the
 * values into boxes with the strict check, writes again, and expects the same bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "model/boxes.h"
#include "model/datafile.h"

namespace {

using veq::model::AnalysisState;
using veq::model::Box;
using veq::model::Check;
using veq::model::dataFileContent;
using veq::model::DataFileError;
using veq::model::DataFileInputs;
using veq::model::defaultInputState;
using veq::model::readDataFile;
using veq::model::StrategyKind;

// The state a window reaches by choosing the file's strategy and typing its
// values into the boxes.
AnalysisState typedInto(const DataFileInputs& inputs) {
  AnalysisState st;
  st.strategyKind = inputs.kind;
  // Every value read back must pass the strict check, so a text from the file is always one a user
  // could have typed.
  for (const auto& v : inputs.values) EXPECT_TRUE(veq::model::applyBoxText(st, v.box, v.text, Check::Strict));
  return st;
}

// The cases include fractional Nch, a c with many digits and a d of 4999.75, so the writer's
// number format has to read back to the same values.
TEST(DataFileRead, WriteReadWriteGivesTheSameBytes) {
  AnalysisState zoned = defaultInputState(StrategyKind::SwpWithZoning);
  zoned.Nz = 4;
  zoned.Nch = 2.5;
  zoned.Npick = 12;
  zoned.c = 0.0123456789012345;
  AnalysisState wave = defaultInputState(StrategyKind::PasWithZoning);
  wave.Nw = 750;
  wave.Lff = 0;
  wave.d = 4999.75;
  struct Case {
    const char* name;
    AnalysisState state;
  };
  const Case cases[] = {
      {"no strategy chosen", defaultInputState(StrategyKind::None)},
      {"SOP defaults", defaultInputState(StrategyKind::SopWithoutZoning)},
      {"SWP with zoning, fractions", zoned},
      {"PAS with zoning, orders per wave", wave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = dataFileContent(c.state);
    const auto read = readDataFile(first);
    ASSERT_TRUE(std::holds_alternative<DataFileInputs>(read)) << std::get<DataFileError>(read).message;
    const DataFileInputs& inputs = std::get<DataFileInputs>(read);
    EXPECT_EQ(inputs.kind, c.state.strategyKind);
    EXPECT_EQ(dataFileContent(typedInto(inputs)), first);
  }
}

TEST(DataFileRead, ValuesAreTheTextsToTypeForTheStrategysBoxes) {
  const auto read = readDataFile(dataFileContent(defaultInputState(StrategyKind::PasWithoutZoning)));
  ASSERT_TRUE(std::holds_alternative<DataFileInputs>(read));
  const DataFileInputs& inputs = std::get<DataFileInputs>(read);
  const Box boxes[] = {Box::I,   Box::S, Box::d,  Box::a, Box::v,   Box::Nz,
                       Box::Nch, Box::c, Box::Np, Box::n, Box::Lff, Box::Nw};
  const char* texts[] = {"20", "2000", "100", "10", "250", "1", "1", ".1", "2", "5", "1", "200"};
  for (std::size_t i = 0; i < inputs.values.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inputs.values[i].box, boxes[i]);
    EXPECT_EQ(inputs.values[i].text, texts[i]);
  }
}

TEST(DataFileRead, AcceptsLineFeedsAndEmptyLinesAtTheEnd) {
  // LF line ends and empty or blank lines after the last value are accepted. Kind 3 reads as SWP
  // without zoning, and the seventh value, Nch here, is "8".
  const std::string lf = "Win VEQ Data File:\n3\n20\n2000\n100\n10\n250\n1\n8\n0.2\n2\n5\n1\n10\n\n  \n";
  const auto read = readDataFile(lf);
  ASSERT_TRUE(std::holds_alternative<DataFileInputs>(read)) << std::get<DataFileError>(read).message;
  EXPECT_EQ(std::get<DataFileInputs>(read).kind, StrategyKind::SwpWithoutZoning);
  EXPECT_EQ(std::get<DataFileInputs>(read).values[6].text, "8");
}

TEST(DataFileRead, AUtf8ByteOrderMarkBeforeTheHeaderIsSkipped) {
  const std::string good = dataFileContent(defaultInputState(StrategyKind::PasWithZoning));
  // A single UTF-8 byte order mark is skipped. Two of them make the header check fail, as a case
  // below shows.
  const auto read = readDataFile("\xEF\xBB\xBF" + good);
  ASSERT_TRUE(std::holds_alternative<DataFileInputs>(read)) << std::get<DataFileError>(read).message;
  EXPECT_EQ(std::get<DataFileInputs>(read).kind, StrategyKind::PasWithZoning);
  EXPECT_EQ(dataFileContent(typedInto(std::get<DataFileInputs>(read))), good);
}

TEST(DataFileRead, NamesTheFirstWrongLine) {
  const std::string good = dataFileContent(defaultInputState(StrategyKind::SopWithZoning));
  // Replaces line `n` (from 1) of the good file.
  const auto withLine = [&good](int n, const std::string& text) {
    std::string out;
    std::size_t at = 0;
    for (int line = 1; line <= 14; ++line) {
      const std::size_t end = good.find("\r\n", at);
      out += line == n ? text : good.substr(at, end - at);
      out += "\r\n";
      at = end + 2;
    }
    return out;
  };
  struct Case {
    const char* name;
    std::string content;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"empty file", "", 1, "the file does not start with \"Win VEQ Data File:\", so it is not an input data file."},
      {"another header", "kind,I,S\r\n", 1,
       "the file does not start with \"Win VEQ Data File:\", so it is not an input data file."},
      {"too short", good.substr(0, good.find(" 10 \r\n")), 6,
       "the file ends here, but an input data file has 14 lines: the header, the strategy and the twelve values."},
      {"a kind of 7", withLine(2, " 7 "), 2, "\"7\" is not a strategy kind (0 to 6)."},
      {"a kind of 1.5", withLine(2, " 1.5 "), 2, "\"1.5\" is not a strategy kind (0 to 6)."},
      {"not wholly a number", withLine(5, "1,5"), 5, "\"1,5\" is not a number."},
      {"an empty value", withLine(9, ""), 9, "\"\" is not a number."},
      {"aisles beyond the strict bound", withLine(3, " 500 "), 3,
       "\"500\" does not fit \"No. of aisles\": Should be an integer from 1 to 100."},
      {"zones that do not fit 16 bits", withLine(8, " 70000 "), 8,
       "\"70000\" does not fit \"No. of zones\": Should be a real number from 0 to 100."},
      {"pickers beyond the strict bound", withLine(14, " 101 "), 14,
       "\"101\" does not fit \"No. of pickers\": Should be an integer from 0 to 100."},
      {"a fifteenth line", good + "\r\n 3 \r\n", 16, "an input data file ends after its 14th line."},
      {"UTF-16, little-endian", std::string("\xFF\xFEW\0i\0n\0", 8), 1,
       "the file is saved as UTF-16 text; an input data file is plain text (ASCII), so save it as such."},
      {"a byte order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + good, 1,
       "the file does not start with \"Win VEQ Data File:\", so it is not an input data file."},
      {"bytes beyond ASCII",
       withLine(3,
                " \xce\xcf\x7f\xff"
                "00 "),
       3, "\"????00\" is not a number."},
      {"binary", std::string("Win VEQ Data File:\r\n\x01\x02\x03", 23), 2, "\"???\" is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = readDataFile(c.content);
    ASSERT_TRUE(std::holds_alternative<DataFileError>(read));
    EXPECT_EQ(std::get<DataFileError>(read).line, c.line);
    EXPECT_EQ(std::get<DataFileError>(read).message, c.message);
  }
}

}  // namespace
