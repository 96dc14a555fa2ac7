#pragma once
// CSV as RFC 4180 has it: fields separated by commas (or, detected from the
// header, by semicolons or tabs, as spreadsheets of some locales write them),
// a field may be quoted
// with '"' and then holds commas, line breaks and doubled quotes. Records are
// read one character at a time, so memory stays bounded by the record limit
// whatever the file holds, a line without an end included.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace veq::format {

// A record longer than this is refused: no scenario needs it, and it bounds the
// memory an endless line or an unclosed quote can take.
inline constexpr std::size_t kMaxRecordLength = 1 << 20;
// Likewise for the number of fields of one record (a line of commas).
inline constexpr std::size_t kMaxFields = 1024;

// How the reader finds the field delimiter: always a comma, or the one of
// comma, semicolon and tab that occurs most often outside quotes in the first
// record's line (taken whole up to kMaxRecordLength; a comma on a tie or when
// none occurs).
enum class DelimiterChoice { Comma, DetectFromHeader };

// A stream buffer whose reads can fail (a descriptor, a device) ends the
// input at a failed read and keeps the error here; the reader then reports
// the error instead of an end. No exception leaves the buffer.
class ReadErrorSource {
 public:
  // The error of the read that failed; none while every read has succeeded.
  virtual std::optional<std::error_code> readError() const = 0;

 protected:
  ~ReadErrorSource() = default;
};

// What CsvReader::next() read: a record (its fields are the reader's
// fields()), the end of the input, or why reading stopped.
struct CsvRecord {
  std::size_t line = 0;  // first line of the record, 1-based
};
struct CsvEnd {};
struct CsvError {
  std::size_t line = 0;  // where the record began; for a failed read, the line being read
  std::string sentence;  // why, e.g. "a quoted field is not closed"
};
using CsvOutcome = std::variant<CsvRecord, CsvEnd, CsvError>;

class CsvReader {
 public:
  explicit CsvReader(std::istream& in, DelimiterChoice choice = DelimiterChoice::Comma)
      : in_(in), detect_(choice == DelimiterChoice::DetectFromHeader) {}

  // Reads the next non-blank record into fields[0..fieldCount()). Lines may end
  // in LF or CR LF (a CR inside a quoted field is kept); a UTF-8 byte order mark
  // before the first record is skipped. A malformed record or a failed read
  // stops the reading with a CsvError.
  CsvOutcome next();

  const std::vector<std::string>& fields() const { return fields_; }
  std::size_t fieldCount() const { return count_; }
  // First line of the record last read (1-based), for messages.
  std::size_t lineNumber() const { return recordLine_; }
  // The field delimiter: ',' until the first record is read, then the one chosen.
  char delimiter() const { return delimiter_; }
  // Bytes taken from the stream so far, for progress.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  int get();
  int peek();
  CsvError stop(std::string sentence) const { return {recordLine_, std::move(sentence)}; }
  std::optional<CsvError> failedRead();
  std::string& newField();
  void start();
  void detectDelimiter();

  std::istream& in_;
  std::string pending_;  // bytes taken while looking for a byte order mark or the delimiter
  std::size_t pendingAt_ = 0;
  bool started_ = false;
  bool detect_ = false;
  char delimiter_ = ',';
  std::uint64_t bytesRead_ = 0;
  std::vector<std::string> fields_;
  std::size_t count_ = 0;
  std::size_t lineNumber_ = 0;  // line ends read so far
  std::size_t recordLine_ = 0;
};

// Appends a field, quoted when it holds a comma, a quote or a line break, or
// starts with a byte order mark.
void appendField(std::string& out, std::string_view field);

// Appends a record's fields with commas between them (no line end). A record of
// one empty field is written as "" so that it does not read back as a blank line.
void appendRecord(std::string& out, std::span<const std::string> fields);

}  // namespace veq::format
