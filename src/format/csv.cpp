#include "format/csv.h"

#include <istream>
#include <streambuf>

namespace veq::format {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

std::string fieldName(std::size_t index) { return "field " + std::to_string(index); }

}  // namespace

int CsvReader::get() {
  if (pendingAt_ < pending_.size()) {
    const int ch = static_cast<unsigned char>(pending_[pendingAt_++]);
    if (pendingAt_ == pending_.size()) {
      pending_.clear();
      pendingAt_ = 0;
    }
    return ch;
  }
  const int ch = in_.rdbuf()->sbumpc();
  if (ch != kEnd) ++bytesRead_;
  return ch;
}

int CsvReader::peek() {
  if (pendingAt_ < pending_.size()) return static_cast<unsigned char>(pending_[pendingAt_]);
  return in_.rdbuf()->sgetc();
}

void CsvReader::start() {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  for (const char expected : kByteOrderMark) {
    const int ch = in_.rdbuf()->sbumpc();
    if (ch == kEnd) break;
    ++bytesRead_;
    pending_ += static_cast<char>(ch);
    if (static_cast<char>(ch) != expected) break;
  }
  if (pending_ == kByteOrderMark) pending_.clear();
  if (detect_) detectDelimiter();
}

void CsvReader::detectDelimiter() {
  // The first record's line is read ahead into pending_, so the record is
  // then read as any other; blank lines before it are taken along.
  struct Candidate {
    char delimiter;
    std::size_t count;
  };
  Candidate candidates[] = {{',', 0}, {';', 0}, {'\t', 0}};
  bool quoted = false;
  bool content = false;
  for (std::size_t i = 0;; ++i) {
    int ch = kEnd;
    if (i < pending_.size()) {
      ch = static_cast<unsigned char>(pending_[i]);
    } else if (pending_.size() < kMaxRecordLength + 1) {
      ch = in_.rdbuf()->sbumpc();
      if (ch == kEnd) break;
      ++bytesRead_;
      pending_ += static_cast<char>(ch);
    }
    if (ch == kEnd) break;
    const char c = static_cast<char>(ch);
    if (c == '"') {
      quoted = !quoted;  // a doubled quote turns it off and on again
    } else if (!quoted && c == '\n') {
      if (content) break;
    } else if (!quoted) {
      for (Candidate& candidate : candidates)
        if (c == candidate.delimiter) ++candidate.count;
    }
    if (c != '\r' && c != '\n') content = true;
  }
  const Candidate* best = &candidates[0];
  for (const Candidate& candidate : candidates)
    if (candidate.count > best->count) best = &candidate;
  delimiter_ = best->delimiter;
}

std::string& CsvReader::newField() {
  if (count_ == fields_.size()) fields_.emplace_back();
  std::string& field = fields_[count_++];
  field.clear();
  return field;
}

std::optional<CsvError> CsvReader::failedRead() {
  // A failed read (an unreadable file, a closed descriptor, a directory) ends
  // the input at the line being read.
  const auto* source = dynamic_cast<const ReadErrorSource*>(in_.rdbuf());
  if (!source) return std::nullopt;
  const std::optional<std::error_code> error = source->readError();
  if (!error) return std::nullopt;
  recordLine_ = lineNumber_ + 1;
  return stop("the input cannot be read (" + error->message() + ")");
}

CsvOutcome CsvReader::next() {
  if (!in_.rdbuf()) {
    recordLine_ = lineNumber_ + 1;
    return stop("the input cannot be read");
  }
  if (!started_) {
    started_ = true;
    start();
  }

  enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
  while (true) {
    count_ = 0;
    std::string* field = &newField();
    State state = State::FieldStart;
    std::size_t length = 0;
    recordLine_ = lineNumber_ + 1;
    bool lineEnded = false;
    while (!lineEnded) {
      const int ch = get();
      if (ch == kEnd) {
        if (auto failed = failedRead()) return *std::move(failed);
        if (state == State::Quoted) return stop("a quoted field is not closed");
        if (length == 0) return CsvEnd{};
        break;  // the last line has no line end
      }
      if (++length > kMaxRecordLength) {
        return stop(state == State::Quoted
                        ? "a quoted field is not closed within " + std::to_string(kMaxRecordLength) + " characters"
                        : "the record is longer than " + std::to_string(kMaxRecordLength) + " characters");
      }
      const char c = static_cast<char>(ch);
      if (c == '\n') ++lineNumber_;
      if (state == State::Quoted) {
        if (c == '"') {
          state = State::AfterQuote;
        } else {
          *field += c;
        }
        continue;
      }
      // Outside quotes: CR LF, LF, or a CR at the end of the input end the line.
      if (c == '\r' && (peek() == '\n' || peek() == kEnd)) continue;
      if (c == '\n') {
        lineEnded = true;
      } else if (c == delimiter_) {
        if (count_ == kMaxFields) return stop("the record has more than " + std::to_string(kMaxFields) + " fields");
        field = &newField();
        state = State::FieldStart;
      } else if (state == State::AfterQuote) {
        if (c != '"') return stop(fieldName(count_) + " has text after its closing quote");
        *field += '"';  // a doubled quote inside the quotes
        state = State::Quoted;
      } else if (c == '"') {
        if (state != State::FieldStart) return stop(fieldName(count_) + " has a quote but does not start with one");
        state = State::Quoted;
      } else {
        *field += c;
        state = State::Unquoted;
      }
    }
    // A blank line holds no record.
    if (count_ == 1 && state == State::FieldStart) continue;
    return CsvRecord{recordLine_};
  }
}

void appendField(std::string& out, std::string_view field) {
  // A byte order mark at the start of a file would be taken for the file's own.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos && !field.starts_with("\xEF\xBB\xBF")) {
    out += field;
    return;
  }
  out += '"';
  // Runs between quotes are appended whole: notes and messages are long.
  while (true) {
    const auto quote = field.find('"');
    out.append(field.substr(0, quote == std::string_view::npos ? field.size() : quote + 1));
    if (quote == std::string_view::npos) break;
    out += '"';
    field.remove_prefix(quote + 1);
  }
  out += '"';
}

void appendRecord(std::string& out, std::span<const std::string> fields) {
  if (fields.size() == 1 && fields[0].empty()) {
    out += "\"\"";
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    appendField(out, fields[i]);
  }
}

}  // namespace veq::format
