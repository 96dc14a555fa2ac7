/*
 * Tests the CSV reader and writer. CsvReader yields one record per next() from an istream: a
 * CsvRecord with its starting line, a CsvError with a line and a sentence, or CsvEnd. The last
 * record's fields stay in fields(), of which only the first fieldCount() belong to it.
 * appendRecord and appendField quote only when needed, and whatever they write must read back
 * unchanged. The reader also caps a record's length and field count, reports a stream's read error
 * through ReadErrorSource, and can choose its delimiter from the header line.
 */
#include "format/csv.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace veq;

// The fields of the first record of `text`, and what reading it gave.
std::vector<std::string> split(const std::string& text, format::CsvOutcome* outcome = nullptr) {
  std::istringstream in(text);
  format::CsvReader reader(in);
  const auto read = reader.next();
  if (outcome) *outcome = read;
  if (!std::holds_alternative<format::CsvRecord>(read)) return {};
  // fields() can hold more strings than the record has, so only the first fieldCount() entries are
  // taken.
  return {reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount())};
}

TEST(Csv, SplitsFieldsAsRfc4180Has) {
  struct Case {
    const char* name;
    std::string record;
    std::vector<std::string> fields;
  };
  // CR LF inside quotes stays data, while a CR LF ending the line is dropped. A CR ends a line
  // only before LF or at the end of input, and a NUL byte is ordinary data.
  const Case cases[] = {
      {"plain", "a,b,c", {"a", "b", "c"}},
      {"empty fields", ",,", {"", "", ""}},
      {"one empty field", "\"\"", {""}},
      {"blanks are kept", " 20 , x", {" 20 ", " x"}},
      {"quoted comma", "\"1,000\",2", {"1,000", "2"}},
      {"doubled quote", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"empty quoted field", "\"\",\"\"", {"", ""}},
      {"quoted line break", "\"1\n2\",3", {"1\n2", "3"}},
      {"trailing empty after quoted", "\"a\",", {"a", ""}},
      {"quoted CR LF is kept", "\"1\r\n2\",3\r\n", {"1\r\n2", "3"}},
      {"a lone CR is data", "a\rb,c", {"a\rb", "c"}},
      {"CR at the end of the input ends the line", "a,b\r", {"a", "b"}},
      {"a NUL is data", std::string("1\0 00,2", 7), {std::string("1\0 00", 5), "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    format::CsvOutcome result;
    EXPECT_EQ(split(c.record, &result), c.fields);
    ASSERT_TRUE(std::holds_alternative<format::CsvRecord>(result));
    EXPECT_EQ(std::get<format::CsvRecord>(result).line, 1u);
  }
}

TEST(Csv, RefusesBadQuoting) {
  struct Case {
    const char* name;
    std::string record;
    std::string reason;
  };
  // A quote is allowed only as a field's first character or doubled inside a quoted field. A blank
  // before the opening quote therefore makes the field unquoted and its quote an error.
  const Case cases[] = {
      {"quote inside an unquoted field", "1,2\"3,4", "field 2 has a quote but does not start with one"},
      {"text after the closing quote", "\"12\"3,4", "field 1 has text after its closing quote"},
      {"blank before the opening quote", "1, \"2\"", "field 2 has a quote but does not start with one"},
      {"quote left open", "1,\"2,3", "a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    format::CsvOutcome result;
    split(c.record, &result);
    ASSERT_TRUE(std::holds_alternative<format::CsvError>(result));
    EXPECT_EQ(std::get<format::CsvError>(result).sentence, c.reason);
    EXPECT_EQ(std::get<format::CsvError>(result).line, 1u);
  }
}

// Records written by appendRecord read back as the same fields.
TEST(Csv, RecordsReadBackAsWritten) {
  // These are fields that are empty or consist of a lone CR, LF, quote, comma, blank-padded text
  // or a NUL; each must survive a write and a read.
  const std::vector<std::vector<std::string>> records = {
      {""},
      {"", ""},
      {"a"},
      {"1\r\n2", "x"},
      {"\r"},
      {"\n"},
      {"\"", ","},
      {" a ", "b\r"},
      {std::string("\0", 1), "\xEF\xBB\xBF"},
  };
  // A first field starting with a byte order mark is not taken for the file's own.
  std::string first;
  format::appendRecord(first, std::vector<std::string>{"\xEF\xBB\xBFx"});
  // split reads from the very start of the text, yet the field comes back with all its bytes.
  EXPECT_EQ(split(first), std::vector<std::string>{"\xEF\xBB\xBFx"});
  std::string text = "\xEF\xBB\xBF";  // a byte order mark in front changes nothing
  for (const auto& r : records) {
    format::appendRecord(text, r);
    // Records are separated by CR LF, which the reader takes as one line end.
    text += "\r\n";
  }
  std::istringstream in(text);
  format::CsvReader reader(in);
  for (const auto& r : records) {
    SCOPED_TRACE(r.front());
    ASSERT_TRUE(std::holds_alternative<format::CsvRecord>(reader.next()));
    EXPECT_EQ(std::vector<std::string>(reader.fields().begin(),
                                       reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount())),
              r);
  }
  // After the last record, next() gives CsvEnd and not an empty record for the trailing line end.
  EXPECT_TRUE(std::holds_alternative<format::CsvEnd>(reader.next()));
}

// An input that never ends, one byte at a time, after `prefix`; or one whose
// read fails after the prefix, ending the input and keeping the error.
class EndlessBuffer : public std::streambuf, public format::ReadErrorSource {
 public:
  EndlessBuffer(std::string prefix, char fill, bool failAfterPrefix)
      : prefix_(std::move(prefix)), fill_(fill), fail_(failAfterPrefix) {}

  std::optional<std::error_code> readError() const override { return error_; }

 protected:
  // Each call hands out a single byte through a one-character get area. The reader sees every byte
  // separately and can never buffer beyond what it asked for, which is what makes bytesRead a
  // measure of how far it read.
  int_type underflow() override {
    if (position_ < prefix_.size()) {
      current_ = prefix_[position_++];
    } else if (fail_) {
      // The error is kept for readError, so the reader can tell a failed read from a plain end of
      // input.
      error_ = std::make_error_code(std::errc::io_error);
      return traits_type::eof();
    } else {
      current_ = fill_;
    }
    setg(&current_, &current_, &current_ + 1);
    return traits_type::to_int_type(current_);
  }

 private:
  std::string prefix_;
  std::size_t position_ = 0;
  char fill_;
  bool fail_;
  char current_ = 0;
  std::optional<std::error_code> error_;
};

TEST(Csv, EndlessInputStopsAtTheLimitNamingTheLine) {
  struct Case {
    const char* name;
    std::string prefix;
    char fill;
    bool fail;
    std::size_t line;
    std::string reason;
  };
  const std::string two = "a,b\n\nc\n";  // two records on lines 1 and 3
  const Case cases[] = {
      {"endless line", two, 'x', false, 4, "the record is longer than 1048576 characters"},
      {"zero bytes after two records", two, '\0', false, 4, "the record is longer than 1048576 characters"},
      {"endless quoted field", two + "\"", '\n', false, 4, "a quoted field is not closed within 1048576 characters"},
      {"a line of commas", two, ',', false, 4, "the record has more than 1024 fields"},
      {"read error", two + "d,", 'x', true, 4, "the input cannot be read (Input/output error)"},
      {"read error in a quoted field", two + "\"d\n\n", 'x', true, 6, "the input cannot be read (Input/output error)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndlessBuffer buffer(c.prefix, c.fill, c.fail);
    std::istream in(&buffer);
    format::CsvReader reader(in);
    ASSERT_TRUE(std::holds_alternative<format::CsvRecord>(reader.next()));
    ASSERT_TRUE(std::holds_alternative<format::CsvRecord>(reader.next()));
    EXPECT_EQ(reader.lineNumber(), 3u);
    const format::CsvOutcome read = reader.next();
    ASSERT_TRUE(std::holds_alternative<format::CsvError>(read));
    EXPECT_EQ(std::get<format::CsvError>(read).line, c.line);
    EXPECT_EQ(reader.lineNumber(), c.line);
    EXPECT_EQ(std::get<format::CsvError>(read).sentence, c.reason);
    // Memory stays within the record limit: no field grew past it.
    for (const std::string& f : reader.fields()) EXPECT_LE(f.capacity(), 2 * format::kMaxRecordLength);
    EXPECT_LE(reader.fields().size(), format::kMaxFields);
  }
}

// In these cases a field holding a comma, a quote or a line break is quoted with its inner quotes
// doubled. Other text is written as is, and an empty field is written as nothing.
TEST(Csv, QuotesOutputFieldsOnlyWhenNeeded) {
  struct Case {
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {"One or more input values are missing.", "One or more input values are missing."},
      {"Should be an iteger from 10 to 20,000.", "\"Should be an iteger from 10 to 20,000.\""},
      {"a \"quoted\" word", "\"a \"\"quoted\"\" word\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string out;
    format::appendField(out, c.field);
    EXPECT_EQ(out, c.written);
  }
}

}  // namespace

namespace {

// Every record of `text` read with the delimiter detected from its header, and
// the delimiter chosen.
std::vector<std::vector<std::string>> detected(const std::string& text, char& delimiter) {
  std::istringstream in(text);
  format::CsvReader reader(in, format::DelimiterChoice::DetectFromHeader);
  std::vector<std::vector<std::string>> records;
  // Reading stops at anything other than a record, so an error ends the list just as CsvEnd does.
  while (std::holds_alternative<format::CsvRecord>(reader.next()))
    records.emplace_back(reader.fields().begin(),
                         reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  // delimiter() is read after the loop, once the header has decided it.
  delimiter = reader.delimiter();
  return records;
}

TEST(Csv, DetectsTheDelimiterFromTheHeader) {
  struct Case {
    const char* name;
    std::string text;
    char delimiter;
    std::vector<std::vector<std::string>> records;
  };
  // Only the header's delimiters outside quotes are counted, and the most frequent of comma,
  // semicolon and tab wins. A tie between semicolon and comma, or no delimiter at all, gives
  // comma, and later lines never change the choice. Blank lines and a byte order mark before the
  // header are passed over first.
  const Case cases[] = {
      {"commas", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
      {"semicolons", "a;b;c\n1;2,5;3\n", ';', {{"a", "b", "c"}, {"1", "2,5", "3"}}},
      {"tabs", "a\tb\r\n1\t2\r\n", '\t', {{"a", "b"}, {"1", "2"}}},
      {"the most frequent wins", "a;b;c,d\n1;2;3,4\n", ';', {{"a", "b", "c,d"}, {"1", "2", "3,4"}}},
      {"a tie is a comma", "a;b,c\n1;2,3\n", ',', {{"a;b", "c"}, {"1;2", "3"}}},
      {"none is a comma", "abc\n1;2\n", ',', {{"abc"}, {"1;2"}}},
      {"quoted delimiters do not count", "\"a,b,c\";d\n1;2\n", ';', {{"a,b,c", "d"}, {"1", "2"}}},
      {"doubled quotes stay inside", "\"x\"\",\"\",\";y;z\n", ';', {{"x\",\",", "y", "z"}}},
      {"a quoted line break is in the first record", "\"a\n,,\";b\n", ';', {{"a\n,,", "b"}}},
      {"blank lines before the header", "\n\r\na\tb\n", '\t', {{"a", "b"}}},
      {"after a byte order mark",
       "\xEF\xBB\xBF"
       "a;b\n",
       ';',
       {{"a", "b"}}},
      {"only the first line counts", "a,b\n1;2;3;4\n", ',', {{"a", "b"}, {"1;2;3;4"}}},
      {"no line end", "a\tb", '\t', {{"a", "b"}}},
      {"empty input", "", ',', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char delimiter = 0;
    EXPECT_EQ(detected(c.text, delimiter), c.records);
    EXPECT_EQ(delimiter, c.delimiter);
  }
}

TEST(Csv, CommaUnlessAskedToDetect) {
  // Without DetectFromHeader the delimiter stays comma, so "a;b" is a single field.
  std::istringstream in("a;b\n");
  format::CsvReader reader(in);
  ASSERT_TRUE(std::holds_alternative<format::CsvRecord>(reader.next()));
  EXPECT_EQ(reader.fieldCount(), 1u);
  EXPECT_EQ(reader.delimiter(), ',');
  // bytesRead counts the three characters plus the line end, which makes 4.
  EXPECT_EQ(reader.bytesRead(), 4u);
}

TEST(Csv, DetectionReadsAtMostOneRecordLimitAhead) {
  // A header line that never ends: the delimiter is chosen from its first
  // kMaxRecordLength characters and the record is then refused as too long.
  EndlessBuffer buffer("a", '\t', false);
  std::istream in(&buffer);
  format::CsvReader reader(in, format::DelimiterChoice::DetectFromHeader);
  const format::CsvOutcome read = reader.next();
  ASSERT_TRUE(std::holds_alternative<format::CsvError>(read));
  EXPECT_EQ(reader.delimiter(), '\t');
  // With a tab fill the header reaches the field limit before the length limit, and tab is still
  // the delimiter chosen from what was read.
  EXPECT_EQ(std::get<format::CsvError>(read).sentence, "the record has more than 1024 fields");
  // The reader looked at most one record's length plus one byte ahead, which the one-byte reads
  // make exact.
  EXPECT_LE(reader.bytesRead(), format::kMaxRecordLength + 1);
}

}  // namespace
