#pragma once
// CSV as RFC 4180 has it: fields separated by commas, a field may be quoted
// with '"' and then holds commas, line breaks and doubled quotes. Records are
// read one character at a time, so memory stays bounded by the record limit
// whatever the file holds, a line without an end included.

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veq::format {

// A record longer than this is refused: no scenario needs it, and it bounds the
// memory an endless line or an unclosed quote can take.
inline constexpr std::size_t kMaxRecordLength = 1 << 20;
// Likewise for the number of fields of one record (a line of commas).
inline constexpr std::size_t kMaxFields = 1024;

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}

  enum class Result { Record, End, Malformed, ReadError };

  // Reads the next non-blank record into fields[0..fieldCount()). Lines may end
  // in LF or CR LF (a CR inside a quoted field is kept); a UTF-8 byte order mark
  // before the first record is skipped. Malformed and ReadError: reason() says
  // why and lineNumber() names the line where the record began (for a read
  // error, the line being read).
  Result next();

  const std::vector<std::string>& fields() const { return fields_; }
  std::size_t fieldCount() const { return count_; }
  // First line of the record last read (1-based), for messages.
  std::size_t lineNumber() const { return recordLine_; }
  const std::string& reason() const { return reason_; }

 private:
  int get();
  int peek();
  Result read();
  std::string& newField();

  std::istream& in_;
  std::string pending_;  // bytes taken while looking for a byte order mark
  bool started_ = false;
  std::vector<std::string> fields_;
  std::size_t count_ = 0;
  std::size_t lineNumber_ = 0;  // line ends read so far
  std::size_t recordLine_ = 0;
  std::string reason_;
};

// Appends a field, quoted when it holds a comma, a quote or a line break, or
// starts with a byte order mark.
void appendField(std::string& out, std::string_view field);

// Appends a record's fields with commas between them (no line end). A record of
// one empty field is written as "" so that it does not read back as a blank line.
void appendRecord(std::string& out, std::span<const std::string> fields);

}  // namespace veq::format
