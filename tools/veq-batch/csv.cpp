/*
 * Reads CSV records from a stream one at a time and splits them into fields, and writes single
 * fields back with quoting. CsvReader::next reads one physical line, skips it if blank, and hands
 * it to splitRecord. When splitRecord reports an unclosed quote, next keeps appending lines until
 * the quotes pair up, then splits the joined record again. The fields, their count and any failure
 * reason stay in the reader's members until the next call. appendField quotes a field the same way
 * splitRecord unquotes it, so a written field reads back unchanged.
 */
#include "csv.h"

#include <algorithm>
#include <istream>

namespace veq::batch {

namespace {

// Grows the vector by one only when index equals its size, which holds because splitRecord asks
// for indices 0, 1, 2 in turn. The string is cleared rather than replaced so its capacity is
// reused from record to record.
std::string& fieldAt(std::vector<std::string>& fields, std::size_t index) {
  if (index == fields.size()) fields.emplace_back();
  std::string& field = fields[index];
  field.clear();
  return field;
}

}  // namespace

SplitStatus splitRecord(std::string_view record, std::vector<std::string>& fields, std::size_t& count,
                        std::string& reason) {
  // Strings past `count` are left from earlier records; callers must read only fields[0..count).
  count = 0;
  std::size_t i = 0;
  const std::size_t size = record.size();
  while (true) {
    // count is incremented before the field is filled, so messages name fields from 1: an error in
    // the second field says "field 2".
    std::string& field = fieldAt(fields, count++);
    if (i < size && record[i] == '"') {
      ++i;
      while (true) {
        if (i >= size) return SplitStatus::OpenQuote;
        const char ch = record[i++];
        if (ch != '"') {
          field += ch;
        } else if (i < size && record[i] == '"') {
          field += '"';
          ++i;
        } else {
          break;
        }
      }
      // After the closing quote only a comma or the end of the record may follow; "ab"c is
      // refused.
      if (i < size && record[i] != ',') {
        reason = "field " + std::to_string(count) + " has text after its closing quote";
        return SplitStatus::Malformed;
      }
    } else {
      // find gives npos when no comma is left, and min clamps it to the record's end. A trailing
      // comma ("a,") gives one more, empty, field.
      const std::size_t end = std::min(record.find(',', i), size);
      const std::string_view text = record.substr(i, end - i);
      if (text.find('"') != std::string_view::npos) {
        reason = "field " + std::to_string(count) + " has a quote but does not start with one";
        return SplitStatus::Malformed;
      }
      field.assign(text);
      i = end;
    }
    if (i >= size) return SplitStatus::Complete;
    ++i;  // the comma
  }
}

bool CsvReader::readLine(std::string& line) {
  if (!std::getline(in_, line)) return false;
  ++lineNumber_;
  // Drops the CR of a CR LF line end.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Only the first physical line can carry the byte order mark.
  if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return true;
}

CsvReader::Result CsvReader::next() {
  while (true) {
    // bad() tells a failed read apart from a plain end of input.
    if (!readLine(line_)) return in_.bad() ? Result::ReadError : Result::End;
    if (line_.empty()) continue;  // a blank line holds no record
    recordLine_ = lineNumber_;
    if (line_.size() > kMaxRecordLength) {
      reason_ = "the record is longer than " + std::to_string(kMaxRecordLength) + " characters";
      return Result::Malformed;
    }
    // An odd number of quotes leaves a quoted field open: its line breaks belong
    // to the field, so the record goes on over the next lines.
    SplitStatus status = splitRecord(line_, fields_, count_, reason_);
    if (status == SplitStatus::OpenQuote) {
      // Only reached when the record opened a quote, so each quote either opens, closes or is half
      // of a doubled pair; an odd total means one is still open. Example: `"a` has 1 quote, and a
      // next line `b",c` brings it to 2, so the loop stops.
      std::size_t quotes = static_cast<std::size_t>(std::count(line_.begin(), line_.end(), '"'));
      record_ = line_;
      while (quotes % 2 == 1) {
        if (!readLine(line_)) {
          if (in_.bad()) return Result::ReadError;
          reason_ = "a quoted field is not closed";
          return Result::Malformed;
        }
        record_ += '\n';
        record_ += line_;
        // The joined record is bounded as well as the first line, so an unclosed quote cannot grow
        // it without end.
        if (record_.size() > kMaxRecordLength) {
          reason_ = "a quoted field is not closed within " + std::to_string(kMaxRecordLength) + " characters";
          return Result::Malformed;
        }
        quotes += static_cast<std::size_t>(std::count(line_.begin(), line_.end(), '"'));
      }
      // The joined record, line breaks included, is split again from its start, refilling fields_
      // and count_.
      status = splitRecord(record_, fields_, count_, reason_);
    }
    // splitRecord sets no reason for OpenQuote, so it is set here.
    if (status == SplitStatus::OpenQuote) reason_ = "a quoted field is not closed";
    return status == SplitStatus::Complete ? Result::Record : Result::Malformed;
  }
}

void appendField(std::string& out, std::string_view field) {
  // A field with no comma, quote, CR or LF is written as it is.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  // Otherwise it is quoted with each quote doubled: a"b becomes "a""b".
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace veq::batch
