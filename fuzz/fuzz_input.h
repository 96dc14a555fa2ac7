#pragma once
// What every fuzz target shares: reading typed values off the input bytes, and
// a check that stops the process with a message, so that a finding is a crash
// under libFuzzer and a failed test when the corpus is replayed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace veq::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next sizeof(T) bytes as a T; missing bytes read as zero.
  template <class T>
  T take() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
    if (n > 0) std::memcpy(bytes, data_, n);
    data_ += n;
    size_ -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  std::string_view rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

inline void check(bool holds, const char* what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fwrite(detail.data(), 1, detail.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

// A shown text holds a real number: none of the words that stand for the values without one.
inline bool showsRealNumber(std::string_view text) {
  return text.find("NaN") == std::string_view::npos && text.find("Inf") == std::string_view::npos &&
         text.find("nan") == std::string_view::npos && text.find("inf") == std::string_view::npos;
}

}  // namespace veq::fuzz
