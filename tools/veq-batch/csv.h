#pragma once
// CSV as RFC 4180 has it: fields separated by commas, a field may be quoted
// with '"' and then holds commas, line breaks and doubled quotes. Records are
// read one at a time so memory does not grow with the file.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace veq::batch {

// A record longer than this is refused: no scenario needs it, and it bounds the
// memory an unclosed quote can take.
inline constexpr std::size_t kMaxRecordLength = 1 << 20;

enum class SplitStatus { Complete, OpenQuote, Malformed };

// Splits one record (without its line end) into fields, reusing the strings of
// `fields`. OpenQuote: a quoted field runs past the end of the text, so the
// record continues on the next line. Malformed: `reason` says why.
SplitStatus splitRecord(std::string_view record, std::vector<std::string>& fields, std::size_t& count,
                        std::string& reason);

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}

  enum class Result { Record, End, Malformed, ReadError };

  // Reads the next non-blank record into fields[0..fieldCount()). Lines may end
  // in LF or CR LF; a UTF-8 byte order mark before the first record is skipped.
  Result next();

  const std::vector<std::string>& fields() const { return fields_; }
  std::size_t fieldCount() const { return count_; }
  // First line of the record last read (1-based), for messages.
  std::size_t lineNumber() const { return recordLine_; }
  const std::string& reason() const { return reason_; }

 private:
  bool readLine(std::string& line);

  std::istream& in_;
  std::string line_;
  std::string record_;
  std::vector<std::string> fields_;
  std::size_t count_ = 0;
  std::size_t lineNumber_ = 0;
  std::size_t recordLine_ = 0;
  std::string reason_;
};

// Appends a field, quoted when it holds a comma, a quote or a line break.
void appendField(std::string& out, std::string_view field);

}  // namespace veq::batch
